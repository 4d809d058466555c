// An in-memory display and input source: views are tested on it by
// injecting events and reading back the cells they drew.
#pragma once

#include <deque>
#include <string>

#include "tv/platform.h"

namespace tv {

class TMemoryScreen final : public TDisplay, public TInputSource {
 public:
  TMemoryScreen(int width = 80, int height = 25, TColorMode mode = TColorMode::color);

  // TDisplay
  TPoint size() const override { return size_; }
  TColorMode colorMode() const override { return mode_; }
  void flush(const TScreenBuffer& buffer) override;
  void setCursor(TPoint where, TCursorShape shape) override;
  void bell() override { ++bells; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }

  // TInputSource: hands out the injected events in order, never waits.
  bool poll(TEvent& event, int timeoutMs) override;

  // Injection.
  void pushKey(TKeyCode key, uint8_t controlKeyState = 0);
  // Bytes as a terminal sends them ("ab", "\x1b[1;5R" for Ctrl-F3); '\n' is Enter.
  void pushText(const std::string& text);
  void pushMouse(uint16_t what, TPoint where, uint8_t buttons, uint8_t flags = 0);
  void pushClick(TPoint where, uint8_t buttons = mbLeftButton);  // down, then up
  void pushResize(int width, int height);  // takes effect when polled
  void push(const TEvent& event) { queue_.push_back(event); }
  bool idle() const { return queue_.empty(); }

  // What was last flushed.
  const TScreenBuffer& shown() const { return shown_; }
  uint8_t charAt(int x, int y) const { return shown_.at(x, y).ch; }
  uint8_t attrAt(int x, int y) const { return shown_.at(x, y).attr; }
  // Row y as UTF-8, box-drawing characters included; rows() joins them with '\n'.
  std::string rowText(int y) const;
  std::string rows() const;
  // Row y as the raw characters of the character set.
  std::string rawRow(int y) const;

  TPoint cursorPos;
  TCursorShape cursorShape = TCursorShape::hidden;
  int flushes = 0;
  int bells = 0;
  int suspends = 0;
  int resumes = 0;

 private:
  TPoint size_;
  TColorMode mode_;
  TScreenBuffer shown_;
  std::deque<TEvent> queue_;
};

// A clock the test moves by hand.
class TManualClock final : public TClock {
 public:
  uint64_t monotonicMs() override { return now; }
  std::tm localTime() override { return time; }
  void advance(uint64_t ms) { now += ms; }

  uint64_t now = 0;
  std::tm time{};
};

// UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace tv
