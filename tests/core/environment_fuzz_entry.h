// What the environment reader fuzzing runs on each input: the codec's parse
// of the input as an environment file, put into a processor as a load does.
// Every name must stay a terminated text of its field, every watch and log
// record bound to the space of its index, "not_in_use" must read as a free
// record, and a whole file must read back the same once formatted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/environment_line.h"
#include "core/processor.h"

namespace korvan_fuzz {

inline int fuzz_environment(const uint8_t* data, std::size_t size) {
  static auto* p = new processor();
  std::string error;
  const std::optional<environment_text> parsed =
      parse_environment(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (parsed) p->apply_environment(*parsed);
  if (parsed && parsed->names.size() == 3 && parsed->points.size() == 3 * kPointCount && parsed->log_selection) {
    const std::string names[3] = {parsed->names[0], parsed->names[1], parsed->names[2]};
    std::vector<environment_record> points;
    for (const point_line& q : parsed->points) points.push_back({q.address, q.in_use});
    const std::optional<std::string> text = format_environment(names, points, *parsed->log_selection, error);
    if (!text) std::abort();
    const std::optional<environment_text> back = parse_environment(*text, error);
    if (!back || back->names != parsed->names || back->log_selection != parsed->log_selection) std::abort();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (back->points[i].address != points[i].address || back->points[i].in_use != points[i].in_use) std::abort();
  }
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
