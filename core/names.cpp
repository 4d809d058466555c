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
  for (unsigned a = 0; a < 256; ++a) {
    const sfr_info* r = find_sfr(static_cast<uint8_t>(a));
    if (r != nullptr && r->named_in_code) {
      char* out = t.direct[a];
      put(out, r->name);
    } else {
      put_hex(t.direct[a], a);
    }
  }
  for (unsigned b = 0; b < 256; ++b) {
    if (b < 0x80) {
      put_hex(t.bit[b], b);
      continue;
    }
    // From 0x80 on, eight bits of the register at a multiple of 8.
    const unsigned base = b & 0xF8, n = b & 7;
    const sfr_info* r = find_sfr(static_cast<uint8_t>(base));
    char* out = t.bit[b];
    put(out, t.direct[base]);
    *out++ = '.';
    if (r != nullptr && r->named_in_code && r->bits[n] != nullptr) {
      put(out, r->bits[n]);
    } else {
      *out = static_cast<char>('0' + n);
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

const char* const* const direct_names = kDirect.data();
const char* const* const bit_names = kBit.data();
