// The local node's ARCNET controller: mirrors its registers into a page of
// external data memory and reacts to the program's MOVX accesses.
#pragma once

#include <cstddef>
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
  // stores and bounds already (the SFR space 0x80..0xFF).
  contr20010(EXTERNAL_DATA& xdata, SFR_mem& sfr, IData_mem& idata);

  void reset() override;
  virtual void data_access(uint8_t opcode);
  virtual void capture_writes(uint8_t opcode);
  virtual void page_change(uint8_t opcode);
  virtual void store_image();

  // The per-instruction update, after the instruction with this opcode ran,
  // for a controller whose registers and page anyone may have changed.
  void after_instruction(uint8_t opcode) { full_update(page_base(), opcode); }

  // The same update for a controller that is told of changes: whatever may
  // change its page or packet memory between instructions other than the
  // program's MOVX (an editor, a dialog) calls mark_changed(). Register
  // images stored straight into `regs`, a moved page and a waiting command
  // are still seen. Inline, so the chip's step takes the usual quiet case
  // into its body.
  void after_instruction_if_changed(uint8_t opcode) {
    const uint16_t base = page_base();
    const opcode_kind kind = instruction_info[opcode].kind;
    if (!unchanged_since_store(base))
      fused_update(base, opcode);
    else if (read_ahead_due_ || kind >= opcode_kind::movx_read)
      settled_update(base, opcode, kind);
    else
      keep_interrupt_line();
  }
  void mark_changed() {
    changed_ = true;
    settled_base_ = kNoPage;
  }

  // Writes `regs` into the register page as the update's store does, and
  // leaves `regs_before` alone (for edits made between instructions).
  void write_register_page() {
    store_registers(page_base());
    mark_changed();
  }

  // Start of the register page: the byte at 0xFFFF selects it.
  uint16_t page_base() const { return static_cast<uint16_t>(*page_select_ << 8); }

  static constexpr uint16_t kPageSelect = 0xFFFF;
  static constexpr uint8_t kInt0Pin = 0x04;  // P3 bit 2

 private:
  static constexpr uint16_t kOffsetStatus = 0;  // Status as read, Interrupt Mask as written
  static constexpr uint16_t kOffsetCommand = 1;  // Diag Status as read, Command as written
  static constexpr uint16_t kOffsetData = 4;
  uint16_t movx_address(uint8_t opcode) const {
    using namespace sfr_address;
    if (opcode == 0xE0 || opcode == 0xF0) return static_cast<uint16_t>((sfr_[DPH] << 8) | sfr_[DPL]);
    // @R0 / @R1 of the bank PSW selects, under P2.
    const auto r = static_cast<uint16_t>((sfr_[PSW] & 0x18) + (opcode & 0x01));
    return static_cast<uint16_t>((sfr_[P2] << 8) | idata_.byte_at(r));
  }
  uint8_t accumulator() const { return sfr_[sfr_address::ACC]; }
  // The update as it is written down, step by step; out of line, so the
  // quiet case above stays short. Clears the change mark.
  [[gnu::noinline]] void full_update(uint16_t base, uint8_t opcode);
  // The same update in one pass, for a page that lies in one run of the
  // store; a write to the page selector and any other page go to full_update.
  [[gnu::noinline]] void fused_update(uint16_t base, uint8_t opcode);
  // The update of a settled controller (see unchanged_since_store) after a
  // MOVX or after an update that moved its registers: of the whole update
  // only the data register's access and read-ahead can have an effect.
  [[gnu::noinline]] void settled_update(uint16_t base, uint8_t opcode, opcode_kind kind);
  void data_register_update(uint16_t base, bool write);
  // The end of every update: whether it changed the registers, then the
  // registers remembered for the next.
  void settle();
  void settle_pointer_and_data(uint8_t high, uint8_t low, uint8_t data);
  static constexpr uint16_t kPageLength = 10;
  uint8_t* page_bytes(uint16_t base);
  template <class Page>
  void load_from(Page page);
  template <class Page>
  void store_to(Page page);
  void load_registers(uint16_t base);
  void store_registers(uint16_t base);
  void stored_as_run(uint16_t base) {
    settled_base_ = changed_ ? kNoPage : base;
    stored_line_ = level_request(regs) ? 0x00 : kInt0Pin;
  }
  bool unchanged_since_store(uint16_t base) const;
  void keep_interrupt_line();
  void set_interrupt_line();
  void drive_interrupt_line(bool request);
  // Status bits 7 and 2 and Diag Status bits 3 and 1 request while they are
  // set (and unmasked).
  static bool level_request(const register_image& r) {
    return (((r[kStatus] & 0x84) | (r[kDiagStatus] & 0x0A)) & r[kInterruptMask]) != 0;
  }
  void remember_registers();

  EXTERNAL_DATA& xdata_;
  IData_mem& idata_;
  // A space keeps its store and bounds: the byte that selects the page,
  // resolved once through byte_at, and the stores themselves. The SFR
  // space's bounds are 0x80..0xFF, so its store indexed by an SFR address
  // is what byte_at would answer (P3, and the SFRs a MOVX address and a
  // write's value come from).
  uint8_t* page_select_;
  uint8_t* const xstore_;
  uint8_t* const sfr_;
  // Whether anything was told to have changed since the last update, and
  // where that update stored the page unless so (kNoPage: told, or not
  // stored as one run of the store): one compare for both in the step.
  static constexpr uint32_t kNoPage = 0x10000;
  bool changed_ = true;
  uint32_t settled_base_ = kNoPage;
  // The last update changed the registers: the next one may read ahead at
  // a moved pointer.
  bool read_ahead_due_ = false;
  // The interrupt line (P3 bit 2, low while requesting) for the registers
  // as last stored, without an edge of Status bit 0: the line of every
  // quiet update, which finds regs_before equal to regs.
  uint8_t stored_line_ = kInt0Pin;
};

// Settled: the page where it was stored and untouched since (the change
// mark covers every writer but the program's MOVX), the registers as the
// last update left them and no command waiting. Then loading and storing
// change nothing, no edge exists, and the read-ahead finds the byte it
// found before unless that update moved the pointer.
inline bool contr20010::unchanged_since_store(uint16_t base) const {
  return base == settled_base_ && regs[kCommand] == kNoCommand && std::memcmp(regs, regs_before, sizeof regs) == 0;
}

// What is left of the update when nothing changed: the interrupt line, which
// an instruction or a stimulus may have overwritten. Stored only when it
// changes: the usual step writes nothing here.
inline void contr20010::keep_interrupt_line() {
  uint8_t& p3 = sfr_[sfr_address::P3];
  if ((p3 & kInt0Pin) != stored_line_) p3 ^= kInt0Pin;
}

inline void contr20010::set_interrupt_line() {
  // Status bit 0 requests only in the update in which it becomes 1.
  const uint8_t rising = static_cast<uint8_t>(regs[kStatus] & ~regs_before[kStatus] & 0x01);
  drive_interrupt_line(level_request(regs) || (rising & regs[kInterruptMask]) != 0);
}

inline void contr20010::drive_interrupt_line(bool request) {
  uint8_t& p3 = sfr_[sfr_address::P3];
  const auto line = static_cast<uint8_t>((p3 & ~kInt0Pin) | (request ? 0 : kInt0Pin));
  // Stored only when it changes: the usual step then writes nothing here.
  if (line != p3) p3 = line;
}
