/*
 * Filters typed keys against two lookup tables and parses hexadecimal text. The constructor fills
 * the tables; handleEvent clears a refused key event and hands everything else, keyboard or not,
 * to the base input line. scan_hex_field is independent of the class and works on plain text.
 */
#include "views/hex_input_line.h"

#include <cstring>

THexInputLine::THexInputLine(const tv::TRect& bounds, int aMaxLen) : tv::TInputLine(bounds, aMaxLen) {
  // A virtual call made during construction runs this class's version, even for a derived class
  // that overrides it.
  initKeyTables();
}

void THexInputLine::initKeyTables() {
  std::memset(charAccepted, 0, sizeof charAccepted);
  std::memset(scanAccepted, 0, sizeof scanAccepted);
  for (int c : {8, 9, 13, 27}) charAccepted[c] = true;  // backspace, tab, enter, escape
  for (int c = '0'; c <= '9'; ++c) charAccepted[c] = true;
  for (int c = 'a'; c <= 'f'; ++c) charAccepted[c] = true;
  for (int c = 'A'; c <= 'F'; ++c) charAccepted[c] = true;
  // Esc, Backspace, Tab, Enter, Home, Left, Right, End, Ins, Del.
  for (int s : {1, 14, 15, 28, 71, 75, 77, 79, 82, 83}) scanAccepted[s] = true;
}

void THexInputLine::handleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown) {
    const uint8_t ch = event.keyDown.charCode();
    const bool accepted = ch != 0 ? charAccepted[ch] : scanAccepted[event.keyDown.scanCode()];
    if (!accepted) {
      clearEvent(event);
      return;
    }
  }
  tv::TInputLine::handleEvent(event);
}

bool scan_hex_field(const char* text, int digits, uint32_t& value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  uint32_t v = 0;
  int n = 0;
  // Stops at the first other character or after `digits` digits: with digits 2, "1F" and "1F3"
  // both give 0x1F.
  for (; n < digits; ++n, ++p) {
    const char c = *p;
    unsigned d;
    if (c >= '0' && c <= '9')
      d = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = unsigned(c - 'A' + 10);
    else
      break;
    v = (v << 4) | d;
  }
  if (n == 0) return false;
  value = v;
  return true;
}
