// Words to addresses, and the targets of jumps and calls, on a small table.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/program_symbols.h"

namespace {

symbol_table small_table() {
  symbol_table t;
  t.add_symbol({"add", 0x0200, 0x10, symbol_space::code, true});  // a name that is also hex
  t.add_symbol({"loop", 0x0300, 0, symbol_space::code, false});
  t.add_symbol({"count", 0x30, 1, symbol_space::idata, false});
  t.add_line(*t.add_file("main.c", ""), 12, 0x0304);
  t.finish();
  return t;
}

TEST(ProgramSymbols, WordsResolveSymbolFirstThenHex) {
  const symbol_table t = small_table();
  struct word_case {
    const char* word;
    bool forced;
    std::optional<uint16_t> hex;
    std::optional<uint16_t> expected;
  };
  const word_case cases[] = {
      {"add", false, 0x0ADD, 0x0200},  // both: the symbol
      {"0xADD", true, 0x0ADD, 0x0ADD},  // 0x: always the address
      {"loop", false, std::nullopt, 0x0300},
      {"main.c:12", false, std::nullopt, 0x0304},
      {"main.c:11", false, std::nullopt, 0x0304},  // the next line with code
      {"main.c:13", false, std::nullopt, std::nullopt},
      {"count", false, std::nullopt, std::nullopt},  // data, not code
      {"1F", false, 0x001F, 0x001F},
      {"nosuch", false, std::nullopt, std::nullopt},
  };
  for (const word_case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string error;
    EXPECT_EQ(resolve_code_word(t, c.word, c.forced, c.hex, error), c.expected);
    EXPECT_EQ(error.empty(), c.expected.has_value());
  }
}

TEST(ProgramSymbols, FileLineTakesTheExactPathAndNamesEveryFileASuffixFits) {
  symbol_table t;
  t.add_line(*t.add_file("src/main.c", ""), 7, 0x0100);
  t.add_line(*t.add_file("main.c", ""), 7, 0x0200);
  t.add_line(*t.add_file("lib/util.c", ""), 3, 0x0300);
  t.add_line(*t.add_file("src/util.c", ""), 3, 0x0400);
  t.finish();
  std::string error;
  EXPECT_EQ(resolve_code_word(t, "main.c:7", false, std::nullopt, error), 0x0200) << error;
  EXPECT_EQ(resolve_code_word(t, "src/main.c:7", false, std::nullopt, error), 0x0100) << error;
  EXPECT_EQ(resolve_code_word(t, "util.c:3", false, std::nullopt, error), std::nullopt);
  EXPECT_EQ(error, "'util.c' names several files: lib/util.c src/util.c");
}

TEST(ProgramSymbols, TargetsOfJumpsAndCalls) {
  uint8_t code[65536] = {};
  auto at = [&](uint16_t a, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) code[a++] = b;
  };
  at(0x0100, {0x12, 0x02, 0x00});  // lcall 0200
  at(0x0110, {0x80, 0xFE});  // sjmp to itself
  at(0x0120, {0xB4, 0x05, 0x10});  // cjne A,#05,+16
  at(0x0130, {0xD8, 0xFC});  // djnz R0,-4
  at(0x07FE, {0x51, 0x00});  // acall in the next 2 KiB page: 0A00
  at(0x0140, {0xE4});  // clr A: no target
  EXPECT_EQ(code_target(code, 0x0100), 0x0200);
  EXPECT_EQ(code_target(code, 0x0110), 0x0110);
  EXPECT_EQ(code_target(code, 0x0120), 0x0133);
  EXPECT_EQ(code_target(code, 0x0130), 0x012E);
  EXPECT_EQ(code_target(code, 0x07FE), 0x0A00);
  EXPECT_EQ(code_target(code, 0x0140), std::nullopt);

  const symbol_table t = small_table();
  char line[64] = "lcall 0200";
  name_code_target(t, code, 0x0100, line, sizeof line);
  EXPECT_STREQ(line, "lcall 0200 <add>");
  std::strcpy(line, "sjmp  0110");
  name_code_target(t, code, 0x0110, line, sizeof line);  // no label below 0110
  EXPECT_STREQ(line, "sjmp  0110");
  EXPECT_EQ(code_name(t, 0x020F), "add+F");
  EXPECT_EQ(code_name(t, 0x0210), "");  // past add's end
  EXPECT_EQ(code_name(t, 0x0310), "loop+10");
  EXPECT_EQ(code_name(t, 0x03FF), "loop+FF");  // a label of unknown extent reaches 256 bytes
  EXPECT_EQ(code_name(t, 0x0400), "");
  char small[12] = "lcall 0200";
  name_code_target(t, code, 0x0100, small, sizeof small);  // cut, never past the line
  EXPECT_EQ(std::strlen(small), 11u);
}

}  // namespace

#include "tests/engine/engine_fixture.h"

namespace {

// The interactive source-line step: a run state of its own that ends on the
// first address of another line; without lines it only says so.
TEST_F(EngineTest, SourceLineStepRunsToTheNextLine) {
  app.command_step_line(true);
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.calls, std::vector<std::string>{"warning:No source lines are loaded"});

  // 0000 nop; 0001 nop; 0002 sjmp 0002. Lines: 1 at 0000, 2 at 0002.
  chip.code.data[2] = 0x80;
  chip.code.data[3] = 0xFE;
  const uint16_t f = *app.symbols.table.add_file("t.c", "");
  app.symbols.table.add_line(f, 1, 0x0000);
  app.symbols.table.add_line(f, 2, 0x0002);
  app.symbols.table.finish();
  app.forget();
  app.command_step_line(false);
  EXPECT_EQ(app.run_state, stepping_line);
  app.run_idle();
  EXPECT_EQ(app.run_state, stepping_line);  // 0001: still line 1
  app.run_idle();
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(chip.pc, 0x0002);
  EXPECT_EQ(app.run_state_text, "READY");
}

}  // namespace
