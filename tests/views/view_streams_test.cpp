// Windows of every kind written to a stream as a desktop would, and read
// back: the boxes come back under their names with their scroll positions,
// showing the memory as it is now.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "tv/group.h"

namespace views_test {
namespace {

class StreamTest : public ViewsTest {
 protected:
  StreamTest() : ViewsTest(80, 50) { TStreamableTypes::registerFramework(); }

  static std::vector<TView*> boxes(TGroup& g) {
    std::vector<TView*> out;
    for (TView* w : g.views())
      if (auto* window = dynamic_cast<TWindow*>(w))
        for (TView* v : window->views())
          if (dynamic_cast<context_box*>(v) != nullptr) out.push_back(v);
    return out;
  }
};

TEST_F(StreamTest, OneWindowOfEachKindComesBackWithItsScrollPositionOverTheCurrentMemory) {
  // A group standing in for the desktop, with one window of every entry,
  // each scrolled a little.
  auto* desk = new TGroup(TRect(0, 1, 80, 49));
  TProgram::deskTop->insert(desk);
  for (const window_entry& e : window_table()) {
    if (e.command == 0) continue;
    TWindow* w = open_window(e, *desk, context);
    ASSERT_NE(w, nullptr);
    if (auto* s = dynamic_cast<MyScroller*>(boxes(*desk).front())) s->scrollTo(2, 3);
  }
  show();
  const std::vector<TView*> before = boxes(*desk);

  TMemoryOutStream out;
  out.writeObject(desk);
  ASSERT_TRUE(out.good());

  // The memory changes while the desktop is on disk.
  chip.internal_data.data[0x18] = 0x77;

  TMemoryInStream in(out.data());
  std::unique_ptr<TStreamable> read(in.readObject());
  ASSERT_TRUE(in.good());
  auto* restored = dynamic_cast<TGroup*>(read.get());
  ASSERT_NE(restored, nullptr);
  attach_boxes(*restored, context);
  const std::vector<TView*> after = boxes(*restored);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(before[i]->streamableName());
    EXPECT_STREQ(after[i]->streamableName(), before[i]->streamableName());
    EXPECT_EQ(after[i]->getBounds(), before[i]->getBounds());
    EXPECT_EQ(dynamic_cast<context_box*>(after[i])->context(), &context);
    if (auto* s = dynamic_cast<MyScroller*>(before[i])) {
      auto* r = dynamic_cast<MyScroller*>(after[i]);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->delta, s->delta);
      EXPECT_EQ(r->limit, s->limit);
      ASSERT_NE(r->vScrollBar, nullptr);
      ASSERT_NE(r->hScrollBar, nullptr);
    }
  }

  // Shown in place of the old one: the restored boxes draw the new memory.
  TView* old = desk;
  TProgram::deskTop->remove(old);
  delete old;
  read.release();
  TProgram::deskTop->insert(restored);
  show();
  for (TView* box : after) {
    if (std::string(box->streamableName()) != "Int-Data") continue;
    box->owner->makeFirst();  // the other windows lie on top of it
    show();
    EXPECT_EQ(boxRow(box, 0), "18   77 00 00 00 00 00 00 00     w.......");
  }
}

}  // namespace
}  // namespace views_test
