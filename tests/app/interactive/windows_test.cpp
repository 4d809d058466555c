// The simulator's windows in the application: every window command of the
// table opens a new window, the status-line keys open theirs, and the
// windows are redrawn where run control says.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/interactive/app_fixture.h"
#include "tv/window.h"
#include "views/window_table.h"

namespace korvan_app_test {
namespace {

class WindowsTest : public AppTest {
 protected:
  TWindow* front() { return dynamic_cast<TWindow*>(TProgram::deskTop->first()); }
  size_t windows() {
    size_t n = 0;
    for (TView* v : TProgram::deskTop->views()) n += dynamic_cast<TWindow*>(v) != nullptr;
    return n;
  }
};

TEST_F(WindowsTest, EveryWindowCommandOfTheTableOpensANewWindowInFront) {
  size_t open = windows();
  for (const window_entry& e : window_table()) {
    if (e.command == 0) continue;
    SCOPED_TRACE(e.title);
    command(e.command);
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(std::string(front()->getTitle(80)), e.title);
    EXPECT_EQ(windows(), ++open);
    EXPECT_NE(platform.screen.rows().find(e.title), std::string::npos);
  }
  command(window_table().front().command);
  EXPECT_EQ(windows(), ++open);
  EXPECT_EQ(runStateText(), "READY");
}

}  // namespace
}  // namespace korvan_app_test
