// The local node's ARCNET controller: mirrors its registers into a page of
// external data memory and reacts to the program's MOVX accesses.
#pragma once

#include <cstdint>
#include <cstring>

#include "arcnet/arcnet_controller.h"
#include "core/data_mem.h"
#include "core/instruction_info.h"
#include "core/sfr_map.h"

class contr20010 final : public ArcnetController {
 public:
  // Bound to the processor's spaces: external data holds the register page,
  // sfr gives DPTR, P2, PSW and A and carries the interrupt line (P3 bit 2),
  // internal data gives R0/R1 of the selected bank. The spaces have their
  // stores and bounds already.
  contr20010(EXTERNAL_DATA& xdata, SFR_mem& sfr, IData_mem& idata);

  void reset() override;
  virtual void data_access(uint8_t opcode);
  virtual void capture_writes(uint8_t opcode);
  virtual void page_change(uint8_t opcode);
  virtual void store_image();

  // The per-instruction update, after the instruction with this opcode ran.
  // Inline, so the chip's step takes the usual quiet case into its body.
  void after_instruction(uint8_t opcode) {
    const uint16_t base = page_base();
    if (!reaches_controller(opcode, base) && unchanged_since_store(base))
      quiet_update(base);
    else
      full_update(base, opcode);
  }

  // Writes `regs` into the register page as the update's store does, and
  // leaves `regs_before` alone (for edits made between instructions).
  void write_register_page() { store_registers(page_base()); }

  // Start of the register page: the byte at 0xFFFF selects it.
  uint16_t page_base() const { return static_cast<uint16_t>(*page_select_ << 8); }

  static constexpr uint16_t kPageSelect = 0xFFFF;
  static constexpr uint8_t kInt0Pin = 0x04;  // P3 bit 2

 private:
  static constexpr uint16_t kOffsetStatus = 0;   // Status as read, Interrupt Mask as written
  static constexpr uint16_t kOffsetCommand = 1;  // Diag Status as read, Command as written
  static constexpr uint16_t kOffsetData = 4;
  uint16_t movx_address(uint8_t opcode) const;
  uint8_t accumulator() const { return sfr_.byte_at(sfr_address::ACC); }
  // Whether a MOVX reaches a register through the bus: at the page number
  // (writes), at offsets 0 and 1 (writes) and at the data register. At any
  // other byte it is, for the controller, like every other instruction.
  bool reaches_controller(uint8_t opcode, uint16_t base) const {
    if (!is_movx(opcode)) return false;
    const bool write = is_movx_write(opcode);
    const uint16_t a = movx_address(opcode);
    return a == static_cast<uint16_t>(base + kOffsetData) ||
           (write && (a == kPageSelect || a == static_cast<uint16_t>(base + kOffsetStatus) ||
                      a == static_cast<uint16_t>(base + kOffsetCommand)));
  }
  // The update as it is written down, step by step; out of line, so the
  // quiet case above stays short.
  [[gnu::noinline]] void full_update(uint16_t base, uint8_t opcode);
  static constexpr uint16_t kPageLength = 10;
  uint8_t* page_bytes(uint16_t base);
  template <class Page>
  void load_from(Page page);
  template <class Page>
  void store_to(Page page);
  void load_registers(uint16_t base);
  void store_registers(uint16_t base);
  bool unchanged_since_store(uint16_t base) const;
  void quiet_update(uint16_t base);
  void set_interrupt_line();
  void drive_interrupt_line(bool request);
  // Status bits 7 and 2 and Diag Status bits 3 and 1 request while they are
  // set (and unmasked).
  static bool level_request(const register_image& r) {
    return (((r[kStatus] & 0x84) | (r[kDiagStatus] & 0x0A)) & r[kInterruptMask]) != 0;
  }
  void remember_registers();

  EXTERNAL_DATA& xdata_;
  SFR_mem& sfr_;
  IData_mem& idata_;
  // The two bytes every update reads, resolved once through byte_at: a
  // space keeps its store and bounds, so byte_at would answer the same byte.
  uint8_t* page_select_;
  uint8_t* p3_;
  // The page as last stored and the registers it was stored from, to see
  // whether anything changed either since.
  static constexpr uint32_t kNoPage = 0x10000;
  uint32_t stored_base_ = kNoPage;
  uint8_t stored_page_[kPageLength] = {};
  register_image stored_regs_ = {};
  // The interrupt line (P3 bit 2, low while requesting) for stored_regs_
  // without an edge of Status bit 0: the line of every quiet update, which
  // finds regs_before equal to regs.
  uint8_t stored_line_ = kInt0Pin;
};

// With the page as it was stored and the registers as they were, loading
// and storing would change nothing, no edge exists and no command waits.
inline bool contr20010::unchanged_since_store(uint16_t base) const {
  if (base != stored_base_ || regs[kCommand] != kNoCommand) return false;
  // The page was stored here as one run of the store, and a space keeps its
  // store and bounds, so the run is where page_bytes found it then.
  const uint8_t* run = xdata_.data + base;
  return std::memcmp(run, stored_page_, kPageLength) == 0 && std::memcmp(regs, stored_regs_, sizeof regs) == 0 &&
         std::memcmp(regs, regs_before, sizeof regs) == 0;
}

// What is left of the update when nothing changed: the read-ahead of a
// packet memory byte a view may have changed, and the interrupt line a
// stimulus may have overwritten.
inline void contr20010::quiet_update(uint16_t base) {
  if (regs[kAddressPtrHigh] & kRdData) {
    const uint8_t next = pointed_byte();
    if (next != regs[kData]) {
      regs[kData] = next;
      regs_before[kData] = next;
      stored_regs_[kData] = next;
      stored_page_[kOffsetData] = next;
      xdata_.byte_at(static_cast<uint16_t>(base + kOffsetData)) = next;
    }
  }
  // Stored only when it changes: the usual step writes nothing here.
  if ((*p3_ & kInt0Pin) != stored_line_) *p3_ ^= kInt0Pin;
}

inline void contr20010::set_interrupt_line() {
  // Status bit 0 requests only in the update in which it becomes 1.
  const uint8_t rising = static_cast<uint8_t>(regs[kStatus] & ~regs_before[kStatus] & 0x01);
  drive_interrupt_line(level_request(regs) || (rising & regs[kInterruptMask]) != 0);
}

inline void contr20010::drive_interrupt_line(bool request) {
  uint8_t& p3 = *p3_;
  const auto line = static_cast<uint8_t>((p3 & ~kInt0Pin) | (request ? 0 : kInt0Pin));
  // Stored only when it changes: the usual step then writes nothing here.
  if (line != p3) p3 = line;
}
