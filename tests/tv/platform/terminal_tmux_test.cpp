// The terminal backend on a real terminal: tv_keyecho inside tmux, driven
// by tmux keys and raw bytes, read back with capture-pane.
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

// Runs tv_keyecho in tmux sessions and judges the terminal backend by what tmux then holds: the
// text of the pane, its SGR attributes and its mode flags. Each test starts the program and waits
// for "events=0", drawn once its terminal is open, before it sends keys, bytes, a resize or a
// signal. keyecho numbers the events it lists, so a wait can ask for one particular event, such as
// "#2 key 3D00". The exit and stop tests run it under sh, whose echoed lines tell how the program
// ended or stopped.
const std::string kKeyecho = KEYECHO_PATH;

// The pid keyecho shows on its screen.
int shownPid(const std::string& screen) {
  const size_t at = screen.find("pid=");
  // atoi stops at the blank before "events=". Callers insist on a value above 0, because kill()
  // with pid 0 would signal the test's own process group.
  return at == std::string::npos ? 0 : std::atoi(screen.c_str() + at + 4);
}

// A row sets either tmuxKey or raw, and the test sends raw only when tmuxKey is null.
struct Typed {
  const char* tmuxKey;  // a tmux key name, or null for raw bytes
  const char* raw;
  const char* shown;  // what keyecho prints for it
};

// tmux sends its own idea of each key; all of them must decode.
const Typed kTyped[] = {
    {"F10", nullptr, "key 4400 s0"},
    {"Up", nullptr, "key 4800 s0"},
    {"Down", nullptr, "key 5000 s0"},
    {"Left", nullptr, "key 4B00 s0"},
    {"Right", nullptr, "key 4D00 s0"},
    {"Enter", nullptr, "key 1C0D s0"},
    {"Home", nullptr, "key 4700 s0"},
    {"End", nullptr, "key 4F00 s0"},
    {"PPage", nullptr, "key 4900 s0"},
    {"NPage", nullptr, "key 5100 s0"},
    {"IC", nullptr, "key 5200 s0"},
    {"DC", nullptr, "key 5300 s0"},
    {"F1", nullptr, "key 3B00 s0"},
    {"F12", nullptr, "key 8600 s0"},
    {"BTab", nullptr, "key 0F00 s1"},
    {"Tab", nullptr, "key 0F09 s0"},
    {"BSpace", nullptr, "key 0E08 s0"},
    {"C-a", nullptr, "key 1E01 s2"},
    {"M-x", nullptr, "key 2D00 s4"},
    {"M-1", nullptr, "key 7800 s4"},
    {"C-F3", nullptr, "key 6000 s2"},
    {"M-F7", nullptr, "key 6E00 s4"},
    {"S-F5", nullptr, "key 5800 s1"},
    {"C-Left", nullptr, "key 7300 s2"},
    {"C-Home", nullptr, "key 7700 s2"},
    {"C-PPage", nullptr, "key 8400 s2"},
    {"M-Up", nullptr, "key 9800 s4"},
    {"Escape", nullptr, "key 011B s0"},
    {"a", nullptr, "key 1E61 s0"},
    {nullptr, "\xc3\xa9", "key 0082 s0"},
    {nullptr, "\x1b[<0;11;6M", "mouse down 10,5 b1"},
    {nullptr, "\x1b[<32;13;6M", "mouse move 12,5 b1"},
    {nullptr, "\x1b[<0;13;6m", "mouse up 12,5 b0"},
    {nullptr, "\x1b[<65;3;4M", "wheel 1 2,3"},
};

// The parameter is the terminal type given to the session, so the whole table runs once for each
// type.
class KeyechoInTmux : public testing::TestWithParam<const char*> {};

TEST_P(KeyechoInTmux, DecodesWhatTheTerminalSends) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(100, 30, GetParam());
  ASSERT_TRUE(s.start(kKeyecho)) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  EXPECT_EQ(s.format("#{mouse_sgr_flag}#{mouse_button_flag}"), "11");
  EXPECT_EQ(s.format("#{alternate_on}"), "1");
  // Counts along with keyecho: every row must give exactly one event, since a lost or extra one
  // shifts the number the next wait expects. F10, the first row, has to appear as "#1 key 4400
  // s0".
  int n = 0;
  for (const Typed& t : kTyped) {
    if (t.tmuxKey)
      s.keys({t.tmuxKey});
    else
      s.bytes(t.raw);
    std::string want = "#";
    want += std::to_string(++n);
    want += " ";
    want += t.shown;
    ASSERT_TRUE(s.waitFor(want, 3000)) << (t.tmuxKey ? t.tmuxKey : "bytes") << ": want " << want << "\n"
                                       << s.lastScreen();
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, KeyechoInTmux, testing::Values("tmux-256color", "xterm-256color", "screen"),
                         [](const auto& test_case) {
                           std::string n = test_case.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names: "tmux-256color" becomes "tmux_256color".
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

TEST(KeyechoInTmuxScreen, FrameUsesBoxDrawingCharacters) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(100, 30);
  ASSERT_TRUE(s.start(kKeyecho)) << s.lastError();
  EXPECT_TRUE(s.waitForAll({"events=0", "╔═[≡] Key echo ═", "░▒▓█ shades ┌─┐│└┘", "╚════"})) << s.lastScreen();
}

// keyecho draws everything on blue (attributes 0x1F, 0x1E, 0x17): some
// SGR sequence of the capture sets a blue background (44, or on a
// 256-colour terminal the classic blue 0000AA as its nearest index 19).
bool hasBlueBackground(const std::string& screen) {
  for (size_t at = screen.find("\x1b["); at != std::string::npos; at = screen.find("\x1b[", at + 2)) {
    const size_t end = screen.find('m', at);
    if (end == std::string::npos) break;
    // With a semicolon on both sides a parameter matches only as a whole: "44" becomes ";44;",
    // while "38;5;144" gives ";38;5;144;", which does not contain it.
    std::string params = ";";  // built in steps: GCC 12 misreports "literal" + string
    params += screen.substr(at + 2, end - at - 2);
    params += ";";
    if (params.find(";44;") != std::string::npos || params.find(";48;5;19;") != std::string::npos) return true;
  }
  return false;
}

TEST(KeyechoInTmuxScreen, ColoursAndForcedMonochrome) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  // Two sessions alike but for KORVAN_VIDEO, so the missing blue in the second comes from that
  // setting.
  TmuxSession color(60, 10), mono(60, 10);
  ASSERT_TRUE(color.start(kKeyecho)) << color.lastError();
  ASSERT_TRUE(mono.start(kKeyecho, "KORVAN_VIDEO=mono")) << mono.lastError();
  ASSERT_TRUE(color.waitFor("events=0")) << color.lastScreen();
  ASSERT_TRUE(mono.waitFor("events=0")) << mono.lastScreen();
  EXPECT_TRUE(hasBlueBackground(color.captureWithAttributes())) << color.captureWithAttributes();
  EXPECT_FALSE(hasBlueBackground(mono.captureWithAttributes())) << mono.captureWithAttributes();
}

TEST(KeyechoInTmuxScreen, AsciiFrameWithoutUtf8Locale) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(60, 10);
  ASSERT_TRUE(s.start(kKeyecho, "LC_ALL=C LANG=C")) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("+=[=] Key echo =")) << s.lastScreen();
  // ┌─┐│└┘ comes out as +-+|++, one character for each sign, so the columns keep their places.
  EXPECT_TRUE(s.waitFor("### shades +-+|++")) << s.lastScreen();
}

TEST(KeyechoInTmuxScreen, ResizeReportsNewSizeEvenWhenTiny) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(100, 30);
  ASSERT_TRUE(s.start(kKeyecho)) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  s.resize(40, 10);
  EXPECT_TRUE(s.waitForAll({"size 40x10", "╚══════════════════════════════════════╝"})) << s.lastScreen();
  // keyecho lists max(0, height - 4) events, none at these heights, so there is nothing to wait
  // for. Reaching 70x12 and answering F2 shows that it came through.
  s.resize(1, 1);
  s.resize(2, 1);
  s.resize(70, 12);
  ASSERT_TRUE(s.waitFor("size 70x12")) << s.lastScreen();
  s.keys({"F2"});
  EXPECT_TRUE(s.waitFor("key 3C00")) << s.lastScreen();
  EXPECT_EQ(s.format("#{pane_dead}"), "0");
}

TEST(KeyechoInTmuxScreen, SuspendGivesTheScreenToTheShellAndTakesItBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 24);
  ASSERT_TRUE(s.start(kKeyecho)) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  s.keys({"s"});
  ASSERT_TRUE(s.waitFor("shell sees icanon")) << s.lastScreen();
  // The command keyecho runs sleeps for a second after printing, and this look has to fall within
  // it.
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "00");
  // keyecho logs the key only after resume(), so this line appears with the repaint.
  ASSERT_TRUE(s.waitFor("#1 key 1F73", 5000)) << s.lastScreen();  // repainted
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "11");
  s.keys({"F3"});
  EXPECT_TRUE(s.waitFor("#2 key 3D00")) << s.lastScreen();
}

// Every way out gives the terminal back: cooked mode, no mouse reporting,
// the normal screen with the shell's output on it.
struct Exit {
  const char* name;
  int signal;  // sent to keyecho, or 0
  const char* key;  // typed instead
  int status;  // exit status the shell reports
};

const Exit kExits[] = {
    {"quit_key", 0, "q", 0},
    {"uncaught_exception", 0, "X", 128 + SIGABRT},
    {"exit_call", 0, "E", 3},
    {"sigterm", SIGTERM, nullptr, 128 + SIGTERM},
    {"sighup", SIGHUP, nullptr, 128 + SIGHUP},
    {"sigint", SIGINT, nullptr, 128 + SIGINT},
    {"sigsegv", SIGSEGV, nullptr, 128 + SIGSEGV},
    {"sigabrt", SIGABRT, nullptr, 128 + SIGABRT},
    {"sigquit", SIGQUIT, nullptr, 128 + SIGQUIT},
    {"sigpipe", SIGPIPE, nullptr, 128 + SIGPIPE},
    {"sigusr1", SIGUSR1, nullptr, 128 + SIGUSR1},
    {"sigusr2", SIGUSR2, nullptr, 128 + SIGUSR2},
    {"sigalrm", SIGALRM, nullptr, 128 + SIGALRM},
    {"sigxcpu", SIGXCPU, nullptr, 128 + SIGXCPU},
};

class KeyechoExit : public testing::TestWithParam<Exit> {};

TEST_P(KeyechoExit, RestoresTheTerminal) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const Exit& x = GetParam();
  TmuxSession s(80, 24);
  // rc has to be echoed first, as each command replaces $?. The core limit of 0 keeps SIGSEGV,
  // SIGQUIT and the like from leaving core files, and the final sleep keeps the pane alive for the
  // checks.
  const std::string script = "ulimit -c 0; " + kKeyecho +
                             "; echo \"rc=$?\"; echo \"mode=$(stty -a | grep -o -- '-\\?icanon' | head -1)\"; sleep 30";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote(script))) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  ASSERT_EQ(s.format("#{mouse_any_flag}"), "1");
  if (x.key) {
    s.keys({x.key});
  } else {
    // The pid comes from the screen because the session's own command is sh, and the signal is
    // meant for keyecho.
    const int pid = shownPid(s.capture());
    ASSERT_GT(pid, 0) << s.lastScreen();
    ASSERT_EQ(::kill(pid, x.signal), 0);
  }
  ASSERT_TRUE(s.waitFor("mode=")) << s.lastScreen();
  const std::string screen = s.capture();
  EXPECT_NE(screen.find("rc=" + std::to_string(x.status)), std::string::npos) << screen;
  // A tty still raw would give "mode=-icanon", which does not match.
  EXPECT_NE(screen.find("mode=icanon"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Key echo"), std::string::npos) << "still on the program's screen\n" << screen;
  // Normal screen, mouse reporting off, cursor visible.
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
}

// A stop signal gives the terminal back for the time of the stop; after
// the shell's fg (SIGCONT) the program's screen and modes are back. (Under
// tmux, TTIN and TTOU arrive ignored and stay so.)
TEST(KeyechoStop, RestoresTheTerminalAndTakesItBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 24);
  auto modes_become = [&s](const std::string& want) {
    // Up to 250 looks with 20 ms between them, at least five seconds in all before giving up.
    for (int i = 0; i < 250; ++i) {
      if (s.format("#{alternate_on}#{mouse_any_flag}") == want) return true;
      ::usleep(20000);
    }
    return false;
  };
  // set -m turns on job control, which a shell started with -c lacks: keyecho gets a process group
  // of its own and fg can continue it. The sleep leaves a second to check the modes while it is
  // stopped.
  const std::string script = "set -m; " + kKeyecho + "; echo \"stopped=$?\"; sleep 1; fg; echo \"rc=$?\"; sleep 30";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote(script))) << s.lastError();
  ASSERT_TRUE(s.waitFor("events=0")) << s.lastScreen();
  const int pid = shownPid(s.capture());
  ASSERT_GT(pid, 0) << s.lastScreen();
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(s.waitFor("stopped=" + std::to_string(128 + SIGTSTP))) << s.lastScreen();
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "00");
  ASSERT_TRUE(modes_become("11")) << "fg takes the screen back\n" << s.capture();
  ASSERT_TRUE(s.waitFor("Key echo")) << s.lastScreen();
  s.keys({"a"});
  EXPECT_TRUE(s.waitFor("key 1E61")) << "the keys arrive again\n" << s.lastScreen();
  s.keys({"q"});
  // fg returns the status of the job it continued, so this is keyecho's own exit after 'q'.
  EXPECT_TRUE(s.waitFor("rc=0")) << s.lastScreen();
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyechoExit, testing::ValuesIn(kExits),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
