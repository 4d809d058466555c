// The terminal backend on a pseudo-terminal: what it writes, what it reads,
// how it follows the window size and how it leaves the tty.
#include "tv/terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace tv {
namespace {

// Runs the terminal backend on the slave end of a pseudo-terminal while the test plays the
// terminal emulator on the master end: it types bytes there, sets the window size and collects
// what the backend sends. A reader thread started in SetUp appends that output to output_, which
// is shared with the test under mutex_. Most tests call open() first, then act on terminal_ and
// check its answers, the tty flags of the slave or the collected text. clearOutput() separates the
// bytes of one step from those of the next.
class PtyTerminal : public testing::Test {
 protected:
  void SetUp() override {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    // Taken before a terminal is opened, so the flags found after closing can be compared with
    // those the tty started with.
    ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
    // Drain the terminal's output all the time, or a full screen would
    // fill the pty and block the flush.
    reader_ = std::thread([this] {
      char buf[4096];
      for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // Once the last descriptor of the slave is closed, Linux fails this read with EIO, so a
        // negative result ends the loop just as end of file does.
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buf, size_t(n));
      }
    });
  }
  void TearDown() override {
    // The terminal goes first, while the slave is still open to be restored and the reader still
    // drains what closing writes.
    terminal_.reset();
    ::close(slave_);
    ::close(master_);  // ends the reader
    // SetUp may have stopped at a failed assertion before it started the thread, and join() throws
    // on a thread that was not started.
    if (reader_.joinable()) reader_.join();
    // ForcedVideoMode sets this; left in place it would choose the colours of later tests in the
    // same process.
    unsetenv("KORVAN_VIDEO");
  }

  void open(const char* locale = "C.UTF-8", const char* term = "xterm-256color") {
    // LC_ALL outranks LC_CTYPE and LANG, so the argument decides the character set whatever
    // environment the tests run in.
    setenv("LC_ALL", locale, 1);
    TTerminalOptions o;
    o.inFd = o.outFd = slave_;
    o.term = term;
    std::string error;
    terminal_ = TTerminal::open(&error, o);
    ASSERT_TRUE(terminal_) << error;
  }

  // Output written from now on, once the terminal has been quiet a moment.
  void clearOutput() {
    settle();
    std::lock_guard<std::mutex> lock(mutex_);
    output_.clear();
  }
  std::string output() {
    settle();
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  // Waits until the text has been written (the reader may lag behind).
  bool written(const std::string& text) {
    // 400 looks 5 ms apart give the text about two seconds to arrive. The lock is held for the
    // search only, since the reader needs it to append.
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (output_.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Until everything written has been read.
  void settle() {
    // Quiet means nothing pending on the master and the same size at two looks in a row. The
    // pending count alone would miss bytes the reader has taken but not yet appended. npos equals
    // no real size, so the first look cannot end the wait; after 400 looks it ends regardless.
    size_t last = std::string::npos;
    for (int i = 0; i < 400; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      int pending = 0;
      ::ioctl(master_, FIONREAD, &pending);
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending == 0 && output_.size() == last) return;
      last = output_.size();
    }
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // The size is stored before the signal is raised, so whoever reacts to the signal already finds
  // the new one.
  void setWindow(int cols, int rows) {
    winsize ws{};
    ws.ws_row = uint16_t(rows);
    ws.ws_col = uint16_t(cols);
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &ws), 0);
    ::raise(SIGWINCH);  // the pty is not our controlling terminal
  }
  bool raw() {
    termios t{};
    ::tcgetattr(slave_, &t);
    return !(t.c_lflag & (ICANON | ECHO));
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  std::unique_ptr<TTerminal> terminal_;
};

TEST_F(PtyTerminal, OpensRawWithMouseAndGivesTheTtyBack) {
  open();
  EXPECT_TRUE(raw());
  EXPECT_EQ(terminal_->size(), (TPoint{80, 25}));
  EXPECT_EQ(terminal_->colorMode(), TColorMode::color);
  EXPECT_TRUE(terminal_->utf8());
  EXPECT_TRUE(written("\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?1004h"));
  EXPECT_TRUE(written("\x1b[?1049h"));  // alternate screen
  clearOutput();
  terminal_.reset();
  // One search for the whole run also checks the order: the modes go off in the reverse of the
  // order they came on.
  EXPECT_TRUE(written("\x1b[?1004l\x1b[?1006l\x1b[?1002l\x1b[?1000l"));
  EXPECT_TRUE(written("\x1b[?1049l"));
  termios now{};
  ::tcgetattr(slave_, &now);
  EXPECT_EQ(now.c_lflag, original_.c_lflag);
  EXPECT_EQ(now.c_iflag, original_.c_iflag);
  EXPECT_EQ(now.c_oflag, original_.c_oflag);
}

TEST_F(PtyTerminal, OnlyOneTerminalAtATime) {
  open();
  std::string error;
  TTerminalOptions o;
  o.inFd = o.outFd = slave_;
  EXPECT_FALSE(TTerminal::open(&error, o));
  EXPECT_EQ(error, "a terminal is already open");
}

TEST(Terminal, RefusesWhatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  TTerminalOptions o;
  o.inFd = fds[0];
  o.outFd = fds[1];
  o.useControllingTty = false;  // the developer's own terminal stays out of this
  std::string error;
  EXPECT_FALSE(TTerminal::open(&error, o));
  EXPECT_EQ(error, "not running on a terminal");
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(PtyTerminal, UnknownTerminalTypeIsRefused) {
  TTerminalOptions o;
  o.inFd = o.outFd = slave_;
  o.term = "no-such-terminal-type";
  std::string error;
  EXPECT_FALSE(TTerminal::open(&error, o));
  EXPECT_EQ(error, "unknown terminal type (TERM)");
  EXPECT_FALSE(raw());
  open();  // and a later open still works
}

// A terminal without cursor addressing would get garbage: it is refused
// with the reason, the tty untouched.
TEST_F(PtyTerminal, TerminalThatCannotPlaceTheCursorIsRefused) {
  TTerminalOptions o;
  o.inFd = o.outFd = slave_;
  o.term = "dumb";
  std::string error;
  EXPECT_FALSE(TTerminal::open(&error, o));
  EXPECT_EQ(error, "terminal type dumb cannot place the cursor");
  EXPECT_FALSE(raw());
  EXPECT_EQ(output().find("\x1b"), std::string::npos);
}

TEST_F(PtyTerminal, FlushSendsOnlyChangedCells) {
  open();
  TScreenBuffer b(80, 25);
  terminal_->flush(b);
  EXPECT_EQ(terminal_->lastFlushCells(), 80 * 25);
  terminal_->flush(b);
  EXPECT_EQ(terminal_->lastFlushCells(), 0);
  clearOutput();
  b.at(5, 3) = {0xC9, 0x1F};
  b.at(6, 3) = {0xCD, 0x1F};
  b.at(70, 20) = {'x', 0x07};
  terminal_->flush(b);
  EXPECT_EQ(terminal_->lastFlushCells(), 3);
  // 0xC9 and 0xCD are neighbours on row 3, so their signs must follow each other with no cursor
  // movement between them.
  EXPECT_TRUE(written("╔═"));
  const std::string out = output();
  EXPECT_LT(out.size(), 100u) << "a three-cell change sent " << out.size() << " bytes";
  b.at(6, 3).attr = 0x1E;  // an attribute change alone counts
  terminal_->flush(b);
  EXPECT_EQ(terminal_->lastFlushCells(), 1);
  TScreenBuffer small(40, 10);
  terminal_->flush(small);  // another size: everything again
  EXPECT_EQ(terminal_->lastFlushCells(), 40 * 10);
}

TEST_F(PtyTerminal, AsciiLineDrawingWithoutUtf8) {
  open("C");
  EXPECT_FALSE(terminal_->utf8());
  TScreenBuffer b(80, 25);
  terminal_->flush(b);
  clearOutput();
  b.at(0, 0) = {0xC9, 0x07};
  b.at(1, 0) = {0xCD, 0x07};
  b.at(2, 0) = {0xB1, 0x07};
  terminal_->flush(b);
  EXPECT_TRUE(written("+=#"));
  const std::string out = output();
  for (char c : out) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(PtyTerminal, ForcedVideoMode) {
  setenv("KORVAN_VIDEO", "bw", 1);
  open();
  EXPECT_EQ(terminal_->colorMode(), TColorMode::blackWhite);
}

TEST_F(PtyTerminal, DecodesTypedBytes) {
  open();
  // One write holds three events, and each poll hands over one, in order. SGR mouse reports count
  // from 1, so 11;6 becomes 10,5.
  type(
      "\x1b[1;5R"
      "a"
      "\x1b[<0;11;6M");
  TEvent e;
  ASSERT_TRUE(terminal_->poll(e, 1000));
  EXPECT_EQ(e.keyDown.keyCode, kbCtrlF3);
  ASSERT_TRUE(terminal_->poll(e, 1000));
  EXPECT_EQ(e.keyDown.keyCode, 0x1E61);
  ASSERT_TRUE(terminal_->poll(e, 1000));
  EXPECT_EQ(e.what, evMouseDown);
  EXPECT_EQ(e.mouse.where, (TPoint{10, 5}));
  EXPECT_FALSE(terminal_->poll(e, 0));
}

TEST_F(PtyTerminal, LoneEscArrivesAfterTheDelayWithinOnePoll) {
  open();
  type("\x1b");
  TEvent e;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(terminal_->poll(e, 2000));
  const auto waited = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(e.keyDown.keyCode, kbEsc);
  // Esc also begins key sequences, so the decoder has to wait for more bytes. Returning well
  // before the 2000 ms asked for shows that this wait has its own limit.
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

TEST_F(PtyTerminal, PollTimesOutWhenNothingComes) {
  open();
  TEvent e;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal_->poll(e, 30));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(30));
}

TEST_F(PtyTerminal, ResizeGivesTheNewSizeAndRepaintsEverything) {
  open();
  TScreenBuffer b(80, 25);
  terminal_->flush(b);
  // Empty windows count as sizes too: 0x0 and 3x0 must flush 0 cells, and 132x50 afterwards a full
  // 6600.
  struct {
    int cols, rows;
  } sizes[] = {{40, 10}, {1, 1}, {0, 0}, {3, 0}, {132, 50}};
  for (const auto& s : sizes) {
    setWindow(s.cols, s.rows);
    TEvent e;
    ASSERT_TRUE(terminal_->poll(e, 1000));
    ASSERT_EQ(e.what, evScreenResized);
    EXPECT_EQ(e.mouse.where, (TPoint{s.cols, s.rows}));
    EXPECT_EQ(terminal_->size(), (TPoint{s.cols, s.rows}));
    b.resize(s.cols, s.rows);
    terminal_->flush(b);
    EXPECT_EQ(terminal_->lastFlushCells(), s.cols * s.rows);
  }
  // A buffer larger than the screen is clipped.
  setWindow(20, 5);
  TEvent e;
  ASSERT_TRUE(terminal_->poll(e, 1000));
  TScreenBuffer big(80, 25);
  terminal_->flush(big);
  EXPECT_EQ(terminal_->lastFlushCells(), 20 * 5);
}

TEST_F(PtyTerminal, SuspendGivesTheTtyBackAndResumeRepaints) {
  open();
  TScreenBuffer b(80, 25);
  terminal_->flush(b);
  clearOutput();
  terminal_->suspend();
  EXPECT_TRUE(terminal_->suspended());
  EXPECT_FALSE(raw());
  EXPECT_TRUE(written("\x1b[?1000l"));
  terminal_->flush(b);  // ignored while suspended
  EXPECT_EQ(terminal_->lastFlushCells(), 0);
  clearOutput();
  terminal_->resume();
  EXPECT_TRUE(raw());
  EXPECT_TRUE(written("\x1b[?1000h"));
  terminal_->flush(b);
  // The buffer has not changed, but the screen belonged to others meanwhile, so the earlier
  // picture no longer counts and all 2000 cells go out.
  EXPECT_EQ(terminal_->lastFlushCells(), 80 * 25);
}

TEST_F(PtyTerminal, CursorShapeAndBell) {
  open();
  TScreenBuffer b(80, 25);
  terminal_->setCursor({4, 2}, TCursorShape::block);
  terminal_->flush(b);
  EXPECT_TRUE(written("\x1b[1 q"));
  clearOutput();
  // Same position as before: the new shape alone has to reach the terminal.
  terminal_->setCursor({4, 2}, TCursorShape::underline);
  terminal_->flush(b);
  EXPECT_TRUE(written("\x1b[3 q"));
  clearOutput();
  terminal_->bell();
  EXPECT_TRUE(written(std::string(1, '\a')));
  clearOutput();
  terminal_.reset();
  EXPECT_TRUE(written("\x1b[0 q"));  // the shape is given back too
}

}  // namespace
}  // namespace tv
