// Drives a program in a real xterm: a private X server (Xvfb on a display
// number it picks itself), one xterm with default resources running the
// command, keys typed through the X server (xdotool) and screenshots read
// back as pixels. Every wait has a time limit. Tests skip where one of the
// programs is missing.
//
//   korvan_test::XtermSession x;
//   ASSERT_TRUE(x.start("program", "xterm-256color"));
//   x.keys("alt+x");
//   auto shot = x.screenshot();
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace korvan_test {

class XtermSession {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top down
    int count(uint32_t color) const {
      int n = 0;
      for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        n += ((uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2]) == color;
      return n;
    }
  };

  // The programs the session needs; the first one missing, or empty.
  static std::string missing() {
    for (const char* p : {"Xvfb", "xterm", "xdotool", "import"})
      if (std::system(("command -v " + std::string(p) + " >/dev/null 2>&1").c_str()) != 0) return p;
    return {};
  }

  XtermSession() {
    static int counter = 0;
    shot_ = "/tmp/korvan-xterm-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".ppm";
  }
  ~XtermSession() {
    stop(xterm_);
    stop(server_);
    std::remove(shot_.c_str());
  }
  XtermSession(const XtermSession&) = delete;
  XtermSession& operator=(const XtermSession&) = delete;

  // Starts the server and an 80 x 25 xterm running the shell command with
  // a UTF-8 locale; term: xterm's -tn (its own default when empty).
  bool start(const std::string& command, const std::string& term = "") {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    server_ =
        spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"}, fds[1]);
    ::close(fds[1]);
    std::string number;
    char c;
    // Xvfb writes the display number it took once it listens.
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (server_ <= 0 || number.empty()) return false;
    display_ = ":" + number;
    std::vector<std::string> args = {"xterm", "-geometry", "80x25+0+0"};
    if (!term.empty()) args.insert(args.end(), {"-tn", term});
    args.insert(args.end(), {"-e", "sh", "-c", command});
    xterm_ = spawn(args, -1);
    if (xterm_ <= 0) return false;
    // Wait for the window to show and give it the keyboard (there is no
    // window manager); focus on a window not yet shown fails, so try again.
    for (int tries = 0; tries < 100; ++tries) {
      if (run("timeout 10 xdotool search --sync --onlyvisible --class xterm windowfocus --sync") == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Keys by X name, typed one after the other: "alt+x", "Return".
  bool keys(const std::string& names) { return run("timeout 10 xdotool key --delay 50 " + names) == 0; }

  Image screenshot() {
    Image image;
    if (run("timeout 10 import -window root -depth 8 ppm:" + shot_) != 0) return image;
    std::ifstream in(shot_, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0) return Image{};
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    if (!in) return Image{};
    return image;
  }
  // Polls screenshots until pred holds or the time is up.
  bool waitUntil(const std::function<bool(const Image&)>& pred, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      last_ = screenshot();
      if (pred(last_)) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const Image& lastShot() const { return last_; }

  // Whether xterm (and with it the command) has ended.
  bool waitForExit(int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (xterm_ > 0 && ::waitpid(xterm_, nullptr, WNOHANG) == xterm_) {
        xterm_ = 0;
        return true;
      }
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  pid_t spawn(const std::vector<std::string>& args, int keepFd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // The child: quiet, on our display, in a UTF-8 locale.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepFd) ::close(fd);
    if (!display_.empty()) ::setenv("DISPLAY", display_.c_str(), 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int run(const std::string& command) const {
    const int status = std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
  }

  pid_t server_ = 0;
  pid_t xterm_ = 0;
  std::string display_;
  std::string shot_;
  Image last_;
};

}  // namespace korvan_test
