// clang-format off
// Key codes follow the PC keyboard convention the program's dialogs are
// written against: a 16-bit code, scan code in the high byte and the
// character in the low byte (0 for keys that produce no character).
// THexInputLine filters on exactly these two bytes.
#pragma once

#include <cstdint>

namespace tv {

using TKeyCode = uint16_t;

constexpr uint8_t scanOf(TKeyCode k) { return uint8_t(k >> 8); }
constexpr uint8_t charOf(TKeyCode k) { return uint8_t(k & 0xFF); }

// Modifier state carried beside the key code (event.keyDown.controlKeyState).
enum : uint8_t { kbShift = 0x01, kbCtrlShift = 0x02, kbAltShift = 0x04 };

enum : TKeyCode {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00,
  kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A, kbSpace = 0x3920,
  kbCtrlBack = 0x0E7F,

  kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
  kbShiftIns = 0x0500, kbShiftDel = 0x0700,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
  kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,
  kbCtrlIns = 0x9200, kbCtrlDel = 0x9300,

  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbF11 = 0x8500, kbF12 = 0x8600,
  kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
  kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
  kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800,
  kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
  kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
  kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700, kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00,
  kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
  kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
  kbAltF9 = 0x7000, kbAltF10 = 0x7100, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00,

  kbAltSpace = 0x3900,
  kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
  kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
  kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
  kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600,
  kbAltZ = 0x2C00, kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
  kbAltN = 0x3100, kbAltM = 0x3200,
  kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
  kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
  kbAltMinus = 0x8200, kbAltEqual = 0x8300,
};

// Scan code of the key that carries a letter ('a'..'z'), as the keyboard
// reports it; used for Ctrl- and Alt-letter codes. 0 for a non-letter.
constexpr uint8_t letterScan(char c) {
  constexpr uint8_t scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return (c >= 'a' && c <= 'z') ? scans[c - 'a'] : 0;
}
// Ctrl+letter: the control character with the letter's scan code.
constexpr TKeyCode ctrlKey(char c) {
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return TKeyCode((letterScan(c) << 8) | (c - 'a' + 1));
}
// Alt+letter: the letter's scan code without a character.
constexpr TKeyCode altKey(char c) { return TKeyCode(letterScan(c) << 8); }

}  // namespace tv
// clang-format on
