// One line of cells that a view fills before writing it to the screen.
// Fixed size, so drawing allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/palette.h"
#include "tv/screen_buffer.h"

namespace tv {

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 1024;

  // Fills count cells from indent: a zero character keeps the characters, a
  // zero attribute keeps the attributes.
  void moveChar(int indent, uint8_t c, uint8_t attr, int count);
  // Copies the text (code page 437 bytes); a zero attribute keeps the
  // attributes. Returns the number of cells written.
  int moveStr(int indent, std::string_view text, uint8_t attr);
  // As moveStr, but "~" toggles between the normal and the highlight
  // attribute and is not drawn.
  int moveCStr(int indent, std::string_view text, TAttrPair attrs);
  void moveBuf(int indent, const TScreenCell* cells, int count);
  void putChar(int indent, uint8_t c) {
    if (unsigned(indent) < unsigned(kMaxWidth)) cells_[indent].ch = c;
  }
  void putAttribute(int indent, uint8_t attr) {
    if (unsigned(indent) < unsigned(kMaxWidth)) cells_[indent].attr = attr;
  }

  TScreenCell& operator[](int i) { return cells_[i]; }
  const TScreenCell& operator[](int i) const { return cells_[i]; }
  const TScreenCell* data() const { return cells_; }

 private:
  TScreenCell cells_[kMaxWidth];
};

// Length of a "~X~" text without its tildes.
int cstrLen(std::string_view text);

}  // namespace tv
