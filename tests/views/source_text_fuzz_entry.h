// What the fuzzing of the Source window's file reader runs on each input,
// the libFuzzer target and the tests' mutation loop alike: the input as a
// source file, read the way the window reads it. Every line it gives must
// be one the window can draw: no control character, no line over the cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "symbols/symbol_table.h"
#include "tests/fuzz/memory_file.h"
#include "views/source_text.h"

namespace korvan_fuzz {

inline int fuzz_source_text(const uint8_t* data, std::size_t size) {
  static memory_file file;
  const std::string& path = file.hold(data, size);
  source_text text;
  text.show(source_file{path, ""});
  if (!text.readable()) std::abort();
  std::size_t ends = 0;
  for (std::size_t i = 0; i < size; ++i) ends += data[i] == '\n';
  // One line per line end, and one more for text after the last.
  if (text.lines().size() != ends + (size > 0 && data[size - 1] != '\n')) std::abort();
  for (const std::string& line : text.lines()) {
    if (line.size() > source_text::kMaxLineCells) std::abort();
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  return 0;
}

}  // namespace korvan_fuzz
