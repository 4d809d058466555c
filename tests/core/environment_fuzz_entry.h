// What the environment reader fuzzing runs on each input: the processor's
// reader over the input as an environment file. Every name must stay a
// terminated text of its field, every watch and log record bound to the
// space of its index, and "not_in_use" must read as a free record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/environment_line.h"
#include "core/processor.h"
#include "tests/fuzz/memory_file.h"

namespace korvan_fuzz {

inline int fuzz_environment(const uint8_t* data, std::size_t size) {
  static auto* p = new processor();
  static memory_file file;
  const std::string& path = file.hold(data, size);
  p->load_environment(path.c_str());
  for (const char* name : {p->env_hex_file_name, p->input_file_name, p->output_file_name}) {
    if (std::memchr(name, '\0', kFileNameSize) == nullptr) std::abort();
  }
  const DATA_MEM* spaces[] = {&p->internal_data, &p->sfr, &p->external_data, &p->code};
  for (int i = 0; i < kPointCount; ++i) {
    const watch_point& w = p->watchpoints[i];
    const watch_point& l = p->logpoints[i];
    if ((w.space != nullptr && w.space != spaces[i / 4]) || (l.space != nullptr && l.space != spaces[i / 4]))
      std::abort();
  }
  // The point parser on the input itself, cut at a line end or not.
  char line[81];
  const std::size_t n = size < sizeof line - 1 ? size : sizeof line - 1;
  std::memcpy(line, data, n);
  line[n] = '\0';
  const point_line read = read_point_line(line);
  if (std::strncmp(line, "not_in_use", 10) == 0 && (read.address != 0 || read.in_use != 0)) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
