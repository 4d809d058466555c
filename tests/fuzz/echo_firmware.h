// The echo firmware of examples/echo.hex (it sends a greeting, then every
// line typed back after Enter), with timer 1 reloading every cycle, so a
// byte takes a hundred steps and a fuzz input stays fast.
#pragma once

#include <cstdlib>
#include <cstring>

#include "chip/proc20051.h"
#include "tests/fuzz/memory_file.h"

namespace korvan_fuzz {

inline void load_fast_echo(proc20051& chip) {
  static const char kHex[] =
      ":03000000020030CB\n:01001B0032B2\n:10003000758170758920758DE8758BE8759850D23B\n"
      ":100040008E75A88890009B12009078307A0012007C\n:100050007CB40D147830EA6008E6120084081A8037\n"
      ":10006000F5740A12008480E2B40807EA60E0181A06\n:1000700080DCBA400280D7F6080A80D23098FDE5CD\n"
      ":1000800099C29822B5990122F5993099FDC2992219\n:10009000E4936006120084A380F6226563686F3AD9\n"
      ":1000A00020747970652061206C696E652C20456E26\n:1000B0007465722073656E64732069742062616375\n"
      ":0300C0006B0A00C8\n:00000001FF\n";
  static memory_file file;
  const std::string& path = file.hold(reinterpret_cast<const uint8_t*>(kHex), sizeof kHex - 1);
  chip.load_hex(path.c_str(), chip.code.data, chip.code.low, chip.code.high);
  // MOV TH1,#E8 and MOV TL1,#E8 at 0036 and 0039: reload with FF.
  if (chip.code.data[0x36] != 0x75 || chip.code.data[0x39] != 0x75) std::abort();
  chip.code.data[0x38] = 0xFF;
  chip.code.data[0x3B] = 0xFF;
}

}  // namespace korvan_fuzz
