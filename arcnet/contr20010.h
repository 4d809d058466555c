// The local node's ARCNET controller: mirrors its registers into a page of
// external data memory and reacts to the program's MOVX accesses.
#pragma once

#include <cstdint>

#include "arcnet/arcnet_controller.h"
#include "core/data_mem.h"

class contr20010 final : public ArcnetController {
 public:
  // Bound to the processor's spaces: external data holds the register page,
  // sfr gives DPTR, P2, PSW and A and carries the interrupt line (P3 bit 2),
  // internal data gives R0/R1 of the selected bank.
  contr20010(EXTERNAL_DATA& xdata, SFR_mem& sfr, IData_mem& idata);

  void reset() override;
  virtual void data_access(uint8_t opcode);
  virtual void capture_writes(uint8_t opcode);
  virtual void page_change(uint8_t opcode);
  virtual void store_image();

  // The per-instruction update, after the instruction with this opcode ran.
  void after_instruction(uint8_t opcode);

  // Writes `regs` into the register page as the update's store does, and
  // leaves `regs_before` alone (for edits made between instructions).
  void write_register_page() { store_registers(page_base()); }

  // Start of the register page: the byte at 0xFFFF selects it.
  uint16_t page_base() const {
    return static_cast<uint16_t>(xdata_.byte_at(kPageSelect) << 8);
  }

  static constexpr uint16_t kPageSelect = 0xFFFF;

 private:
  static bool is_movx_write(uint8_t op) { return op == 0xF0 || op == 0xF2 || op == 0xF3; }
  static bool is_movx_read(uint8_t op) { return op == 0xE0 || op == 0xE2 || op == 0xE3; }
  uint16_t movx_address(uint8_t opcode) const;
  uint8_t accumulator() const { return sfr_.byte_at(0xE0); }
  static constexpr uint16_t kPageLength = 10;
  uint8_t* page_bytes(uint16_t base);
  template <class Page>
  void load_from(Page page);
  template <class Page>
  void store_to(Page page);
  void load_registers(uint16_t base);
  void store_registers(uint16_t base);
  bool unchanged_since_store(uint16_t base);
  void quiet_update(uint16_t base);
  void set_interrupt_line();
  void remember_registers();

  EXTERNAL_DATA& xdata_;
  SFR_mem& sfr_;
  IData_mem& idata_;
  // The page as last stored and the registers it was stored from, to see
  // whether anything changed either since.
  static constexpr uint32_t kNoPage = 0x10000;
  uint32_t stored_base_ = kNoPage;
  uint8_t stored_page_[kPageLength] = {};
  register_image stored_regs_ = {};
};
