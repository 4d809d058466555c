// The lines of --trace: the clock before the step, the instruction (with its
// label row and symbol names when symbols are loaded) and A, B, PSW, SP and
// DPTR after it. Formatted by hand into a block that is written out whole;
// each address's instruction text is made once and kept while the code bytes
// under it stay the same.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/chip.h"
#include "symbols/symbol_table.h"

class trace_writer {
 public:
  // `each_line`: hand every line on at once, for an output that something
  // else writes to during the run (serial bytes to standard output).
  trace_writer(std::FILE* out, const symbol_table& symbols, bool each_line);
  ~trace_writer() { flush(); }
  trace_writer(const trace_writer&) = delete;
  trace_writer& operator=(const trace_writer&) = delete;

  // Before the step: the label row of the instruction at PC, if it has one.
  void before_step(chip_type& chip);
  // After the step: the line of the instruction before_step saw.
  void after_step(chip_type& chip, uint32_t clock_before);
  // Hands the buffered lines to the output stream.
  void flush();

 private:
  struct entry {
    uint8_t bytes[3];  // the code bytes the text was made from
    uint8_t length;  // of the text
    const char* label;  // the label row's name, or null
    char text[kDisassemblyLineSize];
  };
  static constexpr std::size_t kBlockSize = 1024 * 1024;
  static constexpr std::size_t kLineRoom = 2 * kDisassemblyLineSize + 64;  // a line with the label row's share

  const entry& instruction_at(chip_type& chip, uint16_t address);
  void put(const char* text, std::size_t n);

  std::FILE* out_;
  const symbol_table& symbols_;
  const bool each_line_;
  std::unique_ptr<entry[]> entries_;  // by address, valid where `made_` says so
  std::unique_ptr<uint64_t[]> made_;  // one bit per address
  const entry* pending_ = nullptr;  // the instruction of the step under way
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;
};
