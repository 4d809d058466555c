// The accumulator arithmetic against plain integer formulas, for every
// operand pair and both carries.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace {

// Runs the add, addc and subb functions of the processor through all 256 x 256 operand pairs with
// carry 0 and 1, 393,216 cases in all. For each case the test loads A and PSW directly, calls one
// function and compares the result with reference, which works in plain int where nothing can
// overflow. The flags then follow from simple range checks.
struct Expected {
  uint8_t a;
  bool cy, ac, ov;
};

// Carry comes from the unsigned view and overflow from the signed one. For 0x7F + 0x01 the sum is
// 128: no carry, but 15 + 1 > 15 sets ac and 128 > 127 sets ov. For 0x00 - 0x01 the negative
// difference means a borrow, and a becomes 0xFF.
Expected reference(int op, int a, int v, int c) {
  const int sa = static_cast<int8_t>(a);
  const int sv = static_cast<int8_t>(v);
  if (op == 0) c = 0;  // ADD ignores the carry
  if (op == 2) {
    const int diff = a - v - c;
    const int sdiff = sa - sv - c;
    return {static_cast<uint8_t>(diff), diff < 0, (a & 15) - (v & 15) - c < 0, sdiff < -128 || sdiff > 127};
  }
  const int sum = a + v + c;
  const int ssum = sa + sv + c;
  return {static_cast<uint8_t>(sum), sum > 255, (a & 15) + (v & 15) + c > 15, ssum < -128 || ssum > 127};
}

TEST(Alu, AllPairsBothCarriesMatchReference) {
  processor p;
  p.reset();
  const char* names[] = {"add", "addc", "subb"};
  int failures = 0;
  for (int op = 0; op < 3; ++op) {
    for (int c = 0; c < 2; ++c) {
      for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
          // Other PSW bits (F0, RS1, RS0, P) must survive.
          const uint8_t psw = static_cast<uint8_t>((c ? 0x80 : 0x00) | 0x39);
          p.sfr.data[kPSW] = psw;
          p.sfr.data[kA] = static_cast<uint8_t>(a);
          p.sfr.ie_ip_written = 0x55;
          if (op == 0) p.alu_add(static_cast<uint8_t>(v));
          if (op == 1) p.alu_addc(static_cast<uint8_t>(v));
          if (op == 2) p.alu_subb(static_cast<uint8_t>(v));
          const Expected e = reference(op, a, v, c);
          const uint8_t want_psw =
              static_cast<uint8_t>(0x39 | (e.cy ? 0x80 : 0) | (e.ac ? 0x40 : 0) | (e.ov ? 0x04 : 0));
          if (p.sfr.data[kA] != e.a || p.sfr.data[kPSW] != want_psw || p.sfr.ie_ip_written != 0x00) {
            if (++failures <= 10) {
              ADD_FAILURE() << names[op] << " a=" << a << " v=" << v << " c=" << c << ": A=" << int(p.sfr.data[kA])
                            << " PSW=" << int(p.sfr.data[kPSW]) << " want A=" << int(e.a) << " PSW=" << int(want_psw);
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
