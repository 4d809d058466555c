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

bool event20010::read_fixed_columns(const char* text, line_fields& fields) {
  // "K,TTTTTTTT,NN" and eleven ",VV": the first 46 columns, each looked at,
  // and one test at the end (a line's end is out of place as any other
  // character): a digit out of place makes `invalid` negative, a comma out of
  // place `commas` non-zero.
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  const int8_t* digit = kEventDigit.value;
  int invalid = digit[t[0]];
  unsigned commas = (t[1] ^ ',') | (t[10] ^ ',');
  uint32_t time = 0;
#pragma GCC unroll 8
  for (int i = 2; i < 10; ++i) {
    invalid |= digit[t[i]];
    time = time << 4 | static_cast<uint32_t>(digit[t[i]] & 0x0F);
  }
  invalid |= digit[t[11]] | digit[t[12]];
  line_fields f;
#pragma GCC unroll 11
  for (int i = 0; i < 11; ++i) {
    const unsigned char* v = t + 13 + 3 * i;
    commas |= v[0] ^ ',';
    invalid |= digit[v[1]] | digit[v[2]];
    f.values[i] = static_cast<uint8_t>(digit[v[1]] << 4 | (digit[v[2]] & 0x0F));
  }
  if (invalid < 0 || commas != 0) return false;
  f.count = 14;
  f.read = 7;
  f.kind = static_cast<uint32_t>(digit[t[0]]);
  f.time = time;
  f.node = static_cast<uint32_t>(digit[t[11]] << 4 | digit[t[12]]);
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
      for (int i = 0; i < 11; ++i) image[kLineOrder[i]] = f.values[i];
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
        for (int i = 0; i < 11; ++i) image[kLineOrder[i]] = f.values[i];
        return;
      }
    }
  }
  if (select_line()) decode_arcnet_line();
  finish_read();
}
