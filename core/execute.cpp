#include "core/processor.h"

uint16_t processor::execute(uint16_t at) { return at; }
void processor::alu_add(uint8_t v) {}
void processor::alu_addc(uint8_t v) {}
void processor::alu_subb(uint8_t v) {}
uint8_t processor::load_hex(const char*, uint8_t*, uint16_t, uint16_t) { return 0; }
uint8_t processor::disassemble(char*, const uint8_t*, uint16_t) { return 1; }
