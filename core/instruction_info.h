// clang-format off
// The one opcode table. Each row holds what every reader of an instruction
// needs: its length, machine cycles and mnemonic text, how its operand bytes
// are shown, what it does to the flow of control and where its target comes
// from. The executor, the disassembler, the symbol annotations, run control,
// the ARCNET controller, the peripherals and the views all read it; nothing
// decodes an opcode a second time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// How the operand bytes b1, b2 are written after the row's text.
enum class operand_format : uint8_t {
  none,           // nothing
  space,          // one blank (NOP)
  addr11,         // the page target
  addr11_spaced,  // a blank, then the page target
  word,           // b1 b2 as four digits
  rel,            // the relative target
  bit_rel,        // bit name, relative target
  imm_rel,        // b1, relative target
  direct_rel,     // direct name, relative target
  direct_offset,  // direct name, the offset byte itself
  direct_direct,  // the second direct name (destination) first
  direct,         // direct name
  direct_a,       // direct name, A
  direct_imm,     // direct name, #b2
  direct_ri,      // direct name, @R0/@R1 from bit 0 of the opcode
  direct_rn,      // direct name, R0..R7 from bits 2..0 of the opcode
  bit,            // bit name
  bit_c,          // bit name, C
  imm,            // b1
  imm_a,          // b1, A
};

// What the instruction does to the program counter.
enum class flow_kind : uint8_t { none, jump, branch, call, ret, reti };

// Where a jump, call or branch finds its target.
enum class target_source : uint8_t {
  none,
  absolute11,  // b1 and opcode bits 7..5 within the 2 KiB page of the next instruction
  absolute16,  // b1 b2
  relative,    // the next instruction plus the signed byte at `offset_at`
  indirect,    // A + DPTR
  stack,       // popped from the stack
};

// Opcodes some reader picks out by what they do, beyond the flow. The two
// MOVX kinds come last, so one comparison finds either.
enum class opcode_kind : uint8_t { plain, djnz, movx_read, movx_write };

struct instruction_row {
  uint16_t length;  // bytes, 1 to 3
  uint16_t cycles;  // machine cycles, 1, 2 or 4
  char text[16];    // mnemonic and the operand text that needs no operand byte
  operand_format format;
  flow_kind flow;
  target_source target;
  uint8_t offset_at;  // byte of a relative offset within the instruction
  opcode_kind kind;
};

namespace instruction_rows {
using F = operand_format;
using W = flow_kind;
using T = target_source;
using K = opcode_kind;

// Lengths and machine cycles of the standard 8051 instruction set; the
// undefined opcode A5 is a one-byte, one-cycle no-op.
inline constexpr instruction_row table[256] = {
    {1, 1, "nop   ", F::space, W::none, T::none, 0, K::plain},  // 00
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // 01
    {3, 2, "ljmp  ", F::word, W::jump, T::absolute16, 0, K::plain},  // 02
    {1, 1, "rr    A", F::none, W::none, T::none, 0, K::plain},  // 03
    {1, 1, "inc   A", F::none, W::none, T::none, 0, K::plain},  // 04
    {2, 1, "inc   ", F::direct, W::none, T::none, 0, K::plain},  // 05
    {1, 1, "inc   @R0", F::none, W::none, T::none, 0, K::plain},  // 06
    {1, 1, "inc   @R1", F::none, W::none, T::none, 0, K::plain},  // 07
    {1, 1, "inc   R0", F::none, W::none, T::none, 0, K::plain},  // 08
    {1, 1, "inc   R1", F::none, W::none, T::none, 0, K::plain},  // 09
    {1, 1, "inc   R2", F::none, W::none, T::none, 0, K::plain},  // 0A
    {1, 1, "inc   R3", F::none, W::none, T::none, 0, K::plain},  // 0B
    {1, 1, "inc   R4", F::none, W::none, T::none, 0, K::plain},  // 0C
    {1, 1, "inc   R5", F::none, W::none, T::none, 0, K::plain},  // 0D
    {1, 1, "inc   R6", F::none, W::none, T::none, 0, K::plain},  // 0E
    {1, 1, "inc   R7", F::none, W::none, T::none, 0, K::plain},  // 0F
    {3, 2, "jbc   ", F::bit_rel, W::branch, T::relative, 2, K::plain},  // 10
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // 11
    {3, 2, "lcall ", F::word, W::call, T::absolute16, 0, K::plain},  // 12
    {1, 1, "rrc   A", F::none, W::none, T::none, 0, K::plain},  // 13
    {1, 1, "dec   A", F::none, W::none, T::none, 0, K::plain},  // 14
    {2, 1, "dec   ", F::direct, W::none, T::none, 0, K::plain},  // 15
    {1, 1, "dec   @R0", F::none, W::none, T::none, 0, K::plain},  // 16
    {1, 1, "dec   @R1", F::none, W::none, T::none, 0, K::plain},  // 17
    {1, 1, "dec   R0", F::none, W::none, T::none, 0, K::plain},  // 18
    {1, 1, "dec   R1", F::none, W::none, T::none, 0, K::plain},  // 19
    {1, 1, "dec   R2", F::none, W::none, T::none, 0, K::plain},  // 1A
    {1, 1, "dec   R3", F::none, W::none, T::none, 0, K::plain},  // 1B
    {1, 1, "dec   R4", F::none, W::none, T::none, 0, K::plain},  // 1C
    {1, 1, "dec   R5", F::none, W::none, T::none, 0, K::plain},  // 1D
    {1, 1, "dec   R6", F::none, W::none, T::none, 0, K::plain},  // 1E
    {1, 1, "dec   R7", F::none, W::none, T::none, 0, K::plain},  // 1F
    {3, 2, "jb    ", F::bit_rel, W::branch, T::relative, 2, K::plain},  // 20
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // 21
    {1, 2, "ret   ", F::none, W::ret, T::stack, 0, K::plain},  // 22
    {1, 1, "rl    A", F::none, W::none, T::none, 0, K::plain},  // 23
    {2, 1, "add   A,#", F::imm, W::none, T::none, 0, K::plain},  // 24
    {2, 1, "add   A,", F::direct, W::none, T::none, 0, K::plain},  // 25
    {1, 1, "add   A,@R0", F::none, W::none, T::none, 0, K::plain},  // 26
    {1, 1, "add   A,@R1", F::none, W::none, T::none, 0, K::plain},  // 27
    {1, 1, "add   A,R0", F::none, W::none, T::none, 0, K::plain},  // 28
    {1, 1, "add   A,R1", F::none, W::none, T::none, 0, K::plain},  // 29
    {1, 1, "add   A,R2", F::none, W::none, T::none, 0, K::plain},  // 2A
    {1, 1, "add   A,R3", F::none, W::none, T::none, 0, K::plain},  // 2B
    {1, 1, "add   A,R4", F::none, W::none, T::none, 0, K::plain},  // 2C
    {1, 1, "add   A,R5", F::none, W::none, T::none, 0, K::plain},  // 2D
    {1, 1, "add   A,R6", F::none, W::none, T::none, 0, K::plain},  // 2E
    {1, 1, "add   A,R7", F::none, W::none, T::none, 0, K::plain},  // 2F
    {3, 2, "jnb   ", F::bit_rel, W::branch, T::relative, 2, K::plain},  // 30
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // 31
    {1, 2, "reti", F::none, W::reti, T::stack, 0, K::plain},  // 32
    {1, 1, "rlc   A", F::none, W::none, T::none, 0, K::plain},  // 33
    {2, 1, "addc  A,#", F::imm, W::none, T::none, 0, K::plain},  // 34
    {2, 1, "addc  A,", F::direct, W::none, T::none, 0, K::plain},  // 35
    {1, 1, "addc  A,@R0", F::none, W::none, T::none, 0, K::plain},  // 36
    {1, 1, "addc  A,@R1", F::none, W::none, T::none, 0, K::plain},  // 37
    {1, 1, "addc  A,R0", F::none, W::none, T::none, 0, K::plain},  // 38
    {1, 1, "addc  A,R1", F::none, W::none, T::none, 0, K::plain},  // 39
    {1, 1, "addc  A,R2", F::none, W::none, T::none, 0, K::plain},  // 3A
    {1, 1, "addc  A,R3", F::none, W::none, T::none, 0, K::plain},  // 3B
    {1, 1, "addc  A,R4", F::none, W::none, T::none, 0, K::plain},  // 3C
    {1, 1, "addc  A,R5", F::none, W::none, T::none, 0, K::plain},  // 3D
    {1, 1, "addc  A,R6", F::none, W::none, T::none, 0, K::plain},  // 3E
    {1, 1, "addc  A,R7", F::none, W::none, T::none, 0, K::plain},  // 3F
    {2, 2, "jc    ", F::rel, W::branch, T::relative, 1, K::plain},  // 40
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // 41
    {2, 1, "orl   ", F::imm_a, W::none, T::none, 0, K::plain},  // 42
    {3, 2, "orl   ", F::direct_imm, W::none, T::none, 0, K::plain},  // 43
    {2, 1, "orl   A,#", F::imm, W::none, T::none, 0, K::plain},  // 44
    {2, 1, "orl   A,", F::direct, W::none, T::none, 0, K::plain},  // 45
    {1, 1, "orl   A,@R0", F::none, W::none, T::none, 0, K::plain},  // 46
    {1, 1, "orl   A,@R1", F::none, W::none, T::none, 0, K::plain},  // 47
    {1, 1, "orl   A,R0", F::none, W::none, T::none, 0, K::plain},  // 48
    {1, 1, "orl   A,R1", F::none, W::none, T::none, 0, K::plain},  // 49
    {1, 1, "orl   A,R2", F::none, W::none, T::none, 0, K::plain},  // 4A
    {1, 1, "orl   A,R3", F::none, W::none, T::none, 0, K::plain},  // 4B
    {1, 1, "orl   A,R4", F::none, W::none, T::none, 0, K::plain},  // 4C
    {1, 1, "orl   A,R5", F::none, W::none, T::none, 0, K::plain},  // 4D
    {1, 1, "orl   A,R6", F::none, W::none, T::none, 0, K::plain},  // 4E
    {1, 1, "orl   A,R7", F::none, W::none, T::none, 0, K::plain},  // 4F
    {2, 2, "jnc   ", F::rel, W::branch, T::relative, 1, K::plain},  // 50
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // 51
    {2, 1, "anl   ", F::direct_a, W::none, T::none, 0, K::plain},  // 52
    {3, 2, "anl   ", F::direct_imm, W::none, T::none, 0, K::plain},  // 53
    {2, 1, "anl   A,#", F::imm, W::none, T::none, 0, K::plain},  // 54
    {2, 1, "anl   A,", F::direct, W::none, T::none, 0, K::plain},  // 55
    {1, 1, "anl   A,@R0", F::none, W::none, T::none, 0, K::plain},  // 56
    {1, 1, "anl   A,@R1", F::none, W::none, T::none, 0, K::plain},  // 57
    {1, 1, "anl   A,R0", F::none, W::none, T::none, 0, K::plain},  // 58
    {1, 1, "anl   A,R1", F::none, W::none, T::none, 0, K::plain},  // 59
    {1, 1, "anl   A,R2", F::none, W::none, T::none, 0, K::plain},  // 5A
    {1, 1, "anl   A,R3", F::none, W::none, T::none, 0, K::plain},  // 5B
    {1, 1, "anl   A,R4", F::none, W::none, T::none, 0, K::plain},  // 5C
    {1, 1, "anl   A,R5", F::none, W::none, T::none, 0, K::plain},  // 5D
    {1, 1, "anl   A,R6", F::none, W::none, T::none, 0, K::plain},  // 5E
    {1, 1, "anl   A,R7", F::none, W::none, T::none, 0, K::plain},  // 5F
    {2, 2, "jz    ", F::rel, W::branch, T::relative, 1, K::plain},  // 60
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // 61
    {2, 1, "xrl   ", F::imm_a, W::none, T::none, 0, K::plain},  // 62
    {3, 2, "xrl   ", F::direct_imm, W::none, T::none, 0, K::plain},  // 63
    {2, 1, "xrl   A,#", F::imm, W::none, T::none, 0, K::plain},  // 64
    {2, 1, "xrl   A,", F::direct, W::none, T::none, 0, K::plain},  // 65
    {1, 1, "xrl   A,@R0", F::none, W::none, T::none, 0, K::plain},  // 66
    {1, 1, "xrl   A,@R1", F::none, W::none, T::none, 0, K::plain},  // 67
    {1, 1, "xrl   A,R0", F::none, W::none, T::none, 0, K::plain},  // 68
    {1, 1, "xrl   A,R1", F::none, W::none, T::none, 0, K::plain},  // 69
    {1, 1, "xrl   A,R2", F::none, W::none, T::none, 0, K::plain},  // 6A
    {1, 1, "xrl   A,R3", F::none, W::none, T::none, 0, K::plain},  // 6B
    {1, 1, "xrl   A,R4", F::none, W::none, T::none, 0, K::plain},  // 6C
    {1, 1, "xrl   A,R5", F::none, W::none, T::none, 0, K::plain},  // 6D
    {1, 1, "xrl   A,R6", F::none, W::none, T::none, 0, K::plain},  // 6E
    {1, 1, "xrl   A,R7", F::none, W::none, T::none, 0, K::plain},  // 6F
    {2, 2, "jnz   ", F::rel, W::branch, T::relative, 1, K::plain},  // 70
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // 71
    {2, 2, "orl   C,", F::imm, W::none, T::none, 0, K::plain},  // 72
    {1, 2, "jmp   @A + DPTR", F::none, W::jump, T::indirect, 0, K::plain},  // 73
    {2, 1, "mov   A,#", F::imm, W::none, T::none, 0, K::plain},  // 74
    {3, 2, "mov   ", F::direct_imm, W::none, T::none, 0, K::plain},  // 75
    {2, 1, "mov   @R0,#", F::imm, W::none, T::none, 0, K::plain},  // 76
    {2, 1, "mov   @R1,#", F::imm, W::none, T::none, 0, K::plain},  // 77
    {2, 1, "mov   R0,#", F::imm, W::none, T::none, 0, K::plain},  // 78
    {2, 1, "mov   R1,#", F::imm, W::none, T::none, 0, K::plain},  // 79
    {2, 1, "mov   R2,#", F::imm, W::none, T::none, 0, K::plain},  // 7A
    {2, 1, "mov   R3,#", F::imm, W::none, T::none, 0, K::plain},  // 7B
    {2, 1, "mov   R4,#", F::imm, W::none, T::none, 0, K::plain},  // 7C
    {2, 1, "mov   R5,#", F::imm, W::none, T::none, 0, K::plain},  // 7D
    {2, 1, "mov   R6,#", F::imm, W::none, T::none, 0, K::plain},  // 7E
    {2, 1, "mov   R7,#", F::imm, W::none, T::none, 0, K::plain},  // 7F
    {2, 2, "sjmp  ", F::rel, W::jump, T::relative, 1, K::plain},  // 80
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // 81
    {2, 2, "anl   C,", F::bit, W::none, T::none, 0, K::plain},  // 82
    {1, 2, "movc  A,@A+PC", F::none, W::none, T::none, 0, K::plain},  // 83
    {1, 4, "div   AB", F::none, W::none, T::none, 0, K::plain},  // 84
    {3, 2, "mov   ", F::direct_direct, W::none, T::none, 0, K::plain},  // 85
    {2, 2, "mov   ", F::direct_ri, W::none, T::none, 0, K::plain},  // 86
    {2, 2, "mov   ", F::direct_ri, W::none, T::none, 0, K::plain},  // 87
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 88
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 89
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8A
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8B
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8C
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8D
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8E
    {2, 2, "mov   ", F::direct_rn, W::none, T::none, 0, K::plain},  // 8F
    {3, 2, "mov   DPTR,#", F::word, W::none, T::none, 0, K::plain},  // 90
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // 91
    {2, 2, "mov   ", F::bit_c, W::none, T::none, 0, K::plain},  // 92
    {1, 2, "movc  A,@A+DPTR", F::none, W::none, T::none, 0, K::plain},  // 93
    {2, 1, "subb  A,#", F::imm, W::none, T::none, 0, K::plain},  // 94
    {2, 1, "subb  A,", F::direct, W::none, T::none, 0, K::plain},  // 95
    {1, 1, "subb  A,@R0", F::none, W::none, T::none, 0, K::plain},  // 96
    {1, 1, "subb  A,@R1", F::none, W::none, T::none, 0, K::plain},  // 97
    {1, 1, "subb  A,R0", F::none, W::none, T::none, 0, K::plain},  // 98
    {1, 1, "subb  A,R1", F::none, W::none, T::none, 0, K::plain},  // 99
    {1, 1, "subb  A,R2", F::none, W::none, T::none, 0, K::plain},  // 9A
    {1, 1, "subb  A,R3", F::none, W::none, T::none, 0, K::plain},  // 9B
    {1, 1, "subb  A,R4", F::none, W::none, T::none, 0, K::plain},  // 9C
    {1, 1, "subb  A,R5", F::none, W::none, T::none, 0, K::plain},  // 9D
    {1, 1, "subb  A,R6", F::none, W::none, T::none, 0, K::plain},  // 9E
    {1, 1, "subb  A,R7", F::none, W::none, T::none, 0, K::plain},  // 9F
    {2, 2, "orl   C,/", F::bit, W::none, T::none, 0, K::plain},  // A0
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // A1
    {2, 1, "mov   C,", F::bit, W::none, T::none, 0, K::plain},  // A2
    {1, 2, "inc   DPTR", F::none, W::none, T::none, 0, K::plain},  // A3
    {1, 4, "mul   AB", F::none, W::none, T::none, 0, K::plain},  // A4
    {1, 1, "res   ", F::none, W::none, T::none, 0, K::plain},  // A5
    {2, 2, "mov   @R0,", F::direct, W::none, T::none, 0, K::plain},  // A6
    {2, 2, "mov   @R1,", F::direct, W::none, T::none, 0, K::plain},  // A7
    {2, 2, "mov   R0,", F::direct, W::none, T::none, 0, K::plain},  // A8
    {2, 2, "mov   R1,", F::direct, W::none, T::none, 0, K::plain},  // A9
    {2, 2, "mov   R2,", F::direct, W::none, T::none, 0, K::plain},  // AA
    {2, 2, "mov   R3,", F::direct, W::none, T::none, 0, K::plain},  // AB
    {2, 2, "mov   R4,", F::direct, W::none, T::none, 0, K::plain},  // AC
    {2, 2, "mov   R5,", F::direct, W::none, T::none, 0, K::plain},  // AD
    {2, 2, "mov   R6,", F::direct, W::none, T::none, 0, K::plain},  // AE
    {2, 2, "mov   R7,", F::direct, W::none, T::none, 0, K::plain},  // AF
    {2, 2, "anl   C,/", F::bit, W::none, T::none, 0, K::plain},  // B0
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // B1
    {2, 1, "cpl   ", F::bit, W::none, T::none, 0, K::plain},  // B2
    {1, 1, "cpl   C", F::none, W::none, T::none, 0, K::plain},  // B3
    {3, 2, "cjne  A,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // B4
    {3, 2, "cjne  A,", F::direct_rel, W::branch, T::relative, 2, K::plain},  // B5
    {3, 2, "cjne  @R0,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // B6
    {3, 2, "cjne  @R1,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // B7
    {3, 2, "cjne  R0,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // B8
    {3, 2, "cjne  R1,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // B9
    {3, 2, "cjne  R2,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BA
    {3, 2, "cjne  R3,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BB
    {3, 2, "cjne  R4,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BC
    {3, 2, "cjne  R5,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BD
    {3, 2, "cjne  R6,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BE
    {3, 2, "cjne  R7,#", F::imm_rel, W::branch, T::relative, 2, K::plain},  // BF
    {2, 2, "push  ", F::direct, W::none, T::none, 0, K::plain},  // C0
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // C1
    {2, 1, "clr   ", F::bit, W::none, T::none, 0, K::plain},  // C2
    {1, 1, "clr   C", F::none, W::none, T::none, 0, K::plain},  // C3
    {1, 1, "swap  A", F::none, W::none, T::none, 0, K::plain},  // C4
    {2, 1, "xch   A,", F::direct, W::none, T::none, 0, K::plain},  // C5
    {1, 1, "xch   A,@R0", F::none, W::none, T::none, 0, K::plain},  // C6
    {1, 1, "xch   A,@R1", F::none, W::none, T::none, 0, K::plain},  // C7
    {1, 1, "xch   A,R0", F::none, W::none, T::none, 0, K::plain},  // C8
    {1, 1, "xch   A,R1", F::none, W::none, T::none, 0, K::plain},  // C9
    {1, 1, "xch   A,R2", F::none, W::none, T::none, 0, K::plain},  // CA
    {1, 1, "xch   A,R3", F::none, W::none, T::none, 0, K::plain},  // CB
    {1, 1, "xch   A,R4", F::none, W::none, T::none, 0, K::plain},  // CC
    {1, 1, "xch   A,R5", F::none, W::none, T::none, 0, K::plain},  // CD
    {1, 1, "xch   A,R6", F::none, W::none, T::none, 0, K::plain},  // CE
    {1, 1, "xch   A,R7", F::none, W::none, T::none, 0, K::plain},  // CF
    {2, 2, "pop   ", F::direct, W::none, T::none, 0, K::plain},  // D0
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // D1
    {2, 1, "setb  ", F::bit, W::none, T::none, 0, K::plain},  // D2
    {1, 1, "setb  C", F::none, W::none, T::none, 0, K::plain},  // D3
    {1, 1, "da    A", F::none, W::none, T::none, 0, K::plain},  // D4
    {3, 2, "djnz  ", F::direct_offset, W::branch, T::relative, 2, K::djnz},  // D5
    {1, 1, "xchd  A,@R0", F::none, W::none, T::none, 0, K::plain},  // D6
    {1, 1, "xchd  A,@R1", F::none, W::none, T::none, 0, K::plain},  // D7
    {2, 2, "djnz  R0,", F::rel, W::branch, T::relative, 1, K::djnz},  // D8
    {2, 2, "djnz  R1,", F::rel, W::branch, T::relative, 1, K::djnz},  // D9
    {2, 2, "djnz  R2,", F::rel, W::branch, T::relative, 1, K::djnz},  // DA
    {2, 2, "djnz  R3,", F::rel, W::branch, T::relative, 1, K::djnz},  // DB
    {2, 2, "djnz  R4,", F::rel, W::branch, T::relative, 1, K::djnz},  // DC
    {2, 2, "djnz  R5,", F::rel, W::branch, T::relative, 1, K::djnz},  // DD
    {2, 2, "djnz  R6,", F::rel, W::branch, T::relative, 1, K::djnz},  // DE
    {2, 2, "djnz  R7,", F::rel, W::branch, T::relative, 1, K::djnz},  // DF
    {1, 2, "movx  A,@DPTR", F::none, W::none, T::none, 0, K::movx_read},  // E0
    {2, 2, "ajmp  ", F::addr11_spaced, W::jump, T::absolute11, 0, K::plain},  // E1
    {1, 2, "movx  A,@R0", F::none, W::none, T::none, 0, K::movx_read},  // E2
    {1, 2, "movx  A,@R1", F::none, W::none, T::none, 0, K::movx_read},  // E3
    {1, 1, "clr   A", F::none, W::none, T::none, 0, K::plain},  // E4
    {2, 1, "mov   A,", F::direct, W::none, T::none, 0, K::plain},  // E5
    {1, 1, "mov   A,@R0", F::none, W::none, T::none, 0, K::plain},  // E6
    {1, 1, "mov   A,@R1", F::none, W::none, T::none, 0, K::plain},  // E7
    {1, 1, "mov   A,R0", F::none, W::none, T::none, 0, K::plain},  // E8
    {1, 1, "mov   A,R1", F::none, W::none, T::none, 0, K::plain},  // E9
    {1, 1, "mov   A,R2", F::none, W::none, T::none, 0, K::plain},  // EA
    {1, 1, "mov   A,R3", F::none, W::none, T::none, 0, K::plain},  // EB
    {1, 1, "mov   A,R4", F::none, W::none, T::none, 0, K::plain},  // EC
    {1, 1, "mov   A,R5", F::none, W::none, T::none, 0, K::plain},  // ED
    {1, 1, "mov   A,R6", F::none, W::none, T::none, 0, K::plain},  // EE
    {1, 1, "mov   A,R7", F::none, W::none, T::none, 0, K::plain},  // EF
    {1, 2, "movx  @DPTR,A", F::none, W::none, T::none, 0, K::movx_write},  // F0
    {2, 2, "acall ", F::addr11, W::call, T::absolute11, 0, K::plain},  // F1
    {1, 2, "movx  @R0,A", F::none, W::none, T::none, 0, K::movx_write},  // F2
    {1, 2, "movx  @R1,A", F::none, W::none, T::none, 0, K::movx_write},  // F3
    {1, 1, "cpl   A", F::none, W::none, T::none, 0, K::plain},  // F4
    {2, 1, "mov   ", F::direct_a, W::none, T::none, 0, K::plain},  // F5
    {1, 1, "mov   @R0,A", F::none, W::none, T::none, 0, K::plain},  // F6
    {1, 1, "mov   @R1,A", F::none, W::none, T::none, 0, K::plain},  // F7
    {1, 1, "mov   R0,A", F::none, W::none, T::none, 0, K::plain},  // F8
    {1, 1, "mov   R1,A", F::none, W::none, T::none, 0, K::plain},  // F9
    {1, 1, "mov   R2,A", F::none, W::none, T::none, 0, K::plain},  // FA
    {1, 1, "mov   R3,A", F::none, W::none, T::none, 0, K::plain},  // FB
    {1, 1, "mov   R4,A", F::none, W::none, T::none, 0, K::plain},  // FC
    {1, 1, "mov   R5,A", F::none, W::none, T::none, 0, K::plain},  // FD
    {1, 1, "mov   R6,A", F::none, W::none, T::none, 0, K::plain},  // FE
    {1, 1, "mov   R7,A", F::none, W::none, T::none, 0, K::plain},  // FF
};
}  // namespace instruction_rows

inline constexpr const instruction_row (&instruction_info)[256] = instruction_rows::table;

// The opcodes whose execute() result is the new program counter as it stands:
// every row with a flow of its own.
inline constexpr std::array<bool, 256> is_control_transfer = [] {
  std::array<bool, 256> t{};
  for (std::size_t op = 0; op < 256; ++op) t[op] = instruction_info[op].flow != flow_kind::none;
  return t;
}();

inline constexpr bool is_call(uint8_t op) { return instruction_info[op].flow == flow_kind::call; }
inline constexpr bool is_djnz(uint8_t op) { return instruction_info[op].kind == opcode_kind::djnz; }
inline constexpr bool is_movx_read(uint8_t op) { return instruction_info[op].kind == opcode_kind::movx_read; }
inline constexpr bool is_movx_write(uint8_t op) { return instruction_info[op].kind == opcode_kind::movx_write; }
inline constexpr bool is_movx(uint8_t op) { return instruction_info[op].kind >= opcode_kind::movx_read; }

// The target of an instruction of `row` with opcode `op` at `at` whose
// source is in its own bytes (absolute or relative); `byte(k)` is the
// instruction's byte k. For any other source the address of the next
// instruction. With a row known at compile time the whole decision folds
// away, which the executor relies on.
template <class Byte>
constexpr uint16_t row_target(const instruction_row& row, uint8_t op, uint16_t at, Byte byte) {
  const auto next = static_cast<uint16_t>(at + row.length);
  switch (row.target) {
    case target_source::absolute11:
      return static_cast<uint16_t>((next & 0xF800) | (op & 0xE0) << 3 | byte(1));
    case target_source::absolute16:
      return static_cast<uint16_t>(byte(1) << 8 | byte(2));
    case target_source::relative:
      return static_cast<uint16_t>(next + static_cast<int8_t>(byte(row.offset_at)));
    default:
      return next;
  }
}

template <class Byte>
constexpr uint16_t static_target(uint8_t op, uint16_t at, Byte byte) {
  return row_target(instruction_info[op], op, at, byte);
}

// The target of a jump, call or branch at `address` that its bytes name,
// read from a 65,536-byte code store; none for returns, JMP @A+DPTR and
// every other instruction.
inline std::optional<uint16_t> code_target(const uint8_t* code, uint16_t address) {
  const uint8_t op = code[address];
  const target_source t = instruction_info[op].target;
  if (t != target_source::absolute11 && t != target_source::absolute16 && t != target_source::relative)
    return std::nullopt;
  return static_target(op, address, [&](int k) { return code[static_cast<uint16_t>(address + k)]; });
}
// clang-format on
