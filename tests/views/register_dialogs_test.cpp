// "Change Special Function Registers" and "Change Registers 20010": what
// the fields show, what OK stores, and what Cancel and odd entries leave.
#include <gtest/gtest.h>

#include <cstring>

#include "tv/program.h"
#include "dialog_fixture.h"
#include "views/reg20010_dialog.h"
#include "views/sfr_dialog.h"

namespace korvan_views_test {
namespace {

using namespace tv;

class SfrDialog : public DialogTest {
 protected:
  // Every register set to a value of its own, so a store into the wrong
  // register shows.
  void SetUp() override {
    for (int k = 0; k < kSfrDialogFields; ++k) chip.sfr.data[sfr_dialog_address(k)] = uint8_t(0x10 + k);
    std::memcpy(before, chip.sfr.data, 256);
  }
  uint8_t sfr(uint8_t a) const { return chip.sfr.data[a]; }
  // The SFR store changed only at the given addresses.
  void expectOnlyChanged(std::initializer_list<uint8_t> changed) {
    for (int a = 0; a < 256; ++a) {
      bool expected_change = false;
      for (uint8_t c : changed) expected_change |= c == a;
      if (!expected_change) {
        EXPECT_EQ(chip.sfr.data[a], before[a]) << "address " << a;
      }
    }
  }
  uint8_t before[256] = {};
};

TEST_F(SfrDialog, ShowsEveryRegisterByNameWithItsValue) {
  uint16_t result = 0;
  const auto rows = modalRows([&] { result = run_sfr_dialog(chip); });
  EXPECT_EQ(result, cmCancel);  // starved, then Esc
  ASSERT_EQ(rows.size(), 25u);
  // The desktop starts on screen row 1: screen row = dialog row + 4.
  EXPECT_NE(rows[4].find("Change Special Function Registers"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("ACC    10     TL0    1B      P0     27"), std::string::npos) << rows[5];
  EXPECT_NE(rows[11].find("IE     16     RCAP2L 21"), std::string::npos) << rows[11];
  EXPECT_NE(rows[14].find("║               TMOD   24"), std::string::npos) << rows[14];
  EXPECT_NE(rows[15].find("SCON   19     T2CON  25"), std::string::npos) << rows[15];
  EXPECT_NE(rows[16].find("SBUF   1A     T2MOD  26"), std::string::npos) << rows[16];
  EXPECT_NE(rows[10].find("OK"), std::string::npos) << rows[10];
  EXPECT_NE(rows[13].find("Cancel"), std::string::npos) << rows[13];
  EXPECT_EQ(app.helpCtx, 20);
  expectOnlyChanged({});
}

TEST_F(SfrDialog, AcceptingUnchangedStoresEveryValueAgain) {
  chip.sfr.ie_ip_written = 0x00;
  keys({kbEnter});
  EXPECT_EQ(run_sfr_dialog(chip), cmOK);
  expectOnlyChanged({});
  EXPECT_EQ(chip.sfr.ie_ip_written, 0x00);
}

TEST_F(SfrDialog, EntriesAreReadAsUpToTwoHexDigits) {
  // ACC "5", B cleared, SP "1G", PSW "g1", PCON " 7" (after a blank), IE "ff".
  text("5");
  keys({kbTab, ctrlKey('y'), kbTab});
  text("1G");
  keys({kbTab});
  text("g1");
  keys({kbTab});
  text(" 7");
  keys({kbTab, kbTab});
  text("ff");
  keys({kbEnter});
  EXPECT_EQ(run_sfr_dialog(chip), cmOK);
  EXPECT_EQ(sfr(0xE0), 0x05);
  EXPECT_EQ(sfr(0xF0), before[0xF0]);  // cleared: kept
  EXPECT_EQ(sfr(0x81), 0x01);
  EXPECT_EQ(sfr(0xD0), before[0xD0]);  // not a hex digit first: kept
  EXPECT_EQ(sfr(0x87), 0x07);
  EXPECT_EQ(sfr(0xA8), 0xFF);  // straight into the byte: no IE/IP mark
  EXPECT_EQ(chip.sfr.ie_ip_written, 0x00);
  expectOnlyChanged({0xE0, 0x81, 0x87, 0xA8});
}

TEST_F(SfrDialog, LastFieldReachesP3) {
  for (int k = 0; k < kSfrDialogFields - 1; ++k) keys({kbTab});
  text("3c\n");
  EXPECT_EQ(run_sfr_dialog(chip), cmOK);
  EXPECT_EQ(sfr(0xB0), 0x3C);
  expectOnlyChanged({0xB0});
}

TEST_F(SfrDialog, CancelChangesNothing) {
  for (bool by_esc : {true, false}) {
    text("99");
    keys({kbTab});
    text("88");
    if (by_esc) {
      keys({kbEsc});
    } else {
      keys({kbTab});  // B -> SP ... to the Cancel button
      for (int k = 2; k < kSfrDialogFields + 1; ++k) keys({kbTab});
      keys({kbEnter});
    }
    EXPECT_EQ(run_sfr_dialog(chip), cmCancel);
    expectOnlyChanged({});
  }
}

class Reg20010Dialog : public DialogTest {
 protected:
  uint8_t page(int k) { return chip.external_data.data[chip.arcnet.page_base() + k]; }
};

TEST_F(Reg20010Dialog, ShowsTheRegistersAfterReset) {
  const auto rows = modalRows([&] { run_reg20010_dialog(chip.arcnet); });
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[4].find("Change Registers 20010"), std::string::npos) << rows[4];
  const char* expected[kRegisterCount] = {"║ Status            F1", "║ Interrupt Mask    00", "║ Diag Status       00",
                                          "║ Command           FF", "║ Address Ptr high  C0", "║ Address Ptr Low   00",
                                          "║ Data              00", "║ Reserved          FF", "║ Configuration     18",
                                          "║    Tentative ID   00", "║    Node ID        00", "║    Setup          00",
                                          "║    Next ID        00", "║ Reserved          FF", "║ IRR               00"};
  for (int k = 0; k < kRegisterCount; ++k)
    EXPECT_NE(rows[size_t(5 + k)].find(expected[k]), std::string::npos) << rows[size_t(5 + k)];
  EXPECT_EQ(app.helpCtx, 20);
}

TEST_F(Reg20010Dialog, OkStoresRegistersAndThePageButNotTheRegistersBefore) {
  register_image before_regs;
  std::memcpy(before_regs, chip.arcnet.regs_before, sizeof before_regs);
  // Status "A5", Interrupt Mask "zz" (kept), Diag Status cleared (kept),
  // Command "7".
  text("a5");
  keys({kbTab});
  text("zz");
  keys({kbTab, ctrlKey('y'), kbTab});
  text("7\n");
  EXPECT_EQ(run_reg20010_dialog(chip.arcnet), cmOK);
  EXPECT_EQ(chip.arcnet.regs[kStatus], 0xA5);
  EXPECT_EQ(chip.arcnet.regs[kInterruptMask], 0x00);
  EXPECT_EQ(chip.arcnet.regs[kDiagStatus], 0x00);
  EXPECT_EQ(chip.arcnet.regs[kCommand], 0x07);
  EXPECT_EQ(page(0), 0xA5);  // the register page holds them at once
  EXPECT_EQ(0, std::memcmp(before_regs, chip.arcnet.regs_before, sizeof before_regs));
}

TEST_F(Reg20010Dialog, TheProgramsNextMovxReadSeesTheNewStatus) {
  // MOV DPTR,#0000 (the register page's Status); MOVX A,@DPTR.
  const uint8_t program[] = {0x90, 0x00, 0x00, 0xE0};
  std::memcpy(chip.code.data, program, sizeof program);
  chip.step();
  text("b1\n");
  run_reg20010_dialog(chip.arcnet);
  chip.step();
  EXPECT_EQ(chip.sfr.data[0xE0], 0xB1);
}

TEST_F(Reg20010Dialog, SettingTheResetBitIsAnEdgeForTheNextInstruction) {
  chip.arcnet.regs[kStatus] = 0x00;
  chip.arcnet.regs[kDiagStatus] = 0x00;
  // Configuration is the ninth field: 18 with bit 7 set.
  for (int k = 0; k < kConfiguration; ++k) keys({kbTab});
  text("98\n");
  run_reg20010_dialog(chip.arcnet);
  EXPECT_EQ(chip.arcnet.regs[kConfiguration], 0x98);
  chip.step();  // NOP
  EXPECT_EQ(chip.arcnet.regs[kStatus] & 0xF1, 0xF1);
  EXPECT_EQ(chip.arcnet.regs[kDiagStatus] & 0xF5, 0xF5);
}

TEST_F(Reg20010Dialog, CancelChangesNothing) {
  text("a5");
  keys({kbEsc});
  EXPECT_EQ(run_reg20010_dialog(chip.arcnet), cmCancel);
  EXPECT_EQ(chip.arcnet.regs[kStatus], 0xF1);
}

}  // namespace
}  // namespace korvan_views_test
