/*
 * Turns environment files into structured data and back. Loading goes from read_environment_file,
 * which bounds the size, to parse_environment, which splits the text and gives each line its
 * meaning by position alone; saving goes from format_environment to write_environment_file. The
 * steps share no state, and each reports failure through its return value with the reason in the
 * caller's error string.
 */
#include "core/environment_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "events/text_fields.h"

namespace {

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

point_line read_point_line(const char* line) {
  point_line point;
  const char* p = skip_blanks(line);
  uint32_t address = 0;
  // The digit count doubles as the offset of the rest: "00FF 01" gives n = 4, address 0x00FF, then
  // in_use 1.
  const std::size_t n = read_hex_prefix(p, 4, address);
  if (n == 0) return point;
  point.address = static_cast<uint16_t>(address);
  uint32_t in_use = 0;
  if (read_hex_prefix(skip_blanks(p + n), 2, in_use) > 0) point.in_use = static_cast<uint8_t>(in_use);
  return point;
}

bool read_selection_line(const char* line, uint8_t& selection) {
  uint32_t value = 0;
  if (read_hex_prefix(skip_blanks(line), 2, value) == 0) return false;
  selection = static_cast<uint8_t>(value);
  return true;
}

namespace {

// Three names, three groups of 16 points and one selection make 52 lines, so the selection has
// index 51.
constexpr std::size_t kEnvironmentLines = 3 + 3 * 16 + 1;

// Returns true when the name must be refused. A line end inside a name would shift every later
// line of a saved file to the wrong meaning.
bool name_problem(std::string_view name, std::string& error) {
  if (name.size() > kMaxEnvironmentName) {
    error = "a file name longer than " + std::to_string(kMaxEnvironmentName) + " characters";
    return true;
  }
  if (name.find_first_of("\r\n") != std::string_view::npos) {
    error = "a file name with a line end in it";
    return true;
  }
  return false;
}

}  // namespace

std::optional<environment_text> parse_environment(std::string_view text, std::string& error) {
  // Compared as unsigned, so bytes from 0x80 up, as in UTF-8 names, are not mistaken for control
  // bytes.
  for (const char ch : text)
    if (const auto c = static_cast<unsigned char>(ch); c < 0x20 && c != '\n' && c != '\r' && c != '\t') {
      error = "not an environment file (it holds control bytes)";
      return std::nullopt;
    }
  std::vector<std::string_view> lines;
  // A final LF adds no empty line, because the position then equals the text size: "A\nB\n" gives
  // two lines.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end == std::string_view::npos ? text.size() : end + 1;
  }
  // Blank lines past the last one are no harm; anything else is not the format.
  while (lines.size() > kEnvironmentLines && lines.back().find_first_not_of(" \t") == std::string_view::npos)
    lines.pop_back();
  if (lines.size() > kEnvironmentLines) {
    error = "not an environment file (more than " + std::to_string(kEnvironmentLines) + " lines)";
    return std::nullopt;
  }
  environment_text parsed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The line readers need a terminating zero, which a view into the text lacks, hence the copy.
    const std::string line(lines[i]);
    if (i < 3) {
      if (name_problem(line, error)) return std::nullopt;
      parsed.names.push_back(line);
    } else if (i < kEnvironmentLines - 1) {
      parsed.points.push_back(read_point_line(line.c_str()));
    } else {
      uint8_t selection = 0;
      if (read_selection_line(line.c_str(), selection)) parsed.log_selection = selection;
    }
  }
  return parsed;
}

// Points are written as given, without a count check: only with exactly 48 does the selection land
// on the line where the parser looks for it.
std::optional<std::string> format_environment(const std::string (&names)[3],
                                              const std::vector<environment_record>& points, uint8_t log_selection,
                                              std::string& error) {
  std::string text;
  for (const std::string& name : names) {
    if (name_problem(name, error)) return std::nullopt;
    text += name;
    text += '\n';
  }
  // The longest line, "FFFF FF" with its LF and terminating zero, takes 9 bytes.
  char line[16];
  for (const environment_record& p : points) {
    std::snprintf(line, sizeof line, "%04X %02X\n", unsigned{p.address}, unsigned{p.in_use});
    text += line;
  }
  std::snprintf(line, sizeof line, "%02X", unsigned{log_selection});
  text += line;
  return text;
}

bool read_environment_file(const char* file_name, std::string& text, std::string& error) {
  std::FILE* file = std::fopen(file_name, "r");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checks the opened stream itself, since opening a directory for reading can succeed. If fstat
  // fails, reading is still tried.
  if (fstat(fileno(file), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    std::fclose(file);
    error = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    return false;
  }
  text.clear();
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
    // Tested per chunk because a pipe has no size to ask for beforehand. Exactly 65536 bytes still
    // pass.
    if (text.size() > static_cast<std::size_t>(kEnvironmentFileCap)) {
      std::fclose(file);
      error = "larger than " + std::to_string(kEnvironmentFileCap / 1024) + " KiB";
      return false;
    }
  }
  // Must be asked before fclose, after which the stream may no longer be used.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "read error";
    return false;
  }
  return true;
}

bool write_environment_file(const char* file_name, const std::string& text, std::string& error) {
  std::FILE* file = std::fopen(file_name, "w");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes buffered data, so a full disk may show only here. fclose stands first in the
  // condition so that the file is closed even after a short write.
  if (std::fclose(file) != 0 || !written) {
    error = "write error";
    return false;
  }
  return true;
}
