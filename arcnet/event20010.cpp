#include "arcnet/event20010.h"

#include <bit>
#include <cstdio>
#include <cstring>

event20010::event20010() { std::memcpy(image, kRegisterResetValues, sizeof image); }

namespace {

// The eleven register values of an event line, in the order they are
// written; the other four bytes of the image are never set by a line.
constexpr register_index kLineOrder[11] = {
    kInterruptMask, kCommand, kAddressPtrHigh, kAddressPtrLow, kData, kConfiguration,
    kTentativeId,   kNodeId,  kSetup,          kNextId,        kIrr};

}  // namespace

void event20010::format_line(char (&text)[kLineSize], uint32_t time, uint16_t node, const register_image& image) {
  int n = std::snprintf(text, sizeof text, "1,%08lX,%02X", static_cast<unsigned long>(time), node & 0xFFu);
  for (register_index r : kLineOrder)
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ",%02X", image[r]);
  std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
}

namespace {

// The trace's layout, "K,TTTTTTTT,NN" and eleven ",VV", checked a lane a
// byte at a time: a lane holds what its column's ranges allow, a hex digit
// of either case where the layout has one ('0'..'9', and 'a'..'f' once the
// case bit is set), a comma where it has one. A lane is wrong when the byte
// minus the start of each range, raised to the range's width and lowered by
// it again, is not zero in either (unsigned, as every vector unit has byte
// maxima and minima). The two lanes after the layout take any byte.
constexpr std::size_t kChunks = 3;
struct fixed_layout {
  alignas(16) uint8_t low[16 * kChunks];  // first range: its start
  alignas(16) uint8_t width[16 * kChunks];  // and its width less one
  alignas(16) uint8_t fold[16 * kChunks];  // second range: bits set first
  alignas(16) uint8_t letter_low[16 * kChunks];
  alignas(16) uint8_t letter_width[16 * kChunks];
  constexpr fixed_layout() : low(), width(), fold(), letter_low(), letter_width() {
    for (std::size_t c = 0; c < 16 * kChunks; ++c) {
      const bool is_comma = c == 1 || c == 10 || (c >= 13 && (c - 13) % 3 == 0);
      if (c >= event20010::kFixedColumns) {
        width[c] = letter_width[c] = 0xFF;
      } else if (is_comma) {
        low[c] = letter_low[c] = ',';
      } else {
        low[c] = '0';
        width[c] = 9;
        fold[c] = 0x20;
        letter_low[c] = 'a';
        letter_width[c] = 5;
      }
    }
  }
};
constexpr fixed_layout kFixedLayout{};
static_assert(event20010::kFixedColumnsRead == 16 * kChunks);

using lanes = uint8_t __attribute__((vector_size(16)));
using halves = uint64_t __attribute__((vector_size(16)));

lanes lane_max(lanes a, lanes b) { return a > b ? a : b; }
lanes lane_min(lanes a, lanes b) { return a < b ? a : b; }
lanes layout_lanes(const uint8_t* row, std::size_t k) {
  lanes v;
  std::memcpy(&v, row + 16 * k, sizeof v);
  return v;
}

// Where the fields of the layout start: the eight digits of the time in
// four pairs, the node, the values.
constexpr int kTimeColumn = 2;
constexpr int kNodeColumn = 11;
constexpr int value_column(int i) { return 14 + 3 * i; }

// A line in the layout: in every column, that digit and the next as a
// byte, in 64-bit halves (read from registers by shifts, never stored and
// read back).
struct fixed_columns {
  uint64_t pair[2 * kChunks];
  uint8_t byte(int at) const { return static_cast<uint8_t>(pair[at / 8] >> (at % 8 * 8)); }
  uint8_t kind() const { return static_cast<uint8_t>(byte(0) >> 4); }
  uint32_t time() const {
    return static_cast<uint32_t>(byte(kTimeColumn)) << 24 | static_cast<uint32_t>(byte(kTimeColumn + 2)) << 16 |
           static_cast<uint32_t>(byte(kTimeColumn + 4)) << 8 | byte(kTimeColumn + 6);
  }
  uint8_t node() const { return byte(kNodeColumn); }
};

// False for any text not in the layout; reads its first kFixedColumnsRead
// bytes whatever the length of the line in them.
[[gnu::always_inline]] inline bool check_fixed_columns(const char* text, fixed_columns& out) {
  // The halves give the lanes in this order only on a little-endian machine;
  // on another every line goes the general way.
  if constexpr (std::endian::native != std::endian::little) return false;
  lanes nibble[kChunks + 1] = {};
  lanes wrong = {};
#pragma GCC unroll 3
  for (std::size_t k = 0; k < kChunks; ++k) {
    lanes t;
    std::memcpy(&t, text + 16 * k, sizeof t);
    const lanes decimal = t - layout_lanes(kFixedLayout.low, k);
    const lanes letter = (t | layout_lanes(kFixedLayout.fold, k)) - layout_lanes(kFixedLayout.letter_low, k);
    const lanes width = layout_lanes(kFixedLayout.width, k);
    const lanes letter_width = layout_lanes(kFixedLayout.letter_width, k);
    wrong |= lane_min(lane_max(decimal, width) - width, lane_max(letter, letter_width) - letter_width);
    // A decimal digit's letter offset wraps far above its own; a letter's
    // decimal offset lies above its value.
    nibble[k] = lane_min(decimal, letter + 10);
  }
  const auto w = reinterpret_cast<halves>(wrong);
  if ((w[0] | w[1]) != 0) return false;
#pragma GCC unroll 3
  for (std::size_t k = 0; k < kChunks; ++k) {
    // The lanes moved down by one byte, the next chunk's first coming in at
    // the top: as two 64-bit halves, which every vector unit shifts.
    const auto half = reinterpret_cast<halves>(nibble[k]);
    const halves above = __builtin_shufflevector(half, reinterpret_cast<halves>(nibble[k + 1]), 1, 2);
    // Every nibble below 16: a shift of the halves moves no bit across a lane.
    const halves p = (half << 4) | (half >> 8) | (above << 56);
    out.pair[2 * k] = p[0];
    out.pair[2 * k + 1] = p[1];
  }
  return true;
}

}  // namespace

bool event20010::read_fixed_columns(const char* text, line_fields& fields) {
  fixed_columns c;
  if (!check_fixed_columns(text, c)) return false;
  line_fields f;
  f.count = 14;
  f.read = 7;
  f.kind = c.kind();
  f.time = c.time();
  f.node = c.node();
  for (int i = 0; i < 11; ++i) f.values[i] = c.byte(value_column(i));
  fields = f;
  return true;
}

void event20010::read_fields(const char* text, line_fields& fields) {
  event_field_reader in(text);
  line_fields f;
  // Each of the first three is taken where it is read, even after one that
  // was not there; the values stop at the first one missing.
  if (in.next(1, f.kind)) f.read |= 1;
  if (in.next(8, f.time)) f.read |= 2;
  if (in.next(2, f.node)) f.read |= 4;
  for (uint8_t& r : f.values) {
    uint32_t v = 0;
    if (!in.next(2, v)) break;
    r = static_cast<uint8_t>(v);
  }
  f.count = in.fields();
  fields = f;
}

void event20010::store_values(const uint8_t (&values)[11]) {
#pragma GCC unroll 11
  for (int i = 0; i < 11; ++i) image[kLineOrder[i]] = values[i];
}

void event20010::decode_arcnet_line() {
  switch (line[0]) {
    case '1': {
      // The usual line has the layout the trace writes; read at fixed columns.
      line_fields f;
      if (!read_fixed_columns(line, f)) read_fields(line, f);
      if (f.read & 1) kind = static_cast<uint8_t>(f.kind);
      if (f.read & 2) time = f.time;
      if (f.read & 4) node = static_cast<uint16_t>(f.node);
      if (f.count < 14) {
        reject_line();
        break;
      }
      store_values(f.values);
      break;
    }
    case '2':
      // The pending event stays as it is: the network delivers it again.
      break;
    default: kind = 0; break;
  }
}

void event20010::read_next() {
  // The usual line, whole in the read block: decoded where it lies and
  // then taken, without the piecewise reading. Anything else (a line
  // across the block's end, a comment, the end of the input) goes the
  // general way.
  static_assert(kPieceLength >= kFixedColumnsRead && sizeof line >= kFixedColumnsRead && kFixedColumns >= 32);
  if (take_whole_lines) {
    fixed_columns c;
    if (const char* text = peek_line(); text != nullptr && text[0] == '1' && check_fixed_columns(text, c)) {
      // The fixed columns hold no line feed; what follows them is not read.
      std::size_t end = kFixedColumns;
      while (end < kPieceLength && text[end] != '\n') ++end;
      if (end < kPieceLength) {
        take_whole_line(text, end + 1);
        kind = 1;
        time = c.time();
        node = c.node();
#pragma GCC unroll 11
        for (int i = 0; i < 11; ++i) image[kLineOrder[i]] = c.byte(value_column(i));
        return;
      }
    }
  }
  if (select_line()) decode_arcnet_line();
  finish_read();
}
