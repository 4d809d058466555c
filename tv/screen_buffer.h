// What the views draw into: a W x H grid of cells, each a character of the
// IBM PC character set and an attribute byte (low nibble foreground, high
// nibble background). Only the display turns it into terminal output.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/geometry.h"

namespace tv {

struct TScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend constexpr bool operator==(TScreenCell, TScreenCell) = default;
};

class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { resize(width, height); }

  void resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    cells_.assign(size_t(width_) * size_t(height_), TScreenCell{});
  }
  int width() const { return width_; }
  int height() const { return height_; }
  TPoint size() const { return {width_, height_}; }

  // Callers clip to the buffer; these do not check.
  TScreenCell& at(int x, int y) { return cells_[size_t(y) * size_t(width_) + size_t(x)]; }
  const TScreenCell& at(int x, int y) const { return cells_[size_t(y) * size_t(width_) + size_t(x)]; }
  TScreenCell* row(int y) { return cells_.data() + size_t(y) * size_t(width_); }
  const TScreenCell* row(int y) const { return cells_.data() + size_t(y) * size_t(width_); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<TScreenCell> cells_;
};

}  // namespace tv
