// Opens the terminal, draws a frame with a few characters of the PC
// character set and lists every decoded event ("key 3B00 s0",
// "mouse down 10,5 b1"), so that the terminal backend can be driven and
// read back from a tmux session. 'q' quits; 'X' throws an exception nobody
// catches and 'E' calls exit(3), to see the terminal restored on those
// ways out too; 's' suspends for a second of shell.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "tv/terminal.h"

using namespace tv;

namespace {

void put(TScreenBuffer& b, int x, int y, const std::string& s, uint8_t attr) {
  if (y < 0 || y >= b.height()) return;
  for (size_t i = 0; i < s.size(); ++i) {
    const int cx = x + int(i);
    if (cx >= 0 && cx < b.width()) b.at(cx, y) = {uint8_t(s[i]), attr};
  }
}

void fill(TScreenBuffer& b, int x, int y, int n, uint8_t ch, uint8_t attr) {
  put(b, x, y, std::string(size_t(n > 0 ? n : 0), char(ch)), attr);
}

std::string describe(const TEvent& e) {
  char buf[96];
  static const char* kinds[] = {"down", "up", "move", "auto"};
  switch (e.what) {
    case evKeyDown: std::snprintf(buf, sizeof buf, "key %04X s%X", e.keyDown.keyCode, e.keyDown.controlKeyState); break;
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
    case evMouseAuto: {
      const int k = e.what == evMouseDown ? 0 : e.what == evMouseUp ? 1 : e.what == evMouseMove ? 2 : 3;
      std::snprintf(buf, sizeof buf, "mouse %s %d,%d b%d%s", kinds[k], e.mouse.where.x, e.mouse.where.y,
                    e.mouse.buttons, (e.mouse.eventFlags & meDoubleClick) ? " double" : "");
      break;
    }
    case evMouseWheel:
      std::snprintf(buf, sizeof buf, "wheel %d %d,%d", e.mouse.wheel, e.mouse.where.x, e.mouse.where.y);
      break;
    case evScreenResized: std::snprintf(buf, sizeof buf, "size %dx%d", e.mouse.where.x, e.mouse.where.y); break;
    default: std::snprintf(buf, sizeof buf, "event %04X", e.what);
  }
  return buf;
}

void draw(TScreenBuffer& b, const std::deque<std::string>& log, int count) {
  const int w = b.width(), h = b.height();
  for (int y = 0; y < h; ++y) fill(b, 0, y, w, ' ', 0x17);
  // Double frame with a title, the system-menu sign and a shade row.
  fill(b, 1, 0, w - 2, 0xCD, 0x1F);
  fill(b, 1, h - 1, w - 2, 0xCD, 0x1F);
  for (int y = 1; y < h - 1; ++y) {
    put(b, 0, y, "\xBA", 0x1F);
    put(b, w - 1, y, "\xBA", 0x1F);
  }
  put(b, 0, 0, "\xC9", 0x1F);
  put(b, w - 1, 0, "\xBB", 0x1F);
  put(b, 0, h - 1, "\xC8", 0x1F);
  put(b, w - 1, h - 1, "\xBC", 0x1F);
  put(b, 2, 0, "[\xF0] Key echo ", 0x1F);
  put(b, 2, 1, "\xB0\xB1\xB2\xDB shades \xDA\xC4\xBF\xB3\xC0\xD9", 0x1E);
  char info[64];
  std::snprintf(info, sizeof info, "pid=%d events=%d", int(getpid()), count);
  put(b, 2, 2, info, 0x1E);
  int y = 3;
  for (const std::string& line : log) put(b, 2, y++, line, 0x17);
}

}  // namespace

int main() {
  std::string error;
  auto terminal = TTerminal::open(&error);
  if (!terminal) {
    std::fprintf(stderr, "tv_keyecho: %s\n", error.c_str());
    return 2;
  }
  TScreenBuffer buffer(terminal->size().x, terminal->size().y);
  std::deque<std::string> log;
  int count = 0;
  draw(buffer, log, count);
  terminal->flush(buffer);
  for (;;) {
    TEvent e;
    if (!terminal->poll(e, 1000)) continue;
    if (e.what == evKeyDown && e.keyDown.keyCode == 0x1071) break;  // 'q'
    if (e.what == evKeyDown && e.keyDown.keyCode == 0x2D58) throw std::runtime_error("X pressed");
    if (e.what == evKeyDown && e.keyDown.keyCode == 0x1245) std::exit(3);  // 'E'
    if (e.what == evKeyDown && e.keyDown.keyCode == 0x1F73) {  // 's': a shell's turn
      terminal->suspend();
      (void)!std::system("stty -a | grep -o -- '-\\?icanon' | head -1 | sed 's/^/shell sees /'; sleep 1");
      terminal->resume();
    }
    if (e.what == evScreenResized) buffer.resize(e.mouse.where.x, e.mouse.where.y);
    std::string line = "#";  // built in steps: GCC 12 misreports "literal" + string
    line += std::to_string(++count);
    line += " ";
    line += describe(e);
    log.push_back(line);
    while (int(log.size()) > std::max(0, buffer.height() - 4)) log.pop_front();
    draw(buffer, log, count);
    terminal->flush(buffer);
  }
  return 0;
}
