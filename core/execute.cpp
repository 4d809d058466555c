// clang-format off
// One instruction: the history, the port 3 sample, the register bank, and a
// dispatch on the opcode to one small function per instruction form.
#include "core/processor.h"

using namespace sfr_address;

// Next to the dispatch, so that the inner loop's instruction of most
// programs is taken into it. The register is found once: nothing in between
// can move it.
inline uint16_t processor::djnz_rn(uint8_t op, uint16_t at) {
  uint8_t& r = register_byte(op);
  const uint8_t v = static_cast<uint8_t>(r - 1);
  r = v;
  // The rows D8 to DF share one length and offset position, so 0xD8 can stand for all eight as a
  // compile-time row. The test follows the decrement: a register holding 0x00 becomes 0xFF and
  // branches, which gives a loop of 256 passes.
  return branch<0xD8>(v != 0, at);
}

// The result has two meanings. Opcodes marked in is_control_transfer return the new program
// counter; the rest return `at` itself, not advanced by the length.
uint16_t processor::execute_opcode(uint8_t op, uint16_t at) {
  // Recorded before the dispatch, so a jump enters the history under its own address, not its
  // target.
  pc_history.record(at);
  // P3 and PSW are special function registers: read them from their space.
  p3_before = sfr_byte(P3);
  // Bits 4 and 3 of PSW, left in place, are already the RAM address of the bank's R0: PSW 0x90
  // gives 0x10. They are taken again for each instruction because the previous one may have
  // written PSW.
  bank_ = static_cast<uint8_t>(sfr_byte(PSW) & 0x18);

  switch (op) {
    case 0x00:
    case 0xA5:
      break;

    // Opcode bits 7..5 become target bits 10..8, hence eight opcodes and the need to pass `op`.
    // For 0x61 at 0x1234 with operand 0x45, the next address 0x1236 gives page 0x1000, and the
    // target is 0x1345.
    case 0x01: case 0x21: case 0x41: case 0x61: case 0x81: case 0xA1: case 0xC1: case 0xE1:
      return target<0x01>(op, at);
    case 0x11: case 0x31: case 0x51: case 0x71: case 0x91: case 0xB1: case 0xD1: case 0xF1:
      return call<0x11>(op, at);
    case 0x02:
      return target<0x02>(op, at);
    case 0x12:
      return call<0x12>(op, at);
    case 0x22:
      return ret();
    case 0x32:
      // Unlike RET, this also ends the running interrupt level through iip.finish().
      return reti();
    case 0x73:
      // A is added unsigned and the sum wraps: DPTR 0xFFF0 with A 0x20 goes to 0x0010.
      return static_cast<uint16_t>(dptr() + acc());
    case 0x80:
      return target<0x80>(op, at);
    case 0x40:
      return branch<0x40>(carry(), at);
    case 0x50:
      return branch<0x50>(!carry(), at);
    case 0x60:
      // The 8051 has no zero flag, so JZ and JNZ test the accumulator as it is now.
      return branch<0x60>(acc() == 0, at);
    case 0x70:
      return branch<0x70>(acc() != 0, at);
    case 0x20:
      return branch<0x20>(test_bit(operand(at, 1)) != 0, at);
    case 0x30:
      return branch<0x30>(test_bit(operand(at, 1)) == 0, at);
    case 0x10:
      return jbc(at);
    case 0xB4: case 0xB5: case 0xB6: case 0xB7:
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
      return cjne(op, at);
    case 0xD5:
      // Kept apart from the register forms: this one has three bytes, with its offset in byte 2
      // instead of byte 1.
      return djnz_direct(at);
    case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
      return djnz_rn(op, at);

    case 0x04:
      add_direct(ACC, 1);
      break;
    case 0x14:
      subtract_direct(ACC, 1);
      break;
    case 0x05: case 0x06: case 0x07:
    case 0x15: case 0x16: case 0x17:
      inc_dec(op, at);
      break;
    // The register forms, here beside the dispatch: a counting loop's step.
    case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:
      // The byte wraps from 0xFF to 0x00 and the carry stays as it was, unlike ADD A,#1.
      ++register_byte(op);
      break;
    case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
      --register_byte(op);
      break;
    case 0xA3:
      inc_dptr();
      break;

    case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
    case 0x34: case 0x35: case 0x36: case 0x37:
    case 0x38: case 0x39: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F:
    case 0x94: case 0x95: case 0x96: case 0x97:
    case 0x98: case 0x99: case 0x9A: case 0x9B: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
      // arith_a() picks the operation from the high nibble and takes anything but 2 or 3 as SUBB,
      // so only these rows may come here.
      arith_a(op, at);
      break;

    case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
    case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
    case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
    case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
    case 0x62: case 0x63: case 0x64: case 0x65: case 0x66: case 0x67:
    case 0x68: case 0x69: case 0x6A: case 0x6B: case 0x6C: case 0x6D: case 0x6E: case 0x6F:
      // Low nibbles 2 and 3 write the result to a direct address; the others write it to A.
      logic(op, at);
      break;

    case 0x03: rr_a(); break;
    case 0x13: rrc_a(); break;
    case 0x23: rl_a(); break;
    case 0x33: rlc_a(); break;
    case 0xC4: swap_a(); break;
    case 0x84: div_ab(); break;
    case 0xA4: mul_ab(); break;
    case 0xD4: da_a(); break;
    case 0xE4: set_acc(0x00); break;
    case 0xF4: set_acc(static_cast<uint8_t>(acc() ^ 0xFF)); break;

    case 0x74:
      set_acc(operand(at, 1));
      break;
    case 0x75:
      mov_direct_imm(at);
      break;
    case 0x76: case 0x77:
      write_indirect(ri(op), operand(at, 1));
      break;
    case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
      set_reg(op, operand(at, 1));
      break;
    case 0x85:
      mov_direct_direct(at);
      break;
    case 0x86: case 0x87:
      write_direct(operand(at, 1), read_indirect(ri(op)));
      break;
    case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
      write_direct(operand(at, 1), reg(op));
      break;
    case 0x90:
      mov_dptr_imm(at);
      break;
    case 0xA6: case 0xA7:
      // On an 8032, direct addresses from 0x80 up name special function registers, while the same
      // value in Ri reaches upper RAM. The direct and indirect calls are therefore not
      // interchangeable.
      write_indirect(ri(op), read_direct(operand(at, 1)));
      break;
    case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
      set_reg(op, read_direct(operand(at, 1)));
      break;
    case 0xE5:
      set_acc(read_direct(operand(at, 1)));
      break;
    case 0xE6: case 0xE7:
      set_acc(read_indirect(ri(op)));
      break;
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF:
      set_acc(reg(op));
      break;
    case 0xF5:
      write_direct(operand(at, 1), acc());
      break;
    case 0xF6: case 0xF7:
      write_indirect(ri(op), acc());
      break;
    case 0xF8: case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFE: case 0xFF:
      set_reg(op, acc());
      break;

    // The base is the address after this one-byte instruction: at 0x0200 with A = 5 it reads
    // 0x0206.
    case 0x83: movc_a_pc(at); break;
    case 0x93: movc_a_dptr(); break;
    case 0xE0: movx_a_dptr(); break;
    case 0xF0: movx_dptr_a(); break;
    // Ri gives only the low address byte and P2 the high one: P2 0x12 and R0 0x34 reach 0x1234.
    case 0xE2: case 0xE3: movx_a_ri(op); break;
    case 0xF2: case 0xF3: movx_ri_a(op); break;
    case 0xC0: push_direct(at); break;
    case 0xD0: pop_direct(at); break;
    case 0xC5: xch_a_direct(at); break;
    case 0xC6: case 0xC7: xch_a_ri(op); break;
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xCC: case 0xCD: case 0xCE: case 0xCF:
      xch_a_rn(op);
      break;
    case 0xD6: case 0xD7: xchd_a_ri(op); break;

    // 0xD7 is the bit address of CY, bit 7 of PSW at 0xD0, so the carry forms use the ordinary bit
    // routines.
    case 0xC3: clear_bit(0xD7); break;
    case 0xC2: clear_bit(operand(at, 1)); break;
    case 0xD3: set_bit(0xD7); break;
    case 0xD2: set_bit(operand(at, 1)); break;
    case 0xB3: cpl_bit(0xD7); break;
    case 0xB2: cpl_bit(operand(at, 1)); break;
    case 0x82: anl_c_bit(operand(at, 1), false); break;
    // `true` selects the /bit form, which uses the complement of the bit and leaves the bit itself
    // unchanged.
    case 0xB0: anl_c_bit(operand(at, 1), true); break;
    case 0x72: orl_c_bit(operand(at, 1), false); break;
    case 0xA0: orl_c_bit(operand(at, 1), true); break;
    case 0xA2: write_carry(test_bit(operand(at, 1)) != 0); break;
    case 0x92: {
      const uint8_t b = operand(at, 1);
      carry() ? set_bit(b) : clear_bit(b);
      break;
    }
  }
  return at;
}
// clang-format on
