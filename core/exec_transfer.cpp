// Data transfer: the forms that need more than one line in the dispatch.
#include "core/processor.h"

using namespace sfr_address;

void processor::mov_direct_imm(uint16_t at) { write_direct(operand(at, 1), operand(at, 2)); }

// The first operand byte is the source, the second the destination.
void processor::mov_direct_direct(uint16_t at) { write_direct(operand(at, 2), read_direct(operand(at, 1))); }

void processor::mov_dptr_imm(uint16_t at) {
  write_direct(DPH, operand(at, 1));
  write_direct(DPL, operand(at, 2));
}

void processor::movc_a_pc(uint16_t at) { set_acc(code_byte(static_cast<uint16_t>(at + 1 + acc()))); }

// The DPTR forms of MOVC and MOVX leave the address on the ports, as the
// chip's bus does (a standard 8032 keeps its port latches); raw stores, so
// ie_ip_written is untouched.
void processor::dptr_on_ports(uint8_t dph, uint8_t dpl) {
  if (!profile.dptr_ports) return;
  sfr.data[P2] = dph;
  sfr.data[P1] = dpl;
}

void processor::movc_a_dptr() {
  const uint8_t dph = read_direct(DPH);
  const uint8_t dpl = read_direct(DPL);
  set_acc(code_byte(static_cast<uint16_t>((dph << 8 | dpl) + acc())));
  dptr_on_ports(dph, dpl);
}

void processor::movx_a_dptr() {
  const uint8_t dph = read_direct(DPH);
  const uint8_t dpl = read_direct(DPL);
  set_acc(xdata_byte(static_cast<uint16_t>(dph << 8 | dpl)));
  dptr_on_ports(dph, dpl);
}

void processor::movx_dptr_a() {
  const uint8_t dph = read_direct(DPH);
  const uint8_t dpl = read_direct(DPL);
  xdata_byte(static_cast<uint16_t>(dph << 8 | dpl)) = acc();
  dptr_on_ports(dph, dpl);
}

void processor::movx_a_ri(uint8_t op) { set_acc(xdata_byte(static_cast<uint16_t>(read_direct(P2) << 8 | ri(op)))); }

void processor::movx_ri_a(uint8_t op) { xdata_byte(static_cast<uint16_t>(read_direct(P2) << 8 | ri(op))) = acc(); }

// PUSH SP pushes the incremented value.
void processor::push_direct(uint16_t at) {
  add_direct(SP, 1);
  const uint8_t v = read_direct(operand(at, 1));
  write_indirect(read_direct(SP), v);
}

// POP SP leaves the popped value minus one.
void processor::pop_direct(uint16_t at) {
  const uint8_t v = read_indirect(read_direct(SP));
  write_direct(operand(at, 1), v);
  subtract_direct(SP, 1);
}

void processor::xch_a_direct(uint16_t at) {
  const uint8_t b1 = operand(at, 1);
  const uint8_t t = acc();
  set_acc(read_direct(b1));
  write_direct(b1, t);
}

void processor::xch_a_ri(uint8_t op) {
  const uint8_t address = ri(op);
  const uint8_t t = acc();
  set_acc(read_indirect(address));
  write_indirect(address, t);
}

void processor::xch_a_rn(uint8_t op) {
  const uint8_t t = acc();
  set_acc(reg(op));
  set_reg(op, t);
}

// Only the low nibbles change places.
void processor::xchd_a_ri(uint8_t op) {
  const uint8_t address = ri(op);
  const uint8_t t = acc();
  set_acc(static_cast<uint8_t>(t & 0xF0));
  add_direct(ACC, static_cast<uint8_t>(read_indirect(address) & 0x0F));
  write_indirect(address, static_cast<uint8_t>(read_indirect(address) & 0xF0));
  write_indirect(address, static_cast<uint8_t>(read_indirect(address) + (t & 0x0F)));
}
