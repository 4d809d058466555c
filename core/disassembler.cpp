// One disassembly line: a fixed head (address, instruction bytes, the opcode
// table's text) and the operand text that depends on the operand bytes.
// Formatted by hand: the code and history windows disassemble every row
// after every animated instruction, and traces every instruction.
#include "core/names.h"
#include "core/processor.h"

namespace {

// Appends to a line of kDisassemblyLineSize bytes, keeping the last for the
// terminating zero.
struct line_writer {
  char* p;
  char* const end;

  void put(char c) {
    if (p < end) *p++ = c;
  }
  void text(const char* s) {
    while (*s != '\0') put(*s++);
  }
  void hex2(unsigned v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    put(kDigits[(v >> 4) & 0xF]);
    put(kDigits[v & 0xF]);
  }
  void hex4(unsigned v) {
    hex2(v >> 8);
    hex2(v);
  }
  void spaces(int n) {
    while (n-- > 0) put(' ');
  }
};

// The operand text of one instruction, in the row's operand format.
void put_operand(line_writer& w, uint8_t op, const uint8_t* code, uint16_t address) {
  const uint8_t b1 = code[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code[static_cast<uint16_t>(address + 2)];
  const unsigned target = static_target(op, address, [&](int k) { return code[static_cast<uint16_t>(address + k)]; });
  switch (instruction_info[op].format) {
    case operand_format::none: break;
    case operand_format::space: w.put(' '); break;
    case operand_format::addr11: w.hex4(target); break;
    case operand_format::addr11_spaced:
      w.put(' ');
      w.hex4(target);
      break;
    case operand_format::word:
      w.hex2(b1);
      w.hex2(b2);
      break;
    case operand_format::rel: w.hex4(target); break;
    case operand_format::bit_rel:
      w.text(bit_names[b1]);
      w.put(',');
      w.hex4(target);
      break;
    case operand_format::imm_rel:
      w.hex2(b1);
      w.put(',');
      w.hex4(target);
      break;
    case operand_format::direct_rel:
      w.text(direct_names[b1]);
      w.put(',');
      w.hex4(target);
      break;
    case operand_format::direct_offset:
      w.text(direct_names[b1]);
      w.put(',');
      w.hex2(b2);
      break;
    case operand_format::direct_direct:
      w.text(direct_names[b2]);
      w.put(',');
      w.text(direct_names[b1]);
      break;
    case operand_format::direct: w.text(direct_names[b1]); break;
    case operand_format::direct_a:
      w.text(direct_names[b1]);
      w.text(",A");
      break;
    case operand_format::direct_imm:
      w.text(direct_names[b1]);
      w.text(",#");
      w.hex2(b2);
      break;
    case operand_format::direct_ri:
      w.text(direct_names[b1]);
      w.text(",@R");
      w.put(static_cast<char>('0' + (op & 1)));
      break;
    case operand_format::direct_rn:
      w.text(direct_names[b1]);
      w.text(",R");
      w.put(static_cast<char>('0' + (op & 7)));
      break;
    case operand_format::bit: w.text(bit_names[b1]); break;
    case operand_format::bit_c:
      w.text(bit_names[b1]);
      w.text(",C");
      break;
    case operand_format::imm: w.hex2(b1); break;
    case operand_format::imm_a:
      w.hex2(b1);
      w.text(",A");
      break;
  }
}

}  // namespace

uint8_t processor::disassemble(char* line, const uint8_t* code_store, uint16_t address) {
  const uint8_t op = code_store[address];
  const instruction_row& row = instruction_info[op];
  const uint8_t length = static_cast<uint8_t>(row.length);
  if (line == nullptr) return length;

  // " AAAA   " and the instruction's bytes in a field of 11, then the text.
  line_writer w{line, line + kDisassemblyLineSize - 1};
  w.put(' ');
  w.hex4(address);
  w.spaces(3);
  const int shown = length < 3 ? length : 3;
  for (int k = 0; k < shown; ++k) w.hex2(code_store[static_cast<uint16_t>(address + k)]);
  w.spaces(11 - 2 * shown);
  w.text(row.text);
  put_operand(w, op, code_store, address);
  *w.p = '\0';
  return length;
}
