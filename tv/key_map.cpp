// clang-format off
#include "tv/key_map.h"

#include "tv/key_decoder.h"

namespace tv {
namespace keymap {

namespace {

// PC keyboard scan codes of the printable ASCII characters (US layout).
constexpr uint8_t kScanOfAscii[0x60] = {
    //  sp    !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    //  0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    //  @     A-O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  P-Z                                                        [     \     ]     ^     _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    //  `     a-o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  p-z                                                        {     |     }     ~     DEL
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x00,
};

// Keys that come as escape sequences, with their code plain and with Shift,
// Ctrl and Alt (the BIOS has one code per key and modifier; Alt wins over
// Ctrl, Ctrl over Shift).
struct NamedCodes { TKeyCode plain, shift, ctrl, alt; };
constexpr NamedCodes kNamed[] = {
    {kbUp, kbUp, kbCtrlUp, 0x9800},         {kbDown, kbDown, kbCtrlDown, 0xA000},
    {kbRight, kbRight, kbCtrlRight, 0x9D00}, {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},   {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},   {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200}, {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},   {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},   {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},   {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},   {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},   {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

}  // namespace

uint8_t scanOfAscii(uint8_t c) { return (c >= 0x20 && c < 0x80) ? kScanOfAscii[c - 0x20] : 0; }

// The xterm modifier parameter (1 + bits: 1 Shift, 2 Alt, 4 Ctrl) as our
// modifier state.
uint8_t modifierState(int param) {
  if (param < 2) return 0;
  const int bits = (param - 1) & 7;
  uint8_t s = 0;
  if (bits & 1) s |= kbShift;
  if (bits & 2) s |= kbAltShift;
  if (bits & 4) s |= kbCtrlShift;
  return s;
}

TKeyCode namedCode(Named n, uint8_t state) {
  const NamedCodes& c = kNamed[n];
  if (state & kbAltShift) return c.alt;
  if (state & kbCtrlShift) return c.ctrl;
  if (state & kbShift) return c.shift;
  return c.plain;
}

// The number of a "CSI n ~" key.
Named tildeKey(int n) {
  switch (n) {
    case 1: case 7: return nHome;
    case 2: return nIns;
    case 3: return nDel;
    case 4: case 8: return nEnd;
    case 5: return nPgUp;
    case 6: return nPgDn;
    case 11: case 12: case 13: case 14: case 15: return Named(nF1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21: return Named(nF6 + (n - 17));
    case 23: return nF11;
    case 24: return nF12;
    default: return nNone;
  }
}

// "CSI n ~" keys numbered past F12 the VT220 way (rxvt, the linux
// console): F13 to F20 are what Shift-F3 to Shift-F10 send.
Named vt220ShiftedKey(int n) {
  switch (n) {
    case 25: return nF3;
    case 26: return nF4;
    case 28: return nF5;
    case 29: return nF6;
    case 31: return nF7;
    case 32: return nF8;
    case 33: return nF9;
    case 34: return nF10;
    default: return nNone;
  }
}

// The final letter of "CSI 1;m X" and "SS3 X" keys.
Named letterKey(uint8_t f) {
  switch (f) {
    case 'A': return nUp;
    case 'B': return nDown;
    case 'C': return nRight;
    case 'D': return nLeft;
    case 'H': return nHome;
    case 'F': return nEnd;
    case 'P': return nF1;
    case 'Q': return nF2;
    case 'R': return nF3;
    case 'S': return nF4;
    default: return nNone;
  }
}

// Alt with a printable character: the BIOS codes of Alt+digit, -, = and
// space differ from "scan code, no character".
TKeyCode altCode(uint8_t c) {
  if (c >= '1' && c <= '9') return TKeyCode(kbAlt1 + ((c - '1') << 8));
  switch (c) {
    case '0': return kbAlt0;
    case '-': return kbAltMinus;
    case '=': return kbAltEqual;
    case ' ': return kbAltSpace;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) return TKeyCode(scanOfAscii(c) << 8);
  return kbNoKey;
}

// A control character typed alone.
TKeyCode controlCode(uint8_t b) {
  switch (b) {
    case 0x00: return 0x0300;  // Ctrl-Space / Ctrl-@
    case 0x08: case 0x7F: return kbBack;
    case 0x09: return kbTab;
    case 0x0A: return kbCtrlEnter;
    case 0x0D: return kbEnter;
    case 0x1B: return kbEsc;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    default: return ctrlKey(char('a' + b - 1));
  }
}

bool isCtrlLetter(uint8_t b) { return b >= 1 && b <= 26 && b != 8 && b != 9 && b != 10 && b != 13; }

}  // namespace keymap

TKeyCode charKeyCode(uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return TKeyCode((keymap::scanOfAscii(ch) << 8) | ch);
  return ch;
}

TKeyDownEvent altKeyOf(uint8_t ascii) {
  TKeyDownEvent k;
  const uint8_t lower = (ascii >= 'A' && ascii <= 'Z') ? uint8_t(ascii - 'A' + 'a') : ascii;
  k.keyCode = keymap::altCode(lower);
  k.controlKeyState = uint8_t(kbAltShift | (lower != ascii ? kbShift : 0));
  return k;
}

}  // namespace tv
// clang-format on
