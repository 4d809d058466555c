// The key codes the terminal's byte sequences stand for: PC scan codes of
// the printable characters, the codes of named keys with their modifiers,
// the numbering of "CSI n ~" keys, and Alt and Ctrl forms of characters.
#pragma once

#include <cstdint>

#include "tv/keys.h"

namespace tv::keymap {

enum Named : uint8_t {
  nUp,
  nDown,
  nRight,
  nLeft,
  nHome,
  nEnd,
  nPgUp,
  nPgDn,
  nIns,
  nDel,
  nF1,
  nF2,
  nF3,
  nF4,
  nF5,
  nF6,
  nF7,
  nF8,
  nF9,
  nF10,
  nF11,
  nF12,
  nNone
};

// Scan code of a printable ASCII character (0x20..0x7E) on a US keyboard.
uint8_t scanOfAscii(uint8_t c);
// The xterm modifier parameter (1 + bits: 1 Shift, 2 Alt, 4 Ctrl) as a
// kbShift/kbAltShift/kbCtrlShift state.
uint8_t modifierState(int param);
// The BIOS code of a named key under a modifier state.
TKeyCode namedCode(Named n, uint8_t state);
// "CSI n ~" keys; the VT220 numbering past F12 that Shift-F3..F10 send.
Named tildeKey(int n);
Named vt220ShiftedKey(int n);
// The final letter of "CSI 1;m X" and "SS3 X" keys.
Named letterKey(uint8_t f);
// Alt with a printable character.
TKeyCode altCode(uint8_t c);
// A control character (0x00..0x1F, 0x7F) typed alone.
TKeyCode controlCode(uint8_t b);
// 0x01..0x1A that are Ctrl+letter rather than Backspace, Tab or Enter.
bool isCtrlLetter(uint8_t b);

}  // namespace tv::keymap
