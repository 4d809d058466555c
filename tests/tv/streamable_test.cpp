/*
 * Writes a complete window to a memory stream and reads it back, then feeds the reader cut,
 * altered and unknown data. savedWindow supplies the bytes for the first two tests: a window with
 * two scroll bars and a scroller, followed by a null object. registerFramework comes before any
 * writing or reading, since the reader has to find types by name.
 */
#include "tv/streamable.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/tv/app_fixture.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

std::string savedWindow() {
  TWindow w(TRect(3, 4, 40, 16), "Saved", 2);
  w.helpCtx = 33;
  w.options |= ofTileable;
  w.palette = wpCyanWindow;
  TScrollBar* h = w.standardScrollBar(sbHorizontal);
  TScrollBar* v = w.standardScrollBar(sbVertical | sbHandleKeyboard);
  auto* s = new TScroller(TRect(1, 1, 36, 11), h, v);
  w.insert(s);
  s->setLimit(80, 100);
  // Within the range, as the 35 x 10 view may go to (45, 90), so the offset is stored unclamped.
  s->scrollTo(5, 30);
  TMemoryOutStream out;
  out.writeObject(&w);
  out.writeObject(nullptr);
  return out.data();
}

TEST(Streams, AWindowComesBackWithItsFrameScrollBarsAndScroller) {
  AppFixture f;
  TStreamableTypes::registerFramework();
  TMemoryInStream in(savedWindow());
  std::unique_ptr<TStreamable> obj(in.readObject());
  // A null written on purpose also reads as nullptr, so only good() tells it from a failed read.
  EXPECT_EQ(in.readObject(), nullptr);
  ASSERT_TRUE(in.good());
  auto* w = dynamic_cast<TWindow*>(obj.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getBounds(), TRect(3, 4, 40, 16));
  EXPECT_EQ(w->title, "Saved");
  EXPECT_EQ(w->number, 2);
  EXPECT_EQ(w->helpCtx, 33);
  EXPECT_EQ(w->palette, wpCyanWindow);
  EXPECT_TRUE(w->options & ofTileable);
  ASSERT_NE(w->frame, nullptr);
  EXPECT_EQ(w->views().back(), w->frame);
  TScroller* s = nullptr;
  for (TView* v : w->views())
    if (auto* sc = dynamic_cast<TScroller*>(v)) s = sc;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->hScrollBar, nullptr);
  ASSERT_NE(s->vScrollBar, nullptr);
  EXPECT_EQ(s->hScrollBar->owner, w);
  EXPECT_TRUE(s->vScrollBar->vertical());
  EXPECT_TRUE(s->vScrollBar->options & ofPostProcess);
  EXPECT_EQ(s->delta, (TPoint{5, 30}));
  EXPECT_EQ(s->limit, (TPoint{80, 100}));
  EXPECT_EQ(s->vScrollBar->value, 30);

  // Inserted, it works like a new one.
  TProgram::deskTop->insert(w);
  // The desktop holds the window now; without the release, unique_ptr would delete it a second
  // time.
  obj.release();
  f.screen.pushKey(kbDown);
  f.pump();
  EXPECT_EQ(s->delta.y, 31);
  EXPECT_NE(f.row(5).find(" Saved "), std::string::npos);
}

TEST(Streams, DamagedOrUnknownDataGivesAnErrorAndNoCrash) {
  TStreamableTypes::registerFramework();
  const std::string data = savedWindow();
  // The window without its last byte and every shorter cut.
  for (size_t n = 0; n + 1 < data.size(); ++n) {
    // The data ends with the null object, so a cut just before that would still hold a whole
    // window. The loop therefore stops one byte earlier.
    TMemoryInStream in(data.substr(0, n));
    std::unique_ptr<TStreamable> obj(in.readObject());
    EXPECT_FALSE(in.good()) << "cut at " << n;
  }
  // Flipped bytes: whatever comes out, nothing breaks.
  for (size_t i = 0; i < data.size(); ++i) {
    std::string bad = data;
    bad[i] = char(bad[i] ^ 0xFF);
    TMemoryInStream in(bad);
    // No result is expected, as some flips still give a readable object; unique_ptr frees whatever
    // was built.
    std::unique_ptr<TStreamable> obj(in.readObject());
  }
  TMemoryOutStream out;
  out.writeByte(1);
  out.writeString("TNoSuchView");
  TMemoryInStream in(out.data());
  EXPECT_EQ(in.readObject(), nullptr);
  EXPECT_FALSE(in.good());
}

TEST(Streams, AnObjectWrittenTwiceIsReadBackAsOne) {
  TStreamableTypes::registerFramework();
  TView v(TRect(1, 2, 3, 4));
  TMemoryOutStream out;
  out.writeObject(&v);
  out.writeObject(&v);
  TMemoryInStream in(out.data());
  std::unique_ptr<TStreamable> a(in.readObject());
  // Stays a raw pointer, because it is the same object as a and a second owner would delete it
  // twice.
  TStreamable* b = in.readObject();
  EXPECT_EQ(a.get(), b);
  EXPECT_EQ(dynamic_cast<TView*>(b)->getBounds(), TRect(1, 2, 3, 4));
}

}  // namespace
}  // namespace tv
