// Construction, reset, the instruction cycle and the environment pair.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <set>
#include <string>

#include "core/environment_line.h"
#include "core_fixture.h"

namespace {

// Drives a processor from outside: the tests fill memories or hand over text, call reset,
// instruction_cycle or the environment functions, and compare the public fields afterwards.
// Construction and reset come first, then what one cycle does to pc, clock, pc history and the P3
// sample. The Environment fixture adds a scratch directory; text passes through parse_environment
// and apply_environment, and saved text is loaded back into a second processor. Reset zeroes code
// memory, so addresses without placed code run as NOP.
TEST(Processor, ConstructedState) {
  processor p;
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);
  EXPECT_EQ(p.log_selection, 0x00);
  EXPECT_STREQ(p.hex_file_name, "");
  EXPECT_STREQ(p.env_hex_file_name, "");
  EXPECT_STREQ(p.environment_file_name, "");
  EXPECT_STREQ(p.input_file_name, "");
  EXPECT_STREQ(p.output_file_name, "");
  for (int i = 0; i < kPointCount; ++i) {
    EXPECT_EQ(p.breakpoints[i].in_use(), 0);
    EXPECT_EQ(p.watchpoints[i].space, nullptr);
    EXPECT_EQ(p.logpoints[i].in_use(), 0);
  }
  for (uint16_t h : p.pc_history) EXPECT_EQ(h, 0);
}

TEST(Processor, ResetState) {
  processor p;
  // The stores, pc, clock and history are made non-zero first; otherwise a reset that skipped them
  // could still pass the zero checks.
  p.code.data[0x1234] = 0x12;
  p.external_data.data[0x10] = 1;
  p.internal_data.data[0x80] = 1;
  p.sfr.data[0xC8] = 1;
  p.pc = 0x55;
  p.software_clock = 99;
  p.pc_history[50] = 7;
  p.breakpoints.set(3, 0x100);
  p.log_selection = 0x21;
  std::strcpy(p.hex_file_name, "x.hex");
  p.iip.in_service = 0x02;
  p.reset();

  EXPECT_EQ(p.internal_data.low, 0x00);
  EXPECT_EQ(p.internal_data.high, 0x80);
  EXPECT_EQ(p.sfr.low, 0x80);
  EXPECT_EQ(p.sfr.high, 0xFF);
  EXPECT_EQ(p.code.high, 0xFFFF);
  EXPECT_EQ(p.external_data.high, 0xFFFF);
  for (int a = 0x80; a < 0x100; ++a) {
    uint8_t want = 0x00;
    // The four ports reset to all ones and SP to 0x07, so the first push lands at 0x08. The other
    // bytes must be zero, including 0xC8, which was set above.
    if (a == 0x80 || a == 0x90 || a == 0xA0 || a == 0xB0) want = 0xFF;
    if (a == 0x81) want = 0x07;
    EXPECT_EQ(p.sfr.data[a], want) << std::hex << a;
  }
  for (int a = 0; a < 256; ++a) EXPECT_EQ(p.internal_data.data[a], 0);
  EXPECT_EQ(p.code.data[0x1234], 0);
  EXPECT_EQ(p.external_data.data[0x10], 0);
  EXPECT_EQ(p.pc, 0);
  EXPECT_EQ(p.software_clock, 0u);
  EXPECT_EQ(p.pc_history[50], 0);
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);
  EXPECT_EQ(p.p3_before, 0xFF);
  // What reset leaves alone.
  EXPECT_TRUE(p.breakpoints[3].hit(0x100));
  EXPECT_EQ(p.log_selection, 0x21);
  EXPECT_STREQ(p.hex_file_name, "x.hex");
  // Reset does not end an interrupt in service; iip has its own reset for that.
  EXPECT_EQ(p.iip.in_service, 0x02);
}

TEST(Processor, ClockCountsCyclesOfTheExecutedInstruction) {
  processor p;
  p.reset();
  place_code(p, 0x0000, {0xA4, 0x80, 0x00, 0x40, 0x10, 0x00});  // MUL, SJMP +0, JC not taken, NOP
  // MUL takes 4 cycles, SJMP 2 and the untaken JC also 2, so the clock reads 4, 6 and 8. SJMP +0
  // lands on 0x0003, the address after its own two bytes.
  p.instruction_cycle();
  EXPECT_EQ(p.software_clock, 4u);
  p.instruction_cycle();
  EXPECT_EQ(p.software_clock, 6u);
  EXPECT_EQ(p.pc, 0x0003);
  p.instruction_cycle();
  EXPECT_EQ(p.software_clock, 8u);
  EXPECT_EQ(p.pc, 0x0005);
}

TEST(Processor, PcAndClockWrap) {
  processor p;
  p.reset();
  // Reset left zero at 0xFFFF, so this step is a one-byte, one-cycle NOP that carries pc past 16
  // bits and the clock past 32.
  p.pc = 0xFFFF;
  p.software_clock = 0xFFFFFFFF;
  p.instruction_cycle();  // NOP
  EXPECT_EQ(p.pc, 0x0000);
  EXPECT_EQ(p.software_clock, 0u);
  // An operand read past 0xFFFF wraps to 0x0000.
  p.code.data[0xFFFF] = 0x74;  // MOV A,#
  p.code.data[0x0000] = 0x3C;
  p.pc = 0xFFFF;
  p.instruction_cycle();
  EXPECT_EQ(p.read_direct(kA), 0x3C);
  EXPECT_EQ(p.pc, 0x0001);
}

TEST(Processor, HistoryHoldsTheLastHundredPcs) {
  // NOPs from 0x0000, so step n ran at address n. The longer runs cross the
  // points where the history window moves back in its buffer.
  for (int steps : {150, 3995, 3996, 3997, 10000, 70000}) {
    processor p;
    p.reset();
    for (int i = 0; i < steps; ++i) p.instruction_cycle();
    for (int i = 0; i < kPcHistorySize; ++i) {
      // After 150 steps the window holds addresses 50 to 149, oldest first. After 70000 pc itself
      // has wrapped, so entry 0 is 69900 - 65536 = 4364, which the cast reproduces.
      ASSERT_EQ(p.pc_history[i], static_cast<uint16_t>(steps - kPcHistorySize + i)) << steps << " steps, entry " << i;
    }
    // Reset must empty the history wherever the window stands in its buffer at that moment.
    p.reset();
    for (uint16_t h : p.pc_history) ASSERT_EQ(h, 0);
  }
  processor fresh;
  fresh.reset();
  fresh.pc = 0x1234;
  fresh.instruction_cycle();
  EXPECT_EQ(fresh.pc_history[99], 0x1234);
  EXPECT_EQ(fresh.pc_history[98], 0x0000);  // the cleared entries
}

TEST(Processor, AnInstructionSamplesP3BeforeItRuns) {
  processor p;
  p.reset();
  place_code(p, 0x0010, {0x75, kP3, 0x0F});  // MOV P3,#0F
  p.pc = 0x0010;
  p.instruction_cycle();
  EXPECT_EQ(p.pc, 0x0013);
  EXPECT_EQ(p.p3_before, 0xFF);
  EXPECT_EQ(p.read_direct(kP3), 0x0F);
  // The second run samples the 0x0F that the first one wrote; the first sample was 0xFF because it
  // was taken before the write.
  p.pc = 0x0010;
  p.instruction_cycle();
  EXPECT_EQ(p.p3_before, 0x0F);
}

TEST(Processor, BankChangeTakesEffectOnTheNextInstruction) {
  processor p;
  p.reset();
  place_code(p, 0x0000, {0x75, kPSW, 0x18, 0x78, 0x05});  // MOV PSW,#18; MOV R0,#5
  // PSW 0x18 selects bank 3, whose R0 lives at 3 * 8 = 0x18. Only the second instruction may write
  // there, and R0 of bank 0 must stay zero.
  p.instruction_cycle();
  EXPECT_EQ(p.internal_data.data[0x18], 0x00);
  p.instruction_cycle();
  EXPECT_EQ(p.internal_data.data[0x18], 0x05);
  EXPECT_EQ(p.internal_data.data[0x00], 0x00);
}

TEST(Processor, OpcodeTableFacts) {
  // Exactly the jumps, calls, returns and branches of the instruction set,
  // as the mnemonics name them.
  const std::set<std::string> transfer_mnemonics = {"ajmp", "ljmp", "sjmp", "jmp",  "acall", "lcall",
                                                    "ret",  "reti", "jc",   "jnc",  "jb",    "jnb",
                                                    "jbc",  "jz",   "jnz",  "cjne", "djnz"};
  int transfers = 0;
  for (std::size_t op = 0; op < 256; ++op) {
    const std::string text = instruction_info[op].text;
    const bool transfer = transfer_mnemonics.count(text.substr(0, text.find(' '))) != 0;
    EXPECT_EQ(is_control_transfer[op], transfer) << std::hex << op << " " << text;
    transfers += is_control_transfer[op] ? 1 : 0;
  }
  // By opcode: ajmp and acall 8 each, cjne 12, djnz 9 and the 13 other mnemonics once each, so 8 +
  // 8 + 12 + 9 + 13 = 50.
  EXPECT_EQ(transfers, 50);
  EXPECT_EQ(instruction_info[0xA5].length, 1);
  EXPECT_EQ(instruction_info[0xA5].cycles, 1);
  EXPECT_STREQ(instruction_info[0xA5].text, "res   ");
  EXPECT_EQ(instruction_info[0x84].cycles, 4);
  EXPECT_EQ(instruction_info[0xA3].cycles, 2);
  EXPECT_EQ(instruction_info[0x05].cycles, 1);
}

// --- Environment pair.

class Environment : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("korvan_env_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    p.reset();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    // Binary mode keeps line ends as given. The unnamed stream dies with this statement, so the
    // file is closed before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // What the engine's load does with the file's text, without the files it names.
  static void load(processor& to, const std::string& text) {
    std::string error;
    const std::optional<environment_text> parsed = parse_environment(text, error);
    // A fatal assertion leaves only this function, so on unreadable text apply_environment is
    // skipped and the calling test runs on.
    ASSERT_TRUE(parsed.has_value()) << error;
    to.apply_environment(*parsed);
  }
  std::filesystem::path dir;
  processor p;
};

// Builds 52 lines: three names, 16 breakpoints, 16 watchpoints, 16 logpoints and the log
// selection. A record is known only by its position, so each block must keep exactly 16 lines,
// unreadable ones included; one too few would shift the records after it.
std::string full_file() {
  std::string text = "prog.hex\nin.inp\nout.out\n";
  text += "0100 FF\nnot_in_use\ngarbage\n";
  for (int i = 3; i < 16; ++i) text += "0000 00\n";
  text += "0030 FF\n";  // watchpoint 0: internal 0x30
  for (int i = 1; i < 4; ++i) text += "0000 00\n";
  text += "0090 FF\n";  // watchpoint 4: P1
  for (int i = 5; i < 16; ++i) text += "not_in_use\n";
  for (int i = 0; i < 12; ++i) text += "0000 00\n";
  text += "1234 01\n";  // logpoint 12: code
  for (int i = 13; i < 16; ++i) text += "0000 00\n";
  text += "2B";
  return text;
}

TEST_F(Environment, LoadReadsNamesPointsAndSelection) {
  // Records 1 and 2 get lines without an address, so these earlier settings must be gone after the
  // load.
  p.breakpoints.set(1, 0x4444);
  p.breakpoints.set(2, 0x5555);
  p.internal_data.data[0x30] = 0x77;
  load(p, full_file());
  EXPECT_STREQ(p.env_hex_file_name, "prog.hex");
  EXPECT_STREQ(p.input_file_name, "in.inp");
  EXPECT_STREQ(p.output_file_name, "out.out");
  EXPECT_STREQ(p.hex_file_name, "");
  EXPECT_TRUE(p.breakpoints[0].hit(0x0100));
  EXPECT_EQ(p.breakpoints[1].in_use(), 0);
  EXPECT_EQ(p.breakpoints[1].address, 0);
  EXPECT_EQ(p.breakpoints[2].in_use(), 0);
  EXPECT_EQ(p.breakpoints[2].address, 0);
  // A line names no space; the index gives it, four records to each: internal, sfr, external,
  // code. Record 9 gets its space although its line is not in use.
  EXPECT_EQ(p.watchpoints[0].space, &p.internal_data);
  EXPECT_EQ(p.watchpoints[0].address, 0x30);
  EXPECT_EQ(p.watchpoints[0].in_use(), 0xFF);
  EXPECT_EQ(p.watchpoints[0].previous, 0x77);  // resynced
  EXPECT_EQ(p.watchpoints[0].current, 0x00);
  EXPECT_EQ(p.watchpoints[4].space, &p.sfr);
  EXPECT_EQ(p.watchpoints[4].previous, 0xFF);
  EXPECT_EQ(p.watchpoints[9].space, &p.external_data);
  EXPECT_EQ(p.logpoints[12].space, &p.code);
  EXPECT_EQ(p.logpoints[12].address, 0x1234);
  EXPECT_EQ(p.logpoints[12].in_use(), 0x01);
  // The tables' summaries follow the loaded lines, so the stop checks see
  // exactly these records.
  EXPECT_EQ(p.breakpoints.in_use_mask(), 0x0001);
  EXPECT_EQ(p.watchpoints.in_use_mask(), 0x0011);
  EXPECT_EQ(p.logpoints.in_use_mask(), 0x1000);
  EXPECT_EQ(p.log_selection, 0x2B);
}

TEST_F(Environment, ShortFileChangesOnlyWhatItReaches) {
  std::strcpy(p.input_file_name, "keep.inp");
  p.breakpoints.set(0, 0x1111);
  p.log_selection = 0x05;
  // The text ends after the first name, so the later fields keep their earlier values instead of
  // falling back to defaults.
  load(p, "only.hex\n");
  EXPECT_STREQ(p.env_hex_file_name, "only.hex");
  EXPECT_STREQ(p.input_file_name, "keep.inp");
  EXPECT_TRUE(p.breakpoints[0].hit(0x1111));
  EXPECT_EQ(p.log_selection, 0x05);
}

TEST_F(Environment, MissingFileChangesNothing) {
  std::string text;
  std::string error;
  EXPECT_FALSE(read_environment_file((dir / "none.env").string().c_str(), text, error));
  // The save must give up without creating the missing parent directories.
  p.save_environment((dir / "no" / "such" / "dir.env").string().c_str());
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(Environment, LastLineWithoutLineEndKeepsItsCharacters) {
  // A reader that always cut the last character as a line end would store abc.he here. With CR LF
  // endings both characters have to go.
  load(p, "abc.hex");
  EXPECT_STREQ(p.env_hex_file_name, "abc.hex");
  load(p, "dos.hex\r\nx.inp\r\n");
  EXPECT_STREQ(p.env_hex_file_name, "dos.hex");
  EXPECT_STREQ(p.input_file_name, "x.inp");
}

TEST_F(Environment, PointLineWithOnlyAnAddressKeepsItNotInUse) {
  // The application's reader does the same (its own test).
  std::string text = "\n\n\n12AB\n";
  for (int i = 1; i < 16; ++i) text += "0000 00\n";
  text += " 0090\n";
  // Both records start in use, so the load has to take the new address and also switch them off.
  // The blank before 0090 does not disturb the reading.
  p.breakpoints.set(0, 0x4444);
  p.watchpoints.arm(0, &p.internal_data, 0x20);
  load(p, text);
  EXPECT_EQ(p.breakpoints[0].address, 0x12AB);
  EXPECT_EQ(p.breakpoints[0].in_use(), 0);
  EXPECT_EQ(p.watchpoints[0].address, 0x0090);
  EXPECT_EQ(p.watchpoints[0].in_use(), 0);
}

TEST_F(Environment, AFileFarTooLargeIsRefused) {
  std::string text;
  std::string error;
  EXPECT_FALSE(read_environment_file(write("big.env", "big.hex\n" + std::string(70 * 1024, ';')).c_str(), text, error));
}

TEST_F(Environment, SaveWritesTheFormatAndLoadsBack) {
  std::strcpy(p.env_hex_file_name, "prog.hex");
  // Saving takes these two names from the event manager, while loading puts them in
  // input_file_name and output_file_name.
  std::strcpy(p.event_manager.input_event_file, "in.inp");
  std::strcpy(p.event_manager.output_event_file, "out.out");
  p.breakpoints.set(0, 0x0100);
  // The slot must suit the space, because the file stores only the address and the in-use byte: 5
  // / 4 = 1 is sfr, 15 / 4 = 3 is code.
  p.watchpoints.arm(5, &p.sfr, 0x90);
  p.logpoints.arm(15, &p.code, 0xABCD);
  p.log_selection = 0x3F;
  const std::string path = (dir / "saved.env").string();
  p.save_environment(path.c_str());

  std::string want = "prog.hex\nin.inp\nout.out\n0100 FF\n";
  for (int i = 1; i < 16; ++i) want += "0000 00\n";
  for (int i = 0; i < 16; ++i) want += i == 5 ? "0090 FF\n" : "0000 00\n";
  for (int i = 0; i < 16; ++i) want += i == 15 ? "ABCD FF\n" : "0000 00\n";
  want += "3F";
  EXPECT_EQ(read(path), want);

  processor q;
  q.reset();
  load(q, read(path));
  EXPECT_STREQ(q.env_hex_file_name, "prog.hex");
  EXPECT_STREQ(q.input_file_name, "in.inp");
  EXPECT_TRUE(q.breakpoints[0].hit(0x0100));
  EXPECT_EQ(q.watchpoints[5].address, 0x90);
  EXPECT_EQ(q.logpoints[15].address, 0xABCD);
  EXPECT_EQ(q.log_selection, 0x3F);
}

}  // namespace
