// The processor part of an environment file: the HEX and event file names,
// one line per breakpoint, watchpoint and logpoint, and the log selection.
#include <cstdio>
#include <cstring>

#include "core/environment_line.h"
#include "core/processor.h"

void processor::apply_environment(const environment_text& parsed) {
  char* const names[] = {env_hex_file_name, input_file_name, output_file_name};
  // Names go by position: HEX, input, output, the order save_environment() passes them in. One too
  // long for its field is cut to kFileNameSize - 1 characters.
  for (std::size_t i = 0; i < parsed.names.size(); ++i)
    std::snprintf(names[i], kFileNameSize, "%s", parsed.names[i].c_str());
  DATA_MEM* const spaces[] = {&internal_data, &sfr, &external_data, &code};
  for (std::size_t i = 0; i < parsed.points.size(); ++i) {
    const point_line& read = parsed.points[i];
    // The position in the file alone picks table and record: with 16 records per table, i = 37
    // gives index 5 in logpoints.
    const int index = static_cast<int>(i % kPointCount);
    if (i < kPointCount) {
      breakpoints.load(index, read.address, read.in_use);
      continue;
    }
    watch_table& table = i < 2 * kPointCount ? watchpoints : logpoints;
    table.load(index, read.address, read.in_use);
    // Four consecutive records share a space, so index 5 watches sfr (5 / 4 = 1).
    table[index].space = spaces[index / 4];
    table[index].resync();
  }
  // Without a selection in the file, the current one stays in force.
  if (parsed.log_selection) log_selection = *parsed.log_selection;
}

std::vector<environment_record> processor::environment_records() const {
  std::vector<environment_record> records;
  // This order must match apply_environment(), since a record carries neither its table nor its
  // space.
  for (const break_point& point : breakpoints) records.push_back({point.address, point.in_use()});
  for (const watch_point& point : watchpoints) records.push_back({point.address, point.in_use()});
  for (const watch_point& point : logpoints) records.push_back({point.address, point.in_use()});
  return records;
}

bool processor::save_environment(const char* file_name) {
  const std::string names[3] = {env_hex_file_name, event_manager.input_event_file, event_manager.output_event_file};
  std::string error;
  const std::optional<std::string> text = format_environment(names, environment_records(), log_selection, error);
  // If formatting fails, nothing is written; the error text is dropped and the caller gets only
  // false.
  return text && write_environment_file(file_name, *text, error);
}
