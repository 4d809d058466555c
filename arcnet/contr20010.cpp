#include "arcnet/contr20010.h"

#include <cstring>

namespace {
constexpr uint16_t kOffsetData = 4;

// A MOVX at the data register: a write stores `a` into packet memory in
// write mode, a read takes the byte at the pointer in read mode; either way
// the pointer then advances when AUTOINC is set.
void access_data_register(ArcnetController& c, bool write, uint8_t a) {
  const bool read_mode = c.regs[kAddressPtrHigh] & kRdData;
  if (write && !read_mode) c.page_memory.byte_at(c.pointer()) = a;
  if (!write && read_mode) c.regs[kData] = c.page_memory.byte_at(c.pointer());
  if (c.regs[kAddressPtrHigh] & kAutoInc) c.advance_pointer();
}
}  // namespace

contr20010::contr20010(EXTERNAL_DATA& xdata, SFR_mem& sfr, IData_mem& idata)
    : xdata_(xdata),
      sfr_(sfr),
      idata_(idata),
      page_select_(&xdata.byte_at(kPageSelect)),
      p3_(&sfr.byte_at(sfr_address::P3)) {}

void contr20010::reset() {
  ArcnetController::reset();
  store_image();
  mark_changed();
}

uint16_t contr20010::movx_address(uint8_t opcode) const {
  if (opcode == 0xE0 || opcode == 0xF0) {
    return static_cast<uint16_t>((sfr_.byte_at(sfr_address::DPH) << 8) | sfr_.byte_at(sfr_address::DPL));
  }
  // @R0 / @R1 of the bank PSW selects, under P2.
  uint16_t r = static_cast<uint16_t>((sfr_.byte_at(sfr_address::PSW) & 0x18) + (opcode & 0x01));
  return static_cast<uint16_t>((sfr_.byte_at(sfr_address::P2) << 8) | idata_.byte_at(r));
}

uint8_t* contr20010::page_bytes(uint16_t base) {
  // The ten bytes lie in one run of the store whenever the whole page is
  // inside the space's bounds (always so for a full external data space).
  if (base < xdata_.low || base > xdata_.high || xdata_.high - base < kPageLength - 1) return nullptr;
  return &xdata_.byte_at(base);
}

// The page layout, written once for both kinds of access to the page.
template <class Page>
void contr20010::load_from(Page page) {
  uint8_t shown = regs[kConfiguration] & kConfigIdSelect;
  regs[kAddressPtrHigh] = page(2);
  regs[kAddressPtrLow] = page(3);
  regs[kData] = page(4);
  regs[kReserved] = page(5);
  regs[kConfiguration] = page(6);
  // Offset 7 holds the ID register that was selected when the page was last
  // stored; after the program changes the selection it belongs to another
  // register, so it is taken only while the selection stays.
  if ((regs[kConfiguration] & kConfigIdSelect) == shown) {
    regs[selected_id_register(regs[kConfiguration])] = page(7);
  }
  regs[kReserved2] = page(8);
  regs[kIrr] = page(9);
}

template <class Page>
void contr20010::store_to(Page page) {
  page(0) = regs[kStatus];
  page(1) = regs[kDiagStatus];
  page(2) = regs[kAddressPtrHigh];
  page(3) = regs[kAddressPtrLow];
  page(4) = regs[kData];
  page(5) = regs[kReserved];
  page(6) = regs[kConfiguration];
  page(7) = regs[selected_id_register(regs[kConfiguration])];
  page(8) = regs[kReserved2];
  page(9) = regs[kIrr];
}

void contr20010::load_registers(uint16_t base) {
  if (uint8_t* run = page_bytes(base)) {
    load_from([run](int i) -> uint8_t& { return run[i]; });
  } else {
    load_from([this, base](int i) -> uint8_t& { return xdata_.byte_at(static_cast<uint16_t>(base + i)); });
  }
}

void contr20010::store_registers(uint16_t base) {
  if (uint8_t* run = page_bytes(base)) {
    store_to([run](int i) -> uint8_t& { return run[i]; });
    stored_base_ = base;
    stored_line_ = level_request(regs) ? 0x00 : kInt0Pin;
  } else {
    stored_base_ = kNoPage;
    store_to([this, base](int i) -> uint8_t& { return xdata_.byte_at(static_cast<uint16_t>(base + i)); });
  }
}

void contr20010::remember_registers() { std::memcpy(regs_before, regs, sizeof regs_before); }

void contr20010::store_image() {
  store_registers(page_base());
  remember_registers();
}

void contr20010::page_change(uint8_t opcode) {
  // The registers move to the new page at once, so the next instruction
  // already finds them there.
  if (is_movx_write(opcode) && movx_address(opcode) == kPageSelect) store_registers(page_base());
}

void contr20010::capture_writes(uint8_t opcode) {
  if (!is_movx_write(opcode)) return;
  uint16_t base = page_base();
  uint16_t a = movx_address(opcode);
  if (a == static_cast<uint16_t>(base + kOffsetStatus)) regs[kInterruptMask] = accumulator();
  if (a == static_cast<uint16_t>(base + kOffsetCommand)) regs[kCommand] = accumulator();
}

void contr20010::data_access(uint8_t opcode) {
  bool write = is_movx_write(opcode);
  if (!write && !is_movx_read(opcode)) return;
  if (movx_address(opcode) != static_cast<uint16_t>(page_base() + kOffsetData)) return;
  access_data_register(*this, write, write ? accumulator() : 0);
}

void contr20010::full_update(uint16_t base, uint8_t opcode) {
  changed_ = false;
  page_change(opcode);
  load_registers(base);
  capture_writes(opcode);
  process();
  data_access(opcode);
  store_registers(base);
  set_interrupt_line();
  // Quiet again only after an update that changed none of the registers:
  // one that did may have more to do at the next (a read moves the pointer,
  // the next update reads ahead at the new place).
  if (std::memcmp(regs_before, regs, sizeof regs) != 0) changed_ = true;
  remember_registers();
}
