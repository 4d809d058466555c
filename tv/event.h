// Events travel through the views: keys, mouse, commands and broadcasts.
#pragma once

#include <cstdint>

#include "tv/geometry.h"
#include "tv/keys.h"

namespace tv {

enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evMouseWheel = 0x0020,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  // Between the platform and the program only; never dispatched to views.
  evScreenResized = 0x0400,

  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
  evKeyboard = evKeyDown,
  evMessage = 0xFF00 & ~evScreenResized,
};

enum : uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };
enum : uint8_t { meMouseMoved = 0x01, meDoubleClick = 0x02 };

// Where a release is put that the terminal lost: far from every view, so that
// nothing is chosen by it.
inline constexpr TPoint kNowhere{-30000, -30000};

struct TMouseEvent {
  TPoint where;  // screen cell; views convert with makeLocal
  uint8_t buttons = 0;  // mbXxx held down (for evMouseUp: the ones still held)
  uint8_t eventFlags = 0;  // meXxx
  uint8_t controlKeyState = 0;  // kbShift / kbCtrlShift / kbAltShift
  int8_t wheel = 0;  // evMouseWheel: -1 up, +1 down
};

struct TKeyDownEvent {
  TKeyCode keyCode = kbNoKey;  // scan code << 8 | character code
  uint8_t controlKeyState = 0;
  // A typed character that a terminal in 8-bit meta mode also sends for
  // Alt with a key: that key's ASCII character (the low seven bits), else 0.
  // The program decides which of the two it is (TProgram::getEvent).
  uint8_t metaChar = 0;
  uint8_t charCode() const { return charOf(keyCode); }
  uint8_t scanCode() const { return scanOf(keyCode); }
};

struct TMessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;
};

struct TEvent {
  uint16_t what = evNothing;
  TMouseEvent mouse;
  TKeyDownEvent keyDown;
  TMessageEvent message;
};

}  // namespace tv
