#include "arcnet/event20010.h"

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

// The trace's layout, "K,TTTTTTTT,NN" and eleven ",VV": where it has digits
// and where commas, as lane masks over the bytes read at once.
constexpr std::size_t kChunks = 3;
struct fixed_layout {
  alignas(16) uint8_t digit[16 * kChunks];
  alignas(16) uint8_t comma[16 * kChunks];
  constexpr fixed_layout() : digit(), comma() {
    for (std::size_t c = 0; c < event20010::kFixedColumns; ++c) {
      const bool is_comma = c == 1 || c == 10 || (c >= 13 && (c - 13) % 3 == 0);
      (is_comma ? comma : digit)[c] = 0xFF;
    }
  }
};
constexpr fixed_layout kFixedLayout{};
static_assert(event20010::kFixedColumnsRead == 16 * kChunks);

using lanes = uint8_t __attribute__((vector_size(16)));
using signed_lanes = int8_t __attribute__((vector_size(16)));
using halves = uint64_t __attribute__((vector_size(16)));

// Lanes below `limit`, unsigned, as a signed comparison (which vector units
// have) of both sides moved down by 0x80.
lanes below(lanes v, uint8_t limit) {
  return reinterpret_cast<lanes>(reinterpret_cast<signed_lanes>(v ^ 0x80) < static_cast<int8_t>(limit ^ 0x80));
}

}  // namespace

bool event20010::read_fixed_columns(const char* text, line_fields& fields) {
  // All columns at once: every one is looked at, a line's end is out of
  // place as any other character, and what follows the layout is not read.
  lanes nibble[kChunks + 1] = {};
  lanes wrong = {};
  for (std::size_t k = 0; k < kChunks; ++k) {
    lanes t, digit_at, comma_at;
    std::memcpy(&t, text + 16 * k, sizeof t);
    std::memcpy(&digit_at, kFixedLayout.digit + 16 * k, sizeof digit_at);
    std::memcpy(&comma_at, kFixedLayout.comma + 16 * k, sizeof comma_at);
    const lanes decimal = t - '0';
    const lanes letter = (t | 0x20) - 'a';  // either case
    const lanes is_decimal = below(decimal, 10);
    const lanes is_letter = below(letter, 6);
    const auto is_comma = reinterpret_cast<lanes>(t == ',');
    wrong |= (digit_at & ~(is_decimal | is_letter)) | (comma_at & ~is_comma);
    nibble[k] = (decimal & is_decimal) | ((letter + 10) & is_letter);
  }
  uint64_t w[2];
  std::memcpy(w, &wrong, sizeof w);
  if ((w[0] | w[1]) != 0) return false;
  // In every lane that digit and the next as a byte, taken out of the
  // 64-bit halves (kept in registers, not stored and read back by byte).
  uint64_t pair[2 * kChunks];
  for (std::size_t k = 0; k < kChunks; ++k) {
    // The lanes moved down by one byte, the next chunk's first coming in
    // at the top: as two 64-bit halves, which every vector unit shifts.
    const auto half = reinterpret_cast<halves>(nibble[k]);
    const halves above = __builtin_shufflevector(half, reinterpret_cast<halves>(nibble[k + 1]), 1, 2);
    const auto next = reinterpret_cast<lanes>((half >> 8) | (above << 56));
    const auto p = reinterpret_cast<halves>((nibble[k] << 4) | next);
    pair[2 * k] = p[0];
    pair[2 * k + 1] = p[1];
  }
  const auto byte = [&pair](int at) { return static_cast<uint8_t>(pair[at / 8] >> (at % 8 * 8)); };
  line_fields f;
  f.count = 14;
  f.read = 7;
  f.kind = nibble[0][0];
  f.time = static_cast<uint32_t>(byte(2)) << 24 | static_cast<uint32_t>(byte(4)) << 16 |
           static_cast<uint32_t>(byte(6)) << 8 | byte(8);
  f.node = byte(11);
#pragma GCC unroll 11
  for (int i = 0; i < 11; ++i) f.values[i] = byte(14 + 3 * i);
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
  static_assert(kPieceLength >= kFixedColumnsRead && sizeof line >= kFixedColumnsRead);
  if (take_whole_lines) {
    line_fields f;
    if (const char* text = peek_line(); text != nullptr && text[0] == '1' && read_fixed_columns(text, f)) {
      // The fixed columns hold no line feed; what follows them is not read.
      for (std::size_t end = kFixedColumns; end < kPieceLength; ++end) {
        if (text[end] != '\n') continue;
        take_whole_line(text, end + 1);
        kind = static_cast<uint8_t>(f.kind);
        time = f.time;
        node = static_cast<uint16_t>(f.node);
        store_values(f.values);
        return;
      }
    }
  }
  if (select_line()) decode_arcnet_line();
  finish_read();
}
