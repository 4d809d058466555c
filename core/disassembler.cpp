// One disassembly line: a fixed head (address, instruction bytes, the opcode
// table's text) and the operand text that depends on the operand bytes.
#include <cstdio>

#include "core/names.h"
#include "core/processor.h"

namespace {

// Writes the operand text of one instruction into out (size bytes), in the
// row's operand format.
void format_operand(char* out, std::size_t size, uint8_t op, const uint8_t* code, uint16_t address) {
  const uint8_t b1 = code[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code[static_cast<uint16_t>(address + 2)];
  const unsigned target = static_target(op, address, [&](int k) { return code[static_cast<uint16_t>(address + k)]; });
  out[0] = '\0';
  switch (instruction_info[op].format) {
    case operand_format::none: break;
    case operand_format::space: std::snprintf(out, size, " "); break;
    case operand_format::addr11: std::snprintf(out, size, "%04X", target); break;
    case operand_format::addr11_spaced: std::snprintf(out, size, " %04X", target); break;
    case operand_format::word: std::snprintf(out, size, "%02X%02X", b1, b2); break;
    case operand_format::rel: std::snprintf(out, size, "%04X", target); break;
    case operand_format::bit_rel: std::snprintf(out, size, "%s,%04X", bit_names[b1], target); break;
    case operand_format::imm_rel: std::snprintf(out, size, "%02X,%04X", b1, target); break;
    case operand_format::direct_rel: std::snprintf(out, size, "%s,%04X", direct_names[b1], target); break;
    case operand_format::direct_offset: std::snprintf(out, size, "%s,%02X", direct_names[b1], b2); break;
    case operand_format::direct_direct: std::snprintf(out, size, "%s,%s", direct_names[b2], direct_names[b1]); break;
    case operand_format::direct: std::snprintf(out, size, "%s", direct_names[b1]); break;
    case operand_format::direct_a: std::snprintf(out, size, "%s,A", direct_names[b1]); break;
    case operand_format::direct_imm: std::snprintf(out, size, "%s,#%02X", direct_names[b1], b2); break;
    case operand_format::direct_ri: std::snprintf(out, size, "%s,@R%d", direct_names[b1], op & 1); break;
    case operand_format::direct_rn: std::snprintf(out, size, "%s,R%d", direct_names[b1], op & 7); break;
    case operand_format::bit: std::snprintf(out, size, "%s", bit_names[b1]); break;
    case operand_format::bit_c: std::snprintf(out, size, "%s,C", bit_names[b1]); break;
    case operand_format::imm: std::snprintf(out, size, "%02X", b1); break;
    case operand_format::imm_a: std::snprintf(out, size, "%02X,A", b1); break;
  }
}

}  // namespace

uint8_t processor::disassemble(char* line, const uint8_t* code_store, uint16_t address) {
  const uint8_t op = code_store[address];
  const instruction_row& row = instruction_info[op];
  const uint8_t length = static_cast<uint8_t>(row.length);
  if (line == nullptr) return length;

  const uint8_t b1 = code_store[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code_store[static_cast<uint16_t>(address + 2)];
  char operand_text[24];  // the longest is a bit name, a comma and a target: 15
  format_operand(operand_text, sizeof operand_text, op, code_store, address);

  char head[36];  // 19 characters of head and at most 15 of text
  switch (length) {
    case 1: std::snprintf(head, sizeof head, " %04X   %02X         %s", address, op, row.text); break;
    case 2: std::snprintf(head, sizeof head, " %04X   %02X%02X       %s", address, op, b1, row.text); break;
    default: std::snprintf(head, sizeof head, " %04X   %02X%02X%02X     %s", address, op, b1, b2, row.text); break;
  }
  std::snprintf(line, kDisassemblyLineSize, "%s%s", head, operand_text);
  return length;
}
