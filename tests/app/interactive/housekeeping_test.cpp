// Memory info windows, the shell escape and the Edit entries without a
// window of their own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>

#include "app/dos_shell.h"
#include "batch/startup.h"
#include "app/mem_window.h"
#include "app/menus.h"
#include "app_fixture.h"

namespace korvan_app_test {
namespace {

class Housekeeping : public AppTest {};

uint64_t fixed_free_memory() { return 654321; }

TEST_F(Housekeeping, MemoryInfoWindowsAreNumberedByTheCounter) {
  Mem_Interior::free_memory = &fixed_free_memory;
  for (int i = 0; i < 3; ++i) command(command::memory_info);
  std::vector<int> numbers;
  for (TView* v = app->deskTop->first(); v != nullptr; v = v->nextView())
    if (auto* w = dynamic_cast<Mem_Window*>(v)) numbers.push_back(w->number);
  EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));  // front to back
  EXPECT_EQ(window_counter, 3);

  // 26 by 7 at desktop column 10, row 10; the figure as the check reads it.
  const std::string r11 = raw(11, 10, 26);
  EXPECT_NE(r11.find(" Memory info "), std::string::npos) << r11;  // the whole title
  EXPECT_NE(r11.find("3"), std::string::npos) << r11;
  EXPECT_EQ(raw(13, 11, 21), "    Available Memory:");
  EXPECT_EQ(raw(15, 11, 10), "    654321");

  command(cmClose);  // the front one, number 3
  EXPECT_EQ(window_counter, 2);
  command(command::memory_info);
  EXPECT_EQ(dynamic_cast<Mem_Window*>(app->deskTop->first())->number, 3);
  Mem_Interior::free_memory = &system_free_memory;
}

// Sets an environment variable for the scope of the test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(CommandInterpreter, ComspecElseShellElseBinSh) {
  {
    ScopedEnv comspec("COMSPEC", "/bin/dash");
    ScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_STREQ(command_interpreter(), "/bin/dash");
  }
  {
    ScopedEnv comspec("COMSPEC", nullptr);
    ScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_STREQ(command_interpreter(), "/bin/bash");
  }
  ScopedEnv comspec("COMSPEC", "");
  ScopedEnv shell("SHELL", nullptr);
  EXPECT_STREQ(command_interpreter(), "/bin/sh");
}

TEST_F(Housekeeping, ShellEscapeGivesTheTerminalBackAndTakesItAgain) {
  std::FILE* banner = std::tmpfile();
  ASSERT_NE(banner, nullptr);
  app->shell_output = banner;
  const std::string marker = ::testing::TempDir() + "korvan_shell_ran";
  std::remove(marker.c_str());
  // An interpreter that leaves a mark: a script named by COMSPEC.
  const std::string script = ::testing::TempDir() + "korvan_shell.sh";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\n: > '%s'\n", marker.c_str());
    std::fclose(f);
    chmod(script.c_str(), 0755);
  }
  ScopedEnv comspec("COMSPEC", script.c_str());
  command(command::memory_info);
  keys({kbCtrlF1});
  EXPECT_EQ(platform.screen.suspends, 1);
  EXPECT_EQ(platform.screen.resumes, 1);
  std::FILE* ran = std::fopen(marker.c_str(), "r");
  EXPECT_NE(ran, nullptr);
  if (ran != nullptr) std::fclose(ran);

  std::rewind(banner);
  char text[64] = {};
  const size_t n = std::fread(text, 1, sizeof text - 1, banner);
  std::fclose(banner);
  EXPECT_EQ(std::string(text, n), "\x1b[H\x1b[2JType EXIT to return...\n");
  // The screen is whole again, the window included.
  EXPECT_NE(platform.screen.rows().find("Available Memory:"), std::string::npos);
  std::remove(marker.c_str());
  std::remove(script.c_str());
}

TEST_F(Housekeeping, EditEntriesWithoutAWindowOpenTheSfrEditor) {
  command(command::edit_other);
  // 116 passes on to the special function register editor.
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{116, 130}));
}

}  // namespace
}  // namespace korvan_app_test
