// The trace's hand-made lines and its kept instruction texts against the
// lines as printf makes them from a fresh disassembly, over random code that
// also changes under the kept texts, with and without symbols.
#include "batch/trace_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/program_symbols.h"

namespace {

std::string reference_label(chip_type& chip, const symbol_table& symbols, char* disassembly) {
  proc20051::disassemble(disassembly, chip.code.data, chip.pc);
  if (symbols.empty()) return {};
  std::string label;
  if (const symbol_entry* s = symbols.code_label_at(chip.pc)) label = s->name + ":\n";
  name_code_target(symbols, chip.code.data, chip.pc, disassembly, kDisassemblyLineSize);
  return label;
}

std::string reference_line(chip_type& chip, uint32_t clock_before, const char* disassembly) {
  char text[256];
  const uint16_t dptr = static_cast<uint16_t>(chip.read_direct(0x83) << 8 | chip.read_direct(0x82));
  std::snprintf(text, sizeof text, "%08lX %s | A=%02X B=%02X PSW=%02X SP=%02X DPTR=%04X\n",
                static_cast<unsigned long>(clock_before), disassembly, chip.read_direct(0xE0), chip.read_direct(0xF0),
                chip.read_direct(0xD0), chip.read_direct(0x81), dptr);
  return text;
}

std::string contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char block[4096];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
  return text;
}

TEST(TraceWriter, WritesWhatPrintfWouldOverChangingCode) {
  for (const bool with_symbols : {false, true}) {
    for (const bool each_line : {false, true}) {
      std::mt19937 random(with_symbols ? 7 : 3);
      proc20051 chip;
      chip.reset();
      // A small code space that the PC keeps coming back to, so that kept
      // texts are used and then changed under.
      for (unsigned a = 0; a < 0x10000; ++a) chip.code.data[a] = static_cast<uint8_t>(random());
      chip.code.data[0x0100] = 0x02;  // LJMP 0000 brings a runaway PC home
      chip.code.data[0x0101] = 0x00;
      chip.code.data[0x0102] = 0x00;
      symbol_table symbols;
      if (with_symbols) {
        for (uint16_t a = 0; a < 0x100; a += 7)
          symbols.add_symbol({"L" + std::to_string(a), a, 0, symbol_space::code, a % 2 == 0});
        symbols.finish();
      }
      std::FILE* out = std::tmpfile();
      ASSERT_NE(out, nullptr);
      std::string expected;
      {
        trace_writer writer(out, symbols, each_line);
        char disassembly[kDisassemblyLineSize];
        for (int step = 0; step < 20000; ++step) {
          if (chip.pc > 0x0100) chip.pc = static_cast<uint16_t>(random() % 0x100);
          if (random() % 50 == 0) chip.code.data[random() % 0x104] = static_cast<uint8_t>(random());
          const uint32_t clock_before = chip.software_clock;
          expected += reference_label(chip, symbols, disassembly);
          writer.before_step(chip);
          chip.step();
          writer.after_step(chip, clock_before);
          expected += reference_line(chip, clock_before, disassembly);
        }
      }
      const std::string written = contents(out);
      std::fclose(out);
      ASSERT_EQ(written.size(), expected.size()) << "symbols " << with_symbols << ", each line " << each_line;
      EXPECT_TRUE(written == expected) << "symbols " << with_symbols << ", each line " << each_line;
    }
  }
}

}  // namespace
