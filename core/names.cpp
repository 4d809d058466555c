/*
 * Builds two 256-entry tables of address texts at compile time. Each direct address starts as two
 * hex digits, and registers named in code then replace theirs. Bit texts from 0x80 up copy the
 * finished direct texts, so that order matters, and named bits finally replace the digit after the
 * dot.
 */
#include "core/names.h"

#include <array>

#include "core/sfr_map.h"

namespace {

// Unnamed addresses show as two hexadecimal digits: every address below
// 0x80 and the registers the map leaves unnamed in code.
struct name_texts {
  char direct[256][5] = {};
  char bit[256][11] = {};
};

constexpr void put_hex(char* out, unsigned v) {
  constexpr char digits[] = "0123456789ABCDEF";
  out[0] = digits[v >> 4 & 0xF];
  out[1] = digits[v & 0xF];
}

constexpr void put(char*& out, const char* text) {
  while (*text != '\0') *out++ = *text++;
}

constexpr name_texts make_texts() {
  name_texts t;
  for (unsigned a = 0; a < 256; ++a) put_hex(t.direct[a], a);
  for (const sfr_info& r : sfr_map) {
    if (!r.named_in_code) continue;
    // Both digits are cleared because a one-letter name would otherwise keep the second: "B" over
    // "F0" would read "B0".
    char* out = t.direct[r.address];
    *out = out[1] = '\0';
    put(out, r.name);
  }
  for (unsigned b = 0; b < 256; ++b) {
    if (b < 0x80) {
      put_hex(t.bit[b], b);
      continue;
    }
    // From 0x80 on, eight bits of the register at a multiple of 8.
    const unsigned base = b & 0xF8, n = b & 7;
    // Bit 0xD7 has base 0xD0 and n 7, giving that register's text followed by ".7".
    char* out = t.bit[b];
    put(out, t.direct[base]);
    *out++ = '.';
    *out = static_cast<char>('0' + n);
  }
  for (const sfr_info& r : sfr_map) {
    if (!r.named_in_code || (r.address & 7) != 0) continue;
    for (unsigned n = 0; n < 8; ++n) {
      if (r.bits[n] == nullptr) continue;
      char* out = t.bit[r.address + n];
      while (*out != '.') ++out;
      // No terminator is written: the name covers the single digit, and the zero-filled rest of
      // the array ends it.
      put(++out, r.bits[n]);
    }
  }
  return t;
}

constexpr name_texts kTexts = make_texts();

template <std::size_t Width>
constexpr std::array<const char*, 256> pointers(const char (&texts)[256][Width]) {
  std::array<const char*, 256> p{};
  for (std::size_t i = 0; i < 256; ++i) p[i] = texts[i];
  return p;
}

constexpr std::array<const char*, 256> kDirect = pointers(kTexts.direct);
constexpr std::array<const char*, 256> kBit = pointers(kTexts.bit);

}  // namespace

// The extern declarations in the header give these const pointers external linkage.
const char* const* const direct_names = kDirect.data();
const char* const* const bit_names = kBit.data();
