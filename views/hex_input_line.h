// THexInputLine: an input line for addresses and byte values. It lets
// through only hexadecimal digits and the editing keys; everything else
// (Up, Down, PgUp, PgDn, the function keys, every Alt combination, other
// letters) is swallowed before the line sees it.
#pragma once

#include <cstdint>

#include "tv/input_line.h"

class THexInputLine : public tv::TInputLine {
 public:
  // As the input line: aMaxLen is the size of the data record, so the line
  // holds one character fewer.
  THexInputLine(const tv::TRect& bounds, int aMaxLen);

  void handleEvent(tv::TEvent& event) override;

  // Keys are judged by their character code, or by their scan code when
  // they carry no character.
  bool charAccepted[256] = {};
  bool scanAccepted[256] = {};

 protected:
  virtual void initKeyTables();
};

// Reads up to `digits` hexadecimal digits (either case, after leading
// blanks) from the text. Returns false when there is none; value is then
// left alone.
bool scan_hex_field(const char* text, int digits, uint32_t& value);
