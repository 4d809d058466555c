/*
 * Writes the instruction trace in two halves around each step. before_step picks up the
 * instruction's text from a cache by address and holds it in pending_; after_step joins it with
 * the registers the step left behind, so it must follow a before_step. Both append to one block,
 * which goes to the stream when it runs short of room, after each line if asked, and on
 * destruction.
 */
#include "batch/trace_writer.h"

#include <cstring>

#include "engine/program_symbols.h"

namespace {

// The two digits of every byte value.
struct hex_pairs {
  char text[256][2];
  constexpr hex_pairs() : text() {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v) {
      text[v][0] = kHex[v >> 4];
      text[v][1] = kHex[v & 15];
    }
  }
};
constexpr hex_pairs kPairs{};

char* hex2(char* p, uint8_t v) {
  std::memcpy(p, kPairs.text[v], 2);
  return p + 2;
}

char* copy(char* p, const char* text, std::size_t n) {
  std::memcpy(p, text, n);
  return p + n;
}

}  // namespace

// The entries and the block start uninitialised; only the bitmap is zeroed, by its trailing
// parentheses. An entry may therefore be read only once its bit is set.
trace_writer::trace_writer(std::FILE* out, const symbol_table& symbols, bool each_line)
    : out_(out),
      symbols_(symbols),
      each_line_(each_line),
      entries_(new entry[0x10000]),
      made_(new uint64_t[0x10000 / 64]()),
      block_(new char[kBlockSize]) {}

const trace_writer::entry& trace_writer::instruction_at(chip_type& chip, uint16_t address) {
  const uint8_t* code = chip.code.data;
  const uint8_t b0 = code[address];
  // The cast wraps the address: at FFFF the next two bytes come from 0000 and 0001.
  const uint8_t b1 = code[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code[static_cast<uint16_t>(address + 2)];
  entry& e = entries_[address];
  uint64_t& word = made_[address / 64];
  const uint64_t bit = uint64_t{1} << (address % 64);
  // The bit is tested first, as the entry holds nothing before that. All three bytes are compared,
  // the longest an 8051 instruction can be, whatever the length of this one.
  if ((word & bit) != 0 && e.bytes[0] == b0 && e.bytes[1] == b1 && e.bytes[2] == b2) return e;
  proc20051::disassemble(e.text, code, address);
  e.label = nullptr;
  if (!symbols_.empty()) {
    if (const symbol_entry* s = symbols_.code_label_at(address)) e.label = s->name.c_str();
    name_code_target(symbols_, code, address, e.text, kDisassemblyLineSize);
  }
  // Measured last, because name_code_target works on the text after disassembly.
  e.length = static_cast<uint8_t>(std::strlen(e.text));
  e.bytes[0] = b0;
  e.bytes[1] = b1;
  e.bytes[2] = b2;
  word |= bit;
  return e;
}

void trace_writer::put(const char* text, std::size_t n) {
  if (used_ + n > kBlockSize) flush();
  // The flush above has already emptied the block, so writing directly keeps the order.
  if (n > kBlockSize) {
    std::fwrite(text, 1, n, out_);
    return;
  }
  std::memcpy(block_.get() + used_, text, n);
  used_ += n;
}

void trace_writer::before_step(chip_type& chip) {
  // Taken now because the step moves PC and may change the code bytes.
  pending_ = &instruction_at(chip, chip.pc);
  if (pending_->label != nullptr) {
    put(pending_->label, std::strlen(pending_->label));
    put(":\n", 2);
    if (each_line_) flush();
  }
}

void trace_writer::after_step(chip_type& chip, uint32_t clock_before) {
  // Room is made up front, since the copies below check no bounds.
  if (used_ + kLineRoom > kBlockSize) flush();
  char* const start = block_.get() + used_;
  char* p = start;
  // Highest byte first: 0x0012AB34 becomes "0012AB34".
  for (int shift = 24; shift >= 0; shift -= 8) p = hex2(p, static_cast<uint8_t>(clock_before >> shift));
  *p++ = ' ';
  p = copy(p, pending_->text, pending_->length);
  // The registers straight from the SFR store, indexed by address.
  const uint8_t* sfr = chip.sfr.data;
  p = copy(p, " | A=", 5);
  p = hex2(p, sfr[0xE0]);
  p = copy(p, " B=", 3);
  p = hex2(p, sfr[0xF0]);
  p = copy(p, " PSW=", 5);
  p = hex2(p, sfr[0xD0]);
  p = copy(p, " SP=", 4);
  p = hex2(p, sfr[0x81]);
  p = copy(p, " DPTR=", 6);
  p = hex2(p, sfr[0x83]);
  p = hex2(p, sfr[0x82]);
  *p++ = '\n';
  used_ += static_cast<std::size_t>(p - start);
  if (each_line_) flush();
}

void trace_writer::flush() {
  if (used_ == 0) return;
  std::fwrite(block_.get(), 1, used_, out_);
  used_ = 0;
}
