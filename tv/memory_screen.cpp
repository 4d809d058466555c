/*
 * Keeps a screen in memory: flush copies the drawn buffer, and poll hands out events queued by the
 * push methods in the order they came. The text methods read the last flushed copy, so drawing
 * shows up in them only after a flush. Typed text goes through a real key decoder, while keys,
 * mouse events and resizes are queued directly.
 */
#include "tv/memory_screen.h"

#include "tv/cp437.h"
#include "tv/key_decoder.h"

namespace tv {

TMemoryScreen::TMemoryScreen(int width, int height, TColorMode mode)
    : size_{width, height}, mode_(mode), shown_(width, height) {}

void TMemoryScreen::flush(const TScreenBuffer& buffer) {
  shown_ = buffer;
  ++flushes;
}

void TMemoryScreen::setCursor(TPoint where, TCursorShape shape) {
  cursorPos = where;
  cursorShape = shape;
}

bool TMemoryScreen::poll(TEvent& event, int) {
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  // The size changes when the resize event is taken out, not when it is pushed, so events queued
  // before it are still handled at the old size.
  if (event.what == evScreenResized) size_ = event.mouse.where;
  return true;
}

void TMemoryScreen::pushKey(TKeyCode key, uint8_t controlKeyState) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = key;
  e.keyDown.controlKeyState = controlKeyState;
  queue_.push_back(e);
}

void TMemoryScreen::pushText(const std::string& text) {
  // The same decoding as on the terminal, so that a view sees the same key
  // codes here as there; '\n' stands for Enter.
  TKeyDecoder decoder;
  auto drain = [&](bool endOfInput) {
    // All bytes are fed at time 0, so this tick lies far beyond the decoder's default Esc delay of
    // 25 ms.
    if (endOfInput) decoder.tick(1000000);  // a trailing Esc is a lone Esc
    TEvent e;
    while (decoder.next(e)) queue_.push_back(e);
  };
  for (char c : text) {
    if (c == '\n') {
      // Finishes a pending Esc first, so that its key is queued ahead of Enter.
      drain(true);
      pushKey(kbEnter);
    } else {
      // Equal times keep an Esc and the bytes after it together as one sequence.
      decoder.feed(uint8_t(c), 0);
      drain(false);
    }
  }
  drain(true);
}

void TMemoryScreen::pushMouse(uint16_t what, TPoint where, uint8_t buttons, uint8_t flags) {
  TEvent e;
  e.what = what;
  e.mouse.where = where;
  e.mouse.buttons = buttons;
  e.mouse.eventFlags = flags;
  queue_.push_back(e);
}

void TMemoryScreen::pushClick(TPoint where, uint8_t buttons) {
  pushMouse(evMouseDown, where, buttons);
  pushMouse(evMouseUp, where, 0);
}

void TMemoryScreen::pushResize(int width, int height) {
  TEvent e;
  e.what = evScreenResized;
  e.mouse.where = {width, height};  // the new size travels in the point
  queue_.push_back(e);
}

std::string TMemoryScreen::rowText(int y) const {
  std::string out;
  if (y < 0 || y >= shown_.height()) return out;
  for (int x = 0; x < shown_.width(); ++x) appendUtf8(out, kCp437ToUnicode[shown_.at(x, y).ch]);
  return out;
}

std::string TMemoryScreen::rows() const {
  std::string out;
  for (int y = 0; y < shown_.height(); ++y) {
    if (y) out += '\n';
    out += rowText(y);
  }
  return out;
}

// Gives one byte per cell, so index x is column x; in rowText a character may take several bytes.
std::string TMemoryScreen::rawRow(int y) const {
  std::string out;
  if (y < 0 || y >= shown_.height()) return out;
  for (int x = 0; x < shown_.width(); ++x) out += char(shown_.at(x, y).ch);
  return out;
}

// Appends one to four bytes depending on the size of cp: 0xE9 becomes C3 A9, and 0x2500 becomes E2
// 94 80.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace tv
