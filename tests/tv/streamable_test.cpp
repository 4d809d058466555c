/*
 * Checks that views written to a byte string come back as the same structure, and that reading
 * damaged bytes ends in an error instead of a wrong object. Sound bytes come from real views; bad
 * ones come from cutting or patching a string, or from small subclasses that override write() but
 * keep the framework class's stream name, so the reader builds the plain class from fields the
 * test chose. The reader finds classes by registered name, so each test registers them before it
 * reads.
 */
#include "tv/streamable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/tv/app_fixture.h"
#include "tests/tv/stream_sample.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

// The scroller is 35 x 10, so a limit of 80 x 100 allows offsets up to (45, 90) and (5, 30) fits.
// setLimit() must come before scrollTo(), because the bars clamp a value to the range they have.
// The null object at the end shows a reader whether the window's read stopped exactly where its
// bytes end.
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
  // views() runs front to back, so the frame, which lies behind the rest, comes last.
  EXPECT_EQ(w->views().back(), w->frame);
  TScroller* s = nullptr;
  for (TView* v : w->views())
    if (auto* sc = dynamic_cast<TScroller*>(v)) s = sc;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->hScrollBar, nullptr);
  ASSERT_NE(s->vScrollBar, nullptr);
  EXPECT_EQ(s->hScrollBar->owner, w);
  EXPECT_TRUE(s->vScrollBar->vertical());
  // This option is what sbHandleKeyboard sets; without it the kbDown below would not reach the
  // bar.
  EXPECT_TRUE(s->vScrollBar->options & ofPostProcess);
  EXPECT_EQ(s->delta, (TPoint{5, 30}));
  EXPECT_EQ(s->limit, (TPoint{80, 100}));
  EXPECT_EQ(s->vScrollBar->value, 30);

  // Inserted, it works like a new one.
  TProgram::deskTop->insert(w);
  // The desktop owns the window from here on; leaving it in obj as well would delete it twice.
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
    // The last byte of data is the null object. A cut of size - 1 would still hold the whole
    // window and read well, so n ends at size - 2.
    TMemoryInStream in(data.substr(0, n));
    std::unique_ptr<TStreamable> obj(in.readObject());
    EXPECT_FALSE(in.good()) << "cut at " << n;
  }
  // Flipped bytes: whatever comes out, nothing breaks.
  for (size_t i = 0; i < data.size(); ++i) {
    std::string bad = data;
    bad[i] = char(bad[i] ^ 0xFF);
    TMemoryInStream in(bad);
    // No result is checked, since a flipped byte may still be a sound value, such as another
    // letter in the title.
    std::unique_ptr<TStreamable> obj(in.readObject());
  }
  TMemoryOutStream out;
  // A hand-made object header: the tag byte, then a class name that was never registered.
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
  // A raw pointer, because the second read returns the object that a already owns.
  TStreamable* b = in.readObject();
  EXPECT_EQ(a.get(), b);
  EXPECT_EQ(dynamic_cast<TView*>(b)->getBounds(), TRect(1, 2, 3, 4));
}

// Writers of damaged streams: they write under the names of the framework's
// classes, with links and references a sound writer never makes.
class GroupWithChildren : public TGroup {
 public:
  explicit GroupWithChildren(std::vector<const TStreamable*> c) : TGroup(TRect(0, 0, 20, 10)), children(std::move(c)) {}
  const char* streamableName() const override { return TGroup::name; }
  // Follows the layout of a group: the view part, the count, the objects, the index of the current
  // view (-1 for none). The objects come from children, not from the inserted views, so the two
  // can differ.
  void write(opstream& os) const override {
    TView::write(os);
    os.writeLong(uint32_t(children.size()));
    for (const TStreamable* c : children) os.writeObject(c ? c : this);
    os.writeInt(-1);
  }
  std::vector<const TStreamable*> children;  // null: the group itself
};

// Writes its links as plain view indexes, so a test can name a view of the wrong kind or one that
// doesn't exist.
class LinkingScroller : public TScroller {
 public:
  LinkingScroller(int h, int v) : TScroller(TRect(1, 1, 10, 5), nullptr, nullptr), hIndex(h), vIndex(v) {}
  const char* streamableName() const override { return TScroller::name; }
  void write(opstream& os) const override {
    TView::write(os);
    os.writeInt(hIndex);
    os.writeInt(vIndex);
    // The rest of the record is filled with zeros, so only the two links decide whether the read
    // succeeds.
    for (int i = 0; i < 4; ++i) os.writeInt(0);
  }
  int hIndex, vIndex;
};

class LinkingWindow : public TWindow {
 public:
  explicit LinkingWindow(int f) : TWindow(TRect(0, 0, 30, 12), "W", 0), frameIndex(f) {}
  const char* streamableName() const override { return TWindow::name; }
  void write(opstream& os) const override {
    TGroup::write(os);
    os.writeByte(flags);
    // Zeros keep the place of the fields between flags and palette; the reader needs them to find
    // the frame index.
    for (int i = 0; i < 5; ++i) os.writeInt(0);
    os.writeByte(palette);
    os.writeString(title);
    os.writeInt(frameIndex);
  }
  int frameIndex;
};

TEST(Streams, AReferenceToAnUnfinishedOrOwnedObjectIsRefused) {
  TStreamableTypes::registerFramework();
  // A group whose view is the group itself.
  {
    GroupWithChildren g({nullptr});
    TMemoryInStream in(test::streamBytes(&g));
    EXPECT_EQ(in.readObject(), nullptr);
    EXPECT_FALSE(in.good());
  }
  // A view whose inner group refers to the outer one.
  {
    GroupWithChildren outer({});
    // inner must exist before outer can list it, so outer starts with no children and gets its
    // list on the next line.
    auto* inner = new GroupWithChildren({&outer});
    outer.children = {inner};
    outer.insert(inner);
    TMemoryInStream in(test::streamBytes(&outer));
    EXPECT_EQ(in.readObject(), nullptr);
    EXPECT_FALSE(in.good());
  }
  // A finished view taken in a second time, by its own group.
  {
    auto* v = new TView(TRect(0, 0, 2, 1));
    GroupWithChildren g({v, v});
    // v is listed twice but inserted once, so it is freed once.
    g.insert(v);
    TMemoryInStream in(test::streamBytes(&g));
    EXPECT_EQ(in.readObject(), nullptr);
    EXPECT_FALSE(in.good());
  }
  // A loader's read refuses even a finished one.
  {
    TView v(TRect(0, 0, 2, 1));
    TMemoryOutStream out;
    out.writeObject(&v);
    out.writeObject(&v);
    TMemoryInStream in(out.data());
    std::unique_ptr<TStreamable> a(in.readOwnedObject());
    EXPECT_NE(a, nullptr);
    // readObject() would return the first object again here. This call promises the caller
    // ownership, and a second owner would delete the view twice.
    EXPECT_EQ(in.readOwnedObject(), nullptr);
    EXPECT_FALSE(in.good());
  }
}

TEST(Streams, EveryLinkMustNameAViewOfItsKind) {
  TStreamableTypes::registerFramework();
  // The group's views back to front: 0 frame, 1 scroll bar, 2 scroller.
  struct Case {
    const char* what;
    int h, v;
    bool good;
  } cases[] = {
      {"a scroll bar", 1, -1, true},     {"no bars", -1, -1, true},        {"a frame as a bar", 0, -1, false},
      {"itself as a bar", -1, 2, false}, {"past the views", 3, -1, false}, {"below no link", -2, -1, false},
  };
  for (const Case& c : cases) {
    TWindow w(TRect(0, 0, 30, 12), "W", 0);  // the frame is its back view
    w.insert(new TScrollBar(TRect(29, 1, 30, 11)));
    // Inserted last, the scroller is in front: index 2 from the back, but first in views().
    w.insert(new LinkingScroller(c.h, c.v));
    TMemoryInStream in(test::streamBytes(&w));
    std::unique_ptr<TStreamable> back(in.readObject());
    EXPECT_EQ(in.good(), c.good) << c.what;
    if (!c.good) {
      EXPECT_EQ(back, nullptr) << c.what;
      continue;
    }
    auto* bw = dynamic_cast<TWindow*>(back.get());
    ASSERT_NE(bw, nullptr);
    auto* s = dynamic_cast<TScroller*>(bw->views().front());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hScrollBar, c.h == 1 ? bw->views()[1] : nullptr) << c.what;
    EXPECT_EQ(s->vScrollBar, nullptr) << c.what;
  }
  // A window's frame link must name a frame.
  for (int f : {0, 1, 2, -1}) {
    // This index counts from the front, unlike the scroller's links: 0 is the bar, 1 the frame, 2
    // lies past the end. -1 means no frame link and is accepted.
    LinkingWindow w(f);  // views: 0 scroll bar, 1 frame
    w.insert(new TScrollBar(TRect(29, 1, 30, 11)));
    TMemoryInStream in(test::streamBytes(&w));
    std::unique_ptr<TStreamable> back(in.readObject());
    EXPECT_EQ(in.good(), f == 1 || f == -1) << f;
  }
}

TEST(Streams, CountsAndCoordinatesBeyondSoundValuesAreErrors) {
  TStreamableTypes::registerFramework();
  const std::string group = test::streamBytes(std::make_unique<TGroup>(TRect(0, 0, 4, 4)).get());
  const size_t countAt = group.size() - 8;  // the view count, then the current view
  // Even the small count of 3 must fail, as only the four bytes of the current view follow it.
  for (uint32_t n : {0xFFFFFFFFu, 5000u, 3u}) {
    std::string bad = group;
    // Low byte first: 5000 is 0x1388 and is stored as 88 13 00 00.
    for (int b = 0; b < 4; ++b) bad[countAt + size_t(b)] = char((n >> (8 * b)) & 0xFF);
    TMemoryInStream in(bad);
    EXPECT_EQ(in.readObject(), nullptr) << n;
    EXPECT_FALSE(in.good()) << n;
  }
  // The view part takes 34 bytes before the count, and its origin the first 8 of them.
  const size_t widthAt = group.size() - 8 - 34 + 8;  // after the origin
  std::string wide = group;
  // The top byte of the width: 4 becomes 0x7F000004, over two thousand million columns.
  wide[widthAt + 3] = 0x7F;
  TMemoryInStream in(wide);
  EXPECT_EQ(in.readObject(), nullptr);
  EXPECT_FALSE(in.good());
}

}  // namespace
}  // namespace tv
