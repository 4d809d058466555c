// Drives a program on a real terminal: a detached tmux session of fixed
// size on a socket of its own, with helpers to type keys, read the screen
// back and wait for text. Every call has a time limit, so a test that goes
// wrong fails instead of hanging. Used by the platform, view and
// application tests that run the real terminal backend.
//
//   korvan_test::TmuxSession s(100, 30);
//   ASSERT_TRUE(s.start(program));
//   ASSERT_TRUE(s.waitFor("ready"));
//   s.keys({"F10", "Down", "Enter"});
//   EXPECT_TRUE(s.waitFor("key 4400"));
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace korvan_test {

class TmuxSession {
 public:
  // Whether tmux can be run here at all.
  static bool available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // term: the TERM the program sees (tmux's own terminal description by default).
  TmuxSession(int width, int height, std::string term = "tmux-256color")
      : width_(width), height_(height), term_(std::move(term)) {
    static int counter = 0;
    socket_ = "korvan-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // A configuration of our own instead of the user's: panes stay after
    // their command ends so that the screen it left can be read.
    config_ = "/tmp/" + socket_ + ".conf";
    std::ofstream(config_) << "set -g remain-on-exit on\nset -g escape-time 0\n";
  }
  ~TmuxSession() {
    run("kill-server");
    std::remove(config_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Starts the shell command in the session, with a UTF-8 locale and the
  // chosen TERM.
  bool start(const std::string& command, const std::string& env = "") {
    const std::string full = "env TERM=" + term_ + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " + env + " " + command;
    const std::string out = run("new-session -d -s main -x " + std::to_string(width_) + " -y " +
                                std::to_string(height_) + " " + quote(full));
    started_ = lastStatus_ == 0;
    if (!started_) lastError_ = out;
    return started_;
  }

  // Keys by tmux name: "F10", "Up", "Enter", "M-x", "C-F3", "S-F5", "q".
  void keys(std::initializer_list<std::string> names) {
    for (const std::string& k : names) run("send-keys -t main " + quote(k));
  }
  // Text typed as it is.
  void literal(const std::string& text) { run("send-keys -t main -l " + quote(text)); }
  // Raw bytes, as the terminal would send them (mouse reports, sequences
  // tmux has no key name for).
  void bytes(const std::string& raw) {
    std::string args = "send-keys -t main -H";
    char hex[4];
    for (char ch : raw) {
      const auto c = static_cast<unsigned char>(ch);
      std::snprintf(hex, sizeof hex, " %02x", c);
      args += hex;
    }
    run(args);
  }
  void resize(int width, int height) {
    run("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
  }

  // The screen as text, one line per row.
  std::string capture() {
    last_ = run("capture-pane -p -t main");
    return last_;
  }
  // The same with the colours and attributes as escape sequences.
  std::string captureWithAttributes() { return run("capture-pane -p -e -t main"); }
  // A tmux format about the pane: "#{alternate_on}", "#{mouse_any_flag}",
  // "#{pane_dead}", "#{pane_dead_status}".
  std::string format(const std::string& f) {
    std::string s = run("display-message -p -t main " + quote(f));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }

  // Polls until pred(screen) holds or the time is up.
  bool waitUntil(const std::function<bool(const std::string&)>& pred, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (pred(capture())) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool waitFor(const std::string& text, int timeoutMs = 5000) {
    return waitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; }, timeoutMs);
  }
  // Waits for one capture that shows every text of `shown` and none of
  // `gone`. A frame reaches the pane in pieces, so texts drawn together are
  // waited for together rather than checked on the capture that found the
  // first of them.
  bool waitForAll(const std::vector<std::string>& shown, const std::vector<std::string>& gone = {},
                  int timeoutMs = 5000) {
    return waitUntil(
        [&](const std::string& s) {
          for (const auto& t : shown)
            if (s.find(t) == std::string::npos) return false;
          for (const auto& t : gone)
            if (s.find(t) != std::string::npos) return false;
          return true;
        },
        timeoutMs);
  }
  // Waits until the pane's command has ended.
  bool waitForExit(int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (format("#{pane_dead}") != "1") {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The screen of the last capture, for failure messages.
  const std::string& lastScreen() const { return last_; }
  const std::string& lastError() const { return lastError_; }

  // Single-quotes a word for the shell.
  static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
      if (c == '\'')
        q += "'\\''";
      else
        q += c;
    }
    return q + "'";
  }

 private:
  // One tmux command with a time limit; returns what it printed.
  std::string run(const std::string& args) {
    const std::string cmd = "LC_ALL=C.UTF-8 timeout 10 tmux -u -f " + config_ + " -L " + socket_ + " " + args + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
      lastStatus_ = -1;
      return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    lastStatus_ = ::pclose(p);
    return out;
  }

  int width_;
  int height_;
  std::string term_;
  std::string socket_;
  std::string config_;
  bool started_ = false;
  int lastStatus_ = 0;
  std::string last_;
  std::string lastError_;
};

}  // namespace korvan_test
