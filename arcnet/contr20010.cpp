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
    : xdata_(xdata), idata_(idata), page_select_(&xdata.byte_at(kPageSelect)), xstore_(xdata.data), sfr_(sfr.data) {}

void contr20010::reset() {
  ArcnetController::reset();
  store_image();
  mark_changed();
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
    stored_as_run(base);
  } else {
    settled_base_ = kNoPage;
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
  settle();
}

void contr20010::settle() {
  // An update that changed the registers may have more to do at the next
  // (a read moves the pointer, the next update reads ahead at the new place).
  read_ahead_due_ = std::memcmp(regs_before, regs, sizeof regs) != 0;
  remember_registers();
}

// full_update with the stages merged: the MOVX address and the page's place
// found once, the memories indexed directly. The same loads and stores in the
// same order, so bytes the page shares with its selector come out the same.
void contr20010::fused_update(uint16_t base, uint8_t opcode) {
  const opcode_kind kind = instruction_info[opcode].kind;
  const bool movx = kind >= opcode_kind::movx_read;
  const bool write = kind == opcode_kind::movx_write;
  const uint16_t a = movx ? movx_address(opcode) : 0;
  uint8_t* const page = page_bytes(base);
  if (page == nullptr || (write && a == kPageSelect)) {
    full_update(base, opcode);
    return;
  }
  changed_ = false;
  auto at = [page](int i) -> uint8_t& { return page[i]; };
  load_from(at);
  if (write) {
    if (a == static_cast<uint16_t>(base + kOffsetStatus)) regs[kInterruptMask] = accumulator();
    if (a == static_cast<uint16_t>(base + kOffsetCommand)) regs[kCommand] = accumulator();
  }
  process_registers();
  if (movx && a == static_cast<uint16_t>(base + kOffsetData)) {
    const bool read_mode = regs[kAddressPtrHigh] & kRdData;
    if (write && !read_mode) page_memory.data[pointer()] = accumulator();
    if (!write && read_mode) regs[kData] = pointed_byte();
    if (regs[kAddressPtrHigh] & kAutoInc) advance_pointer();
  }
  store_to(at);
  stored_as_run(base);
  set_interrupt_line();
  settle();
}

// Settled, a MOVX at the data register: the write has put the byte at page
// offset 4, which the load takes; besides, only the pointer, the data
// register and the packet memory can change, and page offsets 2 to 4.
// Worked on in locals, so no register byte is stored and read back; in the
// settled update's body.
[[gnu::always_inline]] inline void contr20010::data_register_update(uint16_t base, bool write) {
  uint8_t* const page = xstore_ + base;
  uint8_t high = regs[kAddressPtrHigh];
  uint8_t low = regs[kAddressPtrLow];
  const auto at = static_cast<uint16_t>(((high & 0x03) << 8) | low);
  uint8_t data = write ? page[kOffsetData] : regs[kData];
  if (high & kRdData)
    data = page_memory.data[at];  // the read-ahead, and a read takes the same byte
  else if (write)
    page_memory.data[at] = accumulator();
  if (high & kAutoInc) {
    const auto next = static_cast<uint16_t>((at + 1) & 0x3FF);
    low = static_cast<uint8_t>(next & 0xFF);
    high = static_cast<uint8_t>((high & 0xFC) | (next >> 8));
  }
  page[2] = high;
  page[3] = low;
  page[kOffsetData] = data;
  keep_interrupt_line();
  // settle() for registers that equalled those remembered and of which only
  // these three bytes can have changed. Byte by byte, as they were stored: a
  // wider load of bytes just stored would wait for the stores.
  read_ahead_due_ =
      ((high ^ regs_before[kAddressPtrHigh]) | (low ^ regs_before[kAddressPtrLow]) | (data ^ regs_before[kData])) != 0;
  regs[kAddressPtrHigh] = regs_before[kAddressPtrHigh] = high;
  regs[kAddressPtrLow] = regs_before[kAddressPtrLow] = low;
  regs[kData] = regs_before[kData] = data;
}

void contr20010::settled_update(uint16_t base, uint8_t opcode, opcode_kind kind) {
  if (kind >= opcode_kind::movx_read) {
    const uint16_t a = movx_address(opcode);
    const bool write = kind == opcode_kind::movx_write;
    if (a == static_cast<uint16_t>(base + kOffsetData)) {
      data_register_update(base, write);
      return;
    }
    // A write elsewhere in the page (an address out of bounds lands on the
    // space's lowest byte, which may be in it). One that moved the page has
    // unsettled it; one that left the selector as it was changes nothing.
    if (write && static_cast<std::size_t>(&xdata_.byte_at(a) - (xstore_ + base)) < kPageLength) {
      fused_update(base, opcode);
      return;
    }
  }
  // Only the data register can change here: the read-ahead at a moved
  // pointer. Without it the registers stay as remembered, and so does the
  // mark.
  if (read_ahead_due_) {
    read_ahead_due_ = false;
    if (regs[kAddressPtrHigh] & kRdData) {
      const uint8_t data = pointed_byte();
      xstore_[base + kOffsetData] = data;
      read_ahead_due_ = data != regs_before[kData];
      regs[kData] = regs_before[kData] = data;
    }
  }
  keep_interrupt_line();
}
