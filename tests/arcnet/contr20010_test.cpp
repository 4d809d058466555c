// The local ARCNET controller as the program sees it through external data
// memory: the register page, MOVX captures, commands, the data register and
// the interrupt line.
#include "arcnet/contr20010.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/arcnet/test_support.h"

namespace {

constexpr uint8_t kNop = 0x00;
constexpr uint8_t kMovxReadDptr = 0xE0;
constexpr uint8_t kMovxWriteDptr = 0xF0;
constexpr uint8_t kMovxWriteR0 = 0xF2;
constexpr uint8_t kMovxWriteR1 = 0xF3;
constexpr uint8_t kMovxReadR1 = 0xE3;

struct Controller : testing::Test {
  chip_spaces chip;
  contr20010 arc{chip.xdata, chip.sfr, chip.idata};

  Controller() { arc.reset(); }

  uint8_t& xdata(uint16_t a) { return chip.xdata.byte_at(a); }
  uint8_t& reg_page(uint16_t offset) { return xdata(static_cast<uint16_t>(arc.page_base() + offset)); }
  // The line is active low: false means the controller requests an interrupt.
  bool int0() { return chip.sfr.byte_at(0xB0) & 0x04; }

  void set_dptr(uint16_t a) {
    chip.sfr.byte_at(0x83) = static_cast<uint8_t>(a >> 8);
    chip.sfr.byte_at(0x82) = static_cast<uint8_t>(a);
  }
  // What MOVX @DPTR,A does, then the controller's update.
  void write(uint16_t a, uint8_t v) {
    // The update works out the address from DPTR and takes mask and command values from the
    // accumulator, so both must be in place before it runs.
    chip.sfr.byte_at(0xE0) = v;
    set_dptr(a);
    xdata(a) = v;
    arc.after_instruction(kMovxWriteDptr);
  }
  void write_reg(uint16_t offset, uint8_t v) { write(static_cast<uint16_t>(arc.page_base() + offset), v); }
  // What MOVX A,@DPTR does, then the controller's update.
  uint8_t read_reg(uint16_t offset) {
    uint16_t a = static_cast<uint16_t>(arc.page_base() + offset);
    set_dptr(a);
    // Taken before the update, which may put another byte at this address; the result is what the
    // program itself would see.
    uint8_t v = xdata(a);
    chip.sfr.byte_at(0xE0) = v;
    arc.after_instruction(kMovxReadDptr);
    return v;
  }
  void step() { arc.after_instruction(kNop); }
};

TEST_F(Controller, ResetPutsTheRegistersAtPageZero) {
  // Ten of the fifteen registers show. Interrupt Mask and Command are missing because offsets 0
  // and 1 read as Status and Diag Status, and so are three of the four ID registers, since 0x18 at
  // offset 6 selects Tentative ID for offset 7.
  const uint8_t page[10] = {0xF1, 0x00, 0xC0, 0x00, 0x00, 0xFF, 0x18, 0x00, 0xFF, 0x00};
  EXPECT_EQ(std::memcmp(&xdata(0), page, sizeof page), 0);
  EXPECT_EQ(std::memcmp(arc.regs, kRegisterResetValues, sizeof arc.regs), 0);
  EXPECT_EQ(std::memcmp(arc.regs_before, kRegisterResetValues, sizeof arc.regs), 0);
  EXPECT_EQ(read_reg(0), 0xF1);
  EXPECT_EQ(read_reg(4), 0x00);
  EXPECT_EQ(arc.page_memory.low, 0);
  EXPECT_EQ(arc.page_memory.high, 0x3FF);
}

TEST_F(Controller, ResetClearsPacketMemoryAndRegisters) {
  arc.page_memory.byte_at(0x123) = 0x77;
  arc.regs[kSetup] = 0x42;
  arc.reset();
  EXPECT_EQ(arc.page_memory.byte_at(0x123), 0x00);
  EXPECT_EQ(arc.regs[kSetup], 0x00);
}

TEST_F(Controller, PageChangeMovesTheRegistersInTheSameStep) {
  write(0xFFFF, 0x80);
  EXPECT_EQ(arc.page_base(), 0x8000);
  EXPECT_EQ(xdata(0x8000), 0xF1);
  EXPECT_EQ(xdata(0x8002), 0xC0);
  EXPECT_EQ(xdata(0x8006), 0x18);
  EXPECT_EQ(xdata(0x8008), 0xFF);
  // The old page keeps its copy and is no longer updated.
  arc.regs[kStatus] = 0x55;
  // Status is not loaded from the page, so the value put straight into regs survives this update
  // and is stored at the current page only.
  step();
  EXPECT_EQ(xdata(0x8000), 0x55);
  EXPECT_EQ(xdata(0x0000), 0xF1);
  // Register writes now go to the new page; the old one is plain memory.
  write(0x0003, 0x99);
  EXPECT_EQ(arc.regs[kAddressPtrLow], 0x00);
  write_reg(3, 0x99);
  EXPECT_EQ(arc.regs[kAddressPtrLow], 0x99);
}

TEST_F(Controller, InterruptMaskAndCommandAreCapturedFromMovxWrites) {
  write_reg(0, 0x84);
  EXPECT_EQ(arc.regs[kInterruptMask], 0x84);
  EXPECT_EQ(read_reg(0), 0xF1) << "offset 0 reads Status";
  EXPECT_EQ(arc.regs[kInterruptMask], 0x84) << "a read does not change the mask";
  // A plain store there (no MOVX write in this step) is not captured.
  reg_page(0) = 0x00;
  step();
  EXPECT_EQ(arc.regs[kInterruptMask], 0x84);
  EXPECT_EQ(reg_page(0), 0xF1);
}

TEST_F(Controller, MovxThroughR0AndR1UsesP2AndTheSelectedBank) {
  write(0xFFFF, 0x12);
  chip.sfr.byte_at(0xA0) = 0x12;  // P2: page high byte
  chip.sfr.byte_at(0xD0) = 0x08;  // PSW: bank 1
  chip.idata.byte_at(0x08) = 0x00;  // R0 of bank 1: Interrupt Mask
  chip.idata.byte_at(0x00) = 0x01;  // R0 of bank 0 would be Command
  // Nothing is stored in external data here, so a captured 0x08 can only come from the
  // accumulator. With bank 0 the address would be 0x1201, and the mask would stay 0x00.
  chip.sfr.byte_at(0xE0) = 0x08;
  arc.after_instruction(kMovxWriteR0);
  EXPECT_EQ(arc.regs[kInterruptMask], 0x08);
  EXPECT_EQ(arc.regs[kCommand], 0xFF);

  chip.sfr.byte_at(0xD0) = 0x18;  // bank 3
  chip.idata.byte_at(0x19) = 0x01;  // R1 of bank 3: Command
  chip.sfr.byte_at(0xE0) = 0x00;
  arc.regs[kStatus] = 0xF0;
  arc.after_instruction(kMovxWriteR1);
  EXPECT_EQ(arc.regs[kStatus], 0xF1) << "command 0x00 ran";
  EXPECT_EQ(arc.regs[kCommand], 0xFF);

  // A read through @R1 of the data register in read mode advances the pointer.
  write_reg(2, 0xC0);
  // P2 and the bank still stand at 0x12 and 3, so @R1 now points at 0x1204. The pointer goes from
  // 0 to 1.
  chip.idata.byte_at(0x19) = 0x04;
  arc.after_instruction(kMovxReadR1);
  EXPECT_EQ(arc.pointer(), 0x001);
}

struct command_case {
  uint8_t command, status, diag, status_after, diag_after;
};

// The first four rows start with bits that the command must change next to bits it must leave: for
// 0x1E, 0xFF & 0xEB gives 0xEB and 0x0F & 0xF7 gives 0x07. The last five commands change neither
// register.
const command_case kCommands[] = {
    {0x00, 0xF0, 0x00, 0xF1, 0x00}, {0x0E, 0xF1, 0xFF, 0xE1, 0xF7}, {0x16, 0xF5, 0x08, 0xF1, 0x08},
    {0x1E, 0xFF, 0x0F, 0xEB, 0x07}, {0x01, 0x00, 0x00, 0x00, 0x00}, {0x0B, 0x10, 0x08, 0x10, 0x08},
    {0x84, 0x10, 0x08, 0x10, 0x08}, {0x05, 0x10, 0x08, 0x10, 0x08}, {0x0D, 0x10, 0x08, 0x10, 0x08},
};

TEST_F(Controller, CommandsChangeStatusAndDiagStatus) {
  for (const command_case& c : kCommands) {
    SCOPED_TRACE(testing::Message() << "command 0x" << std::hex << int(c.command));
    arc.reset();
    arc.regs[kStatus] = c.status;
    arc.regs[kDiagStatus] = c.diag;
    write_reg(1, c.command);
    EXPECT_EQ(arc.regs[kStatus], c.status_after);
    EXPECT_EQ(arc.regs[kDiagStatus], c.diag_after);
    // Commands without an effect are used up too, so none stays waiting for the next update.
    EXPECT_EQ(arc.regs[kCommand], 0xFF);
    EXPECT_EQ(reg_page(0), c.status_after);
    EXPECT_EQ(reg_page(1), c.diag_after) << "offset 1 reads Diag Status";
  }
}

TEST_F(Controller, ResetBitEdgesOrInStatusBitsOnce) {
  arc.regs[kStatus] = 0x00;
  write_reg(6, 0x98);
  EXPECT_EQ(arc.regs[kStatus], 0xF1);
  EXPECT_EQ(arc.regs[kDiagStatus], 0xF5);
  // Cleared so that a second OR would show; the falling edge below then also starts from zero.
  arc.regs[kStatus] = 0x00;
  arc.regs[kDiagStatus] = 0x00;
  step();  // bit still set: no new edge
  EXPECT_EQ(arc.regs[kStatus], 0x00);
  EXPECT_EQ(arc.regs[kDiagStatus], 0x00);
  write_reg(6, 0x18);
  EXPECT_EQ(arc.regs[kStatus], 0x14);
  EXPECT_EQ(arc.regs[kDiagStatus], 0x80);
  step();
  EXPECT_EQ(arc.regs[kStatus], 0x14);
}

TEST_F(Controller, RegisterDialogChangesReachTheProgramAndTheNextUpdate) {
  // What the register dialog does on OK: change regs, write the page.
  arc.regs[kStatus] = 0x00;
  arc.regs[kConfiguration] = 0x98;
  // Without this, the next update would load the old 0x18 from offset 6 over the new 0x98 and
  // there would be no edge.
  arc.write_register_page();
  EXPECT_EQ(reg_page(0), 0x00) << "the program reads the new Status at once";
  EXPECT_EQ(arc.regs_before[kConfiguration], 0x18);
  step();
  EXPECT_EQ(arc.regs[kStatus], 0xF1) << "the reset bit set in the dialog is an edge";
  EXPECT_EQ(arc.regs[kDiagStatus], 0xF5);
}

// Data register accesses, one MOVX on the data register after setting the
// address pointer.
struct data_case {
  const char* name;
  uint8_t high, low;  // Address Ptr before the access
  bool write;
  uint16_t stored_at;  // 0xFFFF: nothing stored
  uint8_t high_after, low_after;
};

// Bit 7 of the high byte selects read mode, bit 6 auto-increment, and bits 1 and 0 are pointer
// bits 9 and 8. On a wrap the other bits stay: 0x7F, 0xFF is pointer 0x3FF, then 0, leaving 0x7C,
// 0x00.
const data_case kDataCases[] = {
    {"write_autoinc_carries_into_bit8", 0x40, 0xFF, true, 0x0FF, 0x41, 0x00},
    {"write_without_autoinc_stays", 0x01, 0x23, true, 0x123, 0x01, 0x23},
    {"write_in_read_mode_only_advances", 0xC0, 0x10, true, 0xFFFF, 0xC0, 0x11},
    {"write_wraps_at_3ff", 0x7F, 0xFF, true, 0x3FF, 0x7C, 0x00},
    {"read_wraps_at_3ff", 0xC3, 0xFF, false, 0xFFFF, 0xC0, 0x00},
    {"read_in_write_mode_advances", 0x42, 0x00, false, 0xFFFF, 0x42, 0x01},
};

TEST_F(Controller, DataRegisterAccessAndAutoIncrement) {
  for (const data_case& c : kDataCases) {
    SCOPED_TRACE(c.name);
    arc.reset();
    write_reg(2, c.high);
    write_reg(3, c.low);
    if (c.write) {
      write_reg(4, 0x5A);
    } else {
      read_reg(4);
    }
    for (uint16_t a = 0; a < 0x400; ++a) {
      ASSERT_EQ(arc.page_memory.byte_at(a), a == c.stored_at ? 0x5A : 0x00) << "address " << a;
    }
    EXPECT_EQ(arc.regs[kAddressPtrHigh], c.high_after);
    EXPECT_EQ(arc.regs[kAddressPtrLow], c.low_after);
    EXPECT_EQ(reg_page(2), c.high_after);
    EXPECT_EQ(reg_page(3), c.low_after);
  }
}

TEST_F(Controller, DataReadsAheadOneInstruction) {
  for (uint16_t a = 0; a < 0x400; ++a) arc.page_memory.byte_at(a) = static_cast<uint8_t>(a + 1);
  write_reg(2, 0xC0);  // read mode, auto-increment, pointer 0
  // The same update loads the pointer and reads ahead, so byte 0x11 from address 0x10 is ready for
  // the next instruction.
  write_reg(3, 0x10);
  EXPECT_EQ(read_reg(4), 0x11);
  // The read moved the pointer to 0x11 but left the byte from address 0x10 on the page; this
  // update fetches 0x12.
  step();
  EXPECT_EQ(read_reg(4), 0x12) << "one instruction between: consecutive bytes";
  EXPECT_EQ(read_reg(4), 0x12) << "back to back: the next byte is read ahead only one update later";
  // Three reads move the pointer three times, although the last one saw 0x12 again; the 0x13 at
  // address 0x12 was never returned.
  EXPECT_EQ(arc.pointer(), 0x013);
}

TEST_F(Controller, ConfigurationSelectsTheIdRegisterAtOffset7) {
  const register_index ids[4] = {kTentativeId, kNodeId, kSetup, kNextId};
  for (uint8_t sel = 0; sel < 4; ++sel) {
    SCOPED_TRACE(int(sel));
    arc.reset();
    arc.regs[kTentativeId] = 0x10;
    arc.regs[kNodeId] = 0x11;
    arc.regs[kSetup] = 0x12;
    arc.regs[kNextId] = 0x13;
    // Needed for selection 0: it does not change the selection, so the next update loads offset 7,
    // and an old 0x00 there would replace the 0x10.
    arc.write_register_page();
    write_reg(6, static_cast<uint8_t>(0x18 | sel));
    EXPECT_EQ(reg_page(7), 0x10 + sel) << "offset 7 shows the selected register";
    write_reg(7, 0xAB);
    for (uint8_t i = 0; i < 4; ++i) {
      EXPECT_EQ(arc.regs[ids[i]], i == sel ? 0xAB : 0x10 + i);
    }
  }
}

TEST_F(Controller, ChangingTheSelectionKeepsEachIdRegister) {
  write_reg(6, 0x19);  // Node ID at offset 7
  write_reg(7, 0x42);
  // When this update starts, offset 7 still holds 0x42 from the Node ID. The selection has
  // changed, so that byte must not be loaded.
  write_reg(6, 0x18);  // back to Tentative ID
  EXPECT_EQ(arc.regs[kTentativeId], 0x00) << "not overwritten by the Node ID shown before";
  EXPECT_EQ(reg_page(7), 0x00);
  write_reg(6, 0x19);
  EXPECT_EQ(reg_page(7), 0x42);
  EXPECT_EQ(arc.regs[kNodeId], 0x42);
}

TEST_F(Controller, OtherRegisterOffsetsLoadFromThePage) {
  write_reg(5, 0x5E);
  write_reg(8, 0x8E);
  write_reg(9, 0x9E);
  EXPECT_EQ(arc.regs[kReserved], 0x5E);
  EXPECT_EQ(arc.regs[kReserved2], 0x8E);
  EXPECT_EQ(arc.regs[kIrr], 0x9E);
  // Status, Diag Status and Command are never loaded from the page.
  reg_page(0) = 0x00;
  reg_page(1) = 0x33;
  step();
  EXPECT_EQ(arc.regs[kStatus], 0xF1);
  EXPECT_EQ(arc.regs[kDiagStatus], 0x00);
  EXPECT_EQ(arc.regs[kCommand], 0xFF);
}

TEST_F(Controller, StatusBit0InterruptsOnlyOnItsRisingEdge) {
  write_reg(0, 0x01);  // mask: bit 0
  EXPECT_TRUE(int0()) << "bit 0 was already 1 before";
  arc.regs[kStatus] = 0xF0;  // as from the register dialog
  // This update records bit 0 as 0 in regs_before. Without it the command below would be compared
  // with the reset value 0xF1 and make no edge.
  step();
  EXPECT_TRUE(int0());
  write_reg(1, 0x00);  // command 0x00 sets bit 0
  EXPECT_FALSE(int0());
  // Bit 0 is now 1 both before and after, so the request ends after one update although Status
  // keeps the bit.
  step();
  EXPECT_TRUE(int0());
}

TEST_F(Controller, LevelSourcesHoldTheLineLow) {
  struct level_case {
    uint8_t mask, status, diag;
    bool requests;
  };
  // Status requests through mask bits 7 and 2, Diag Status through bits 3 and 1. The last row sets
  // bit 1 in Status, where it is no source, and 0x70 covers bits that are none either.
  const level_case cases[] = {
      {0x80, 0x80, 0x00, true}, {0x04, 0x04, 0x00, true},  {0x84, 0x00, 0x00, false}, {0x02, 0x00, 0x02, true},
      {0x08, 0x00, 0x08, true}, {0x00, 0xFF, 0xFF, false}, {0x70, 0x70, 0x00, false}, {0x02, 0x02, 0x00, false},
  };
  for (const level_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << int(c.mask) << " status " << int(c.status) << " diag "
                                    << int(c.diag));
    arc.reset();
    write_reg(0, c.mask);
    arc.regs[kStatus] = c.status;
    arc.regs[kDiagStatus] = c.diag;
    for (int i = 0; i < 3; ++i) {
      step();
      EXPECT_EQ(!int0(), c.requests);
    }
  }
}

TEST_F(Controller, TheLineOverwritesOnlyP3Bit2) {
  chip.sfr.byte_at(0xB0) = 0x5B;  // a stimulus cleared bit 2
  step();
  EXPECT_EQ(chip.sfr.byte_at(0xB0), 0x5F);
  // Status is 0xF1 after reset, so mask bit 7 requests at once and takes bit 2 out again: 0x5F
  // becomes 0x5B.
  write_reg(0, 0x80);
  EXPECT_EQ(chip.sfr.byte_at(0xB0), 0x5B);
}

}  // namespace
