// One disassembly line: a fixed head (address, instruction bytes, the opcode
// table's text) and the operand text that depends on the operand bytes.
#include <cstdio>

#include "core/names.h"
#include "core/processor.h"

namespace {

// The offset is signed and counts from the following instruction, wrapping at 16 bits: next 0x0102
// with offset 0xFE gives 0x0100.
uint16_t relative(uint16_t next, uint8_t offset) { return static_cast<uint16_t>(next + static_cast<int8_t>(offset)); }

// Writes the operand text of one instruction into out (size bytes).
void format_operand(char* out, std::size_t size, uint8_t op, uint8_t b1, uint8_t b2, uint16_t address) {
  out[0] = '\0';
  // The target keeps the top five bits of the following instruction's address, takes bits 10..8
  // from the opcode's top three bits and the low byte from b1. At address 0x0FFF, opcode 0xE1 with
  // b1 0x34 gives 0x1000 + 0x700 + 0x34 = 0x1734.
  const uint16_t page = static_cast<uint16_t>(((address + 2) & 0xF800) + (op >> 5) * 256 + b1);
  if ((op & 0x1F) == 0x01) {  // AJMP
    std::snprintf(out, size, " %04X", page);
    return;
  }
  if ((op & 0x1F) == 0x11) {  // ACALL
    std::snprintf(out, size, "%04X", page);
    return;
  }
  switch (op) {
    case 0x00:
      std::snprintf(out, size, " ");
      break;
    case 0x02: case 0x12: case 0x90:
      std::snprintf(out, size, "%02X%02X", b1, b2);
      break;
    // These jumps are two bytes long, so the offset counts from address + 2; the three-byte forms
    // below use address + 3.
    case 0x40: case 0x50: case 0x60: case 0x70: case 0x80:
    case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
      std::snprintf(out, size, "%04X", relative(static_cast<uint16_t>(address + 2), b1));
      break;
    case 0x10: case 0x20: case 0x30:
      std::snprintf(out, size, "%s,%04X", bit_names[b1], relative(static_cast<uint16_t>(address + 3), b2));
      break;
    case 0xB4: case 0xB6: case 0xB7:
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
      std::snprintf(out, size, "%02X,%04X", b1, relative(static_cast<uint16_t>(address + 3), b2));
      break;
    // The instruction stores its source in b1 and its destination in b2, hence the swapped order
    // here.
    case 0x85:  // destination first
      std::snprintf(out, size, "%s,%s", direct_names[b2], direct_names[b1]);
      break;
    case 0x05: case 0x15: case 0x25: case 0x35: case 0x45: case 0x55: case 0x65: case 0x95:
    case 0xA6: case 0xA7: case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
    case 0xC0: case 0xC5: case 0xD0: case 0xE5:
      std::snprintf(out, size, "%s", direct_names[b1]);
      break;
    case 0x52: case 0xF5:
      std::snprintf(out, size, "%s,A", direct_names[b1]);
      break;
    case 0x43: case 0x53: case 0x63: case 0x75:
      std::snprintf(out, size, "%s,#%02X", direct_names[b1], b2);
      break;
    case 0x86: case 0x87:
      std::snprintf(out, size, "%s,@R%d", direct_names[b1], op & 1);
      break;
    // The low three opcode bits select the register, so 0x8D prints R5.
    case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
      std::snprintf(out, size, "%s,R%d", direct_names[b1], op & 7);
      break;
    case 0xB5:
      std::snprintf(out, size, "%s,%04X", direct_names[b1], relative(static_cast<uint16_t>(address + 3), b2));
      break;
    case 0xD5:  // the offset byte itself, not the target
      std::snprintf(out, size, "%s,%02X", direct_names[b1], b2);
      break;
    case 0x82: case 0xA0: case 0xA2: case 0xB0: case 0xB2: case 0xC2: case 0xD2:
      std::snprintf(out, size, "%s", bit_names[b1]);
      break;
    case 0x92:
      std::snprintf(out, size, "%s,C", bit_names[b1]);
      break;
    case 0x24: case 0x34: case 0x44: case 0x54: case 0x64: case 0x72: case 0x74:
    case 0x76: case 0x77: case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
    case 0x94:
      std::snprintf(out, size, "%02X", b1);
      break;
    case 0x42: case 0x62:
      std::snprintf(out, size, "%02X,A", b1);
      break;
    // The operand text stays empty, leaving the opcode table's text to stand alone.
    default:
      break;
  }
}

}  // namespace

// Returns the instruction length in bytes; a null line asks for the length only and skips all
// formatting. Otherwise line must have room for kDisassemblyLineSize characters, including the
// terminator.
uint8_t processor::disassemble(char* line, const uint8_t* code_store, uint16_t address) {
  const uint8_t op = code_store[address];
  const instruction_row& row = instruction_info[op];
  const uint8_t length = static_cast<uint8_t>(row.length);
  if (line == nullptr) return length;

  // Both operand bytes are fetched whatever the length, so code_store must be readable at these
  // addresses too. The casts wrap the index: at address 0xFFFF they read 0x0000 and 0x0001.
  const uint8_t b1 = code_store[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code_store[static_cast<uint16_t>(address + 2)];
  char operand_text[24];  // the longest is a bit name, a comma and a target: 15
  format_operand(operand_text, sizeof operand_text, op, b1, b2, address);

  char head[36];  // 19 characters of head and at most 15 of text
  // The padding shrinks by two spaces for each extra instruction byte, so the text starts after 19
  // characters in all three layouts: 8 + 2 + 9, 8 + 4 + 7 and 8 + 6 + 5.
  switch (length) {
    case 1:
      std::snprintf(head, sizeof head, " %04X   %02X         %s", address, op, row.text);
      break;
    case 2:
      std::snprintf(head, sizeof head, " %04X   %02X%02X       %s", address, op, b1, row.text);
      break;
    default:
      std::snprintf(head, sizeof head, " %04X   %02X%02X%02X     %s", address, op, b1, b2, row.text);
      break;
  }
  std::snprintf(line, kDisassemblyLineSize, "%s%s", head, operand_text);
  return length;
}
