// Small programs run once as the chip and once with one standard-8032
// option, each ending in a state that tells the two apart; and the hint that
// firmware reached internal RAM past 0x80.
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/indirect_alias_hint.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Every program starts at 0100 behind LJMP 0100 at the reset vector; timer
// 0's vector holds RETI, 0180 the byte the MOVC case reads.
constexpr uint16_t kStart = 0x0100;

struct probe {
  std::string what;
  std::function<uint32_t(proc20051&)> read;
  uint32_t as_chip;
  uint32_t with_option;
};

probe direct(const char* what, uint8_t a, uint32_t as_chip, uint32_t with_option) {
  return {what, [a](proc20051& c) { return uint32_t{c.read_direct(a)}; }, as_chip, with_option};
}
// The internal data store's own byte, whatever the space's bounds.
probe stored(uint8_t a, uint32_t as_chip, uint32_t with_option) {
  return {"internal byte " + std::to_string(a), [a](proc20051& c) { return uint32_t{c.internal_data.data[a]}; },
          as_chip, with_option};
}
probe xram(uint16_t a, uint32_t as_chip, uint32_t with_option) {
  return {"external byte " + std::to_string(a), [a](proc20051& c) { return uint32_t{c.external_data.data[a]}; },
          as_chip, with_option};
}
probe pc(uint32_t as_chip, uint32_t with_option) {
  return {"pc", [](proc20051& c) { return uint32_t{c.pc}; }, as_chip, with_option};
}
probe clock(uint32_t as_chip, uint32_t with_option) {
  return {"software clock", [](proc20051& c) { return c.software_clock; }, as_chip, with_option};
}

chip_profile iram_256() { return {0xFF, true, false}; }
chip_profile dptr_ports_off() { return {0x80, false, false}; }
chip_profile interrupt_entry_2() { return {0x80, true, true}; }

struct program_case {
  const char* name;
  chip_profile option;
  std::vector<uint8_t> code;  // at kStart
  int steps;  // at most; a stack stop ends the run earlier
  bool stop_at_stack_overflow;
  std::vector<probe> expect;
};

const program_case kCases[] = {
    {"@R0 at 90",
     iram_256(),
     {0x78, 0x90,  // mov r0,#90h
      0x74, 0x5A,  // mov a,#5Ah
      0xF6,  // mov @r0,a       (the chip: into R0)
      0x78, 0x90,  // mov r0,#90h
      0xE6,  // mov a,@r0
      0x80, 0xFE},  // sjmp $
     6,
     false,
     {direct("A", 0xE0, 0x90, 0x5A), stored(0x90, 0x00, 0x5A), direct("R0", 0x00, 0x90, 0x90), pc(0x0108, 0x0108)}},
    {"@R0 at FF",
     iram_256(),
     {0x78, 0xFF, 0x74, 0x5A, 0xF6, 0x78, 0xFF, 0xE6, 0x80, 0xFE},
     6,
     false,
     {direct("A", 0xE0, 0xFF, 0x5A), stored(0xFF, 0x00, 0x5A)}},
    {"PUSH and POP with SP at F0",
     iram_256(),
     {0x75, 0x81, 0xF0,  // mov sp,#0F0h
      0x74, 0x33,  // mov a,#33h
      0x75, 0xF0, 0x44,  // mov b,#44h
      0xC0, 0xE0,  // push acc
      0xC0, 0xF0,  // push b
      0xD0, 0xE0,  // pop acc
      0xD0, 0xF0,  // pop b        (the chip: both on 00)
      0x80, 0xFE},  // sjmp $
     9,
     false,
     {direct("A", 0xE0, 0x44, 0x44), direct("B", 0xF0, 0x44, 0x33), direct("SP", 0x81, 0xF0, 0xF0),
      stored(0x00, 0x44, 0x00), stored(0xF1, 0x00, 0x33)}},
    {"LCALL and RET with SP at F0",
     iram_256(),
     {0x75, 0x81, 0xF0,  // mov sp,#0F0h
      0x12, 0x01, 0x0A,  // lcall sub     (the chip: both bytes on 00, the high one last)
      0x7F, 0x01,  // mov r7,#1
      0x80, 0xFE,  // sjmp $
      0x22},  // sub: ret      (the chip: to 0101, inside the first instruction)
     4,
     false,
     {pc(0x0101, 0x0106), direct("SP", 0x81, 0xF0, 0xF0), stored(0x00, 0x01, 0x00), stored(0xF1, 0x00, 0x06),
      stored(0xF2, 0x00, 0x01)}},
    {"stack-overflow stop",
     iram_256(),
     {0x75, 0x81, 0x7E,  // mov sp,#7Eh
      0xC0, 0xE0,  // loop: push acc
      0x80, 0xFC},  // sjmp loop
     1000,
     true,
     {direct("SP", 0x81, 0x80, 0xFF), pc(0x0105, 0x0105)}},
    {"MOVC and MOVX @DPTR",
     dptr_ports_off(),
     {0x90, 0x01, 0x80,  // mov dptr,#0180h
      0xE4,  // clr a
      0x93,  // movc a,@a+dptr
      0xAF, 0xA0,  // mov r7,p2
      0xAE, 0x90,  // mov r6,p1
      0x90, 0x12, 0x34,  // mov dptr,#1234h
      0xF0,  // movx @dptr,a
      0xAD, 0xA0,  // mov r5,p2
      0xAC, 0x90,  // mov r4,p1
      0x90, 0x56, 0x78,  // mov dptr,#5678h
      0xE0,  // movx a,@dptr
      0x80, 0xFE},  // sjmp $
     13,
     false,
     {direct("R7", 0x07, 0x01, 0xFF), direct("R6", 0x06, 0x80, 0xFF), xram(0x1234, 0x5C, 0x5C),
      direct("R5", 0x05, 0x12, 0xFF), direct("R4", 0x04, 0x34, 0xFF), direct("P2", 0xA0, 0x56, 0xFF),
      direct("P1", 0x90, 0x78, 0xFF), direct("A", 0xE0, 0x00, 0x00)}},
    {"interrupt entry",
     interrupt_entry_2(),
     {0x75, 0x89, 0x10,  // mov tmod,#10h   timer 1 counts cycles
      0xD2, 0x8E,  // setb tr1
      0x75, 0xA8, 0x82,  // mov ie,#82h
      0xD2, 0x8D,  // setb tf0        timer 0's entry follows in this step
      0x80, 0xFE},  // sjmp $          after the handler's RETI
     6,
     false,
     // LJMP 2, MOV 2, SETB 1, MOV 2, SETB 1, (entry 2), RETI 2; timer 1
     // counts from its SETB on.
     {clock(10, 12), direct("TL1", 0x8B, 6, 8), pc(0x010A, 0x010A), direct("SP", 0x81, 0x07, 0x07)}},
};

void PrintTo(const program_case& c, std::ostream* os) { *os << c.name; }

class Standard8032Programs : public EngineTest, public ::testing::WithParamInterface<program_case> {
 protected:
  void run(const program_case& c, const chip_profile& profile) {
    chip.profile = profile;
    chip.reset();
    code(0x0000, {0x02, 0x01, 0x00});  // ljmp 0100h
    code(0x000B, {0x32});  // reti
    code(0x0180, {0x5C});
    uint16_t at = kStart;
    for (uint8_t b : c.code) chip.code.data[at++] = b;
    app.stop_at_stack_overflow = c.stop_at_stack_overflow;
    app.forget();
    app.run_state = running;
    app.run_slice(static_cast<uint64_t>(c.steps));  // a stop ends it earlier
  }
};

TEST_P(Standard8032Programs, EndStateAsTheChipAndWithTheOption) {
  const program_case& c = GetParam();
  for (const bool with_option : {false, true}) {
    SCOPED_TRACE(with_option ? "with the option" : "as the chip");
    run(c, with_option ? c.option : chip_profile{});
    for (const probe& p : c.expect) EXPECT_EQ(p.read(chip), with_option ? p.with_option : p.as_chip) << p.what;
    if (c.stop_at_stack_overflow) {
      EXPECT_EQ(app.run_state, stopped);
      EXPECT_EQ(app.run_state_text, "STACK !!");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Standard8032Programs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<program_case>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p != '\0'; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// --- The hint ---

class AliasHint : public EngineTest {
 protected:
  std::vector<std::string> told;
  void start(const chip_profile& profile, std::initializer_list<uint8_t> program) {
    chip.profile = profile;
    chip.reset();
    told.clear();
    code(0x0000, program);
    hint_ = std::make_unique<indirect_alias_hint>(chip, [this](const std::string& t) { told.push_back(t); });
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) chip.step();
  }

 private:
  std::unique_ptr<indirect_alias_hint> hint_;
};

// The clearing loop of SDCC's start-up, from FF down through @R0.
constexpr std::initializer_list<uint8_t> kClearLoop = {
    0xE4,  // 0000 clr a
    0x78, 0xFF,  // 0001 mov r0,#0FFh
    0xF6,  // 0003 mov @r0,a
    0xD8, 0xFD,  // 0004 djnz r0,0003
    0x80, 0xFE,  // 0006 sjmp $
};

TEST_F(AliasHint, ToldOnceAtTheFirstFoldWithItsAddressAndPc) {
  start(chip_profile{}, kClearLoop);
  steps(2000);  // the loop never ends on the chip: R0 is cleared each round
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0],
            "korvan: notice: indirect access to internal address FF at PC 0003 lands on 0x00 (the chip has internal "
            "RAM 0x00-0x80); --iram=256 or --standard-8032 simulates a standard 8032");
  EXPECT_EQ(chip.pc, 0x0003);  // still looping
  EXPECT_EQ(chip.read_direct(0x00), 0xFF);
}

TEST_F(AliasHint, NeverWithTheStandardSizeOrBelow81) {
  start(iram_256(), kClearLoop);
  steps(2000);
  EXPECT_EQ(chip.pc, 0x0006);  // the loop ended
  EXPECT_TRUE(told.empty());

  // As the chip: @R0 and @R1 at 80, and the stack up to 80.
  start(chip_profile{}, {0x78, 0x80,  // mov r0,#80h
                         0xF6,  // mov @r0,a
                         0x79, 0x80,  // mov r1,#80h
                         0xE7,  // mov a,@r1
                         0x75, 0x81, 0x7E,  // mov sp,#7Eh
                         0x12, 0x00, 0x10,  // lcall 0010h      the return address at 7F and 80
                         0x80, 0xFE});  // sjmp $
  code(0x0010, {0x22});  // ret
  steps(20);
  EXPECT_EQ(chip.pc, 0x000C);
  EXPECT_TRUE(told.empty());
}

TEST_F(AliasHint, NamesTheFirstFoldOfAPushAndAnInterruptEntry) {
  // PUSH with SP at 80: the byte goes to 81.
  start(chip_profile{}, {0x75, 0x81, 0x80, 0xC0, 0xE0, 0x80, 0xFE});  // mov sp,#80h ; push acc ; sjmp $
  steps(3);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("internal address 81 at PC 0003 "), std::string::npos) << told[0];

  // An interrupt entry pushes after loading the vector.
  start(chip_profile{}, {0x75, 0x81, 0xA0, 0x75, 0xA8, 0x82, 0xD2, 0x8D, 0x80, 0xFE});
  code(0x000B, {0x32});
  steps(3);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("internal address A1 at PC 000B "), std::string::npos) << told[0];
}

}  // namespace
