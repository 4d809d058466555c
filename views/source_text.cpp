#include "views/source_text.h"

#include <fstream>
#include <system_error>

#include "symbols/symbol_table.h"

namespace fs = std::filesystem;

namespace {

// The place of a recorded name: beside the symbol file first, then the path
// itself (absolute, or from the working folder).
fs::path find_source(const source_file& file) {
  std::error_code ec;
  const fs::path recorded(file.name);
  if (recorded.is_relative() && !file.dir.empty()) {
    const fs::path beside = fs::path(file.dir) / recorded;
    if (fs::is_regular_file(beside, ec)) return beside;
    const fs::path by_name = fs::path(file.dir) / recorded.filename();
    if (fs::is_regular_file(by_name, ec)) return by_name;
  }
  return recorded;
}

// One line as the window shows it: tabs to the next multiple of 8, other
// control characters as blanks, cut at the cell limit.
std::string expand(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line) {
    if (out.size() >= source_text::kMaxLineCells) break;
    if (ch == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out.push_back(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? ' ' : ch);
  }
  if (out.size() > source_text::kMaxLineCells) out.resize(source_text::kMaxLineCells);
  return out;
}

}  // namespace

void source_text::clear() {
  name_.clear();
  dir_.clear();
  path_.clear();
  loaded_ = false;
  lines_.clear();
  error_.clear();
}

void source_text::show(const source_file& file) {
  const fs::path path = find_source(file);
  std::error_code ec;
  const bool same = loaded_ && file.name == name_ && file.dir == dir_ && path.string() == path_;
  if (same) {
    // A file that could not be read is tried again only when it appears.
    const auto time = fs::last_write_time(path, ec);
    const uintmax_t size = ec ? 0 : fs::file_size(path, ec);
    if (ec ? !readable() : (readable() && time == time_ && size == size_)) return;
  }
  name_ = file.name;
  dir_ = file.dir;
  read(path);
}

void source_text::read(const fs::path& path) {
  loaded_ = true;
  path_ = path.string();
  lines_.clear();
  error_.clear();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error_ = "Cannot read source file " + path_ + ": " + (ec ? ec.message() : "not found or not a file");
    return;
  }
  time_ = fs::last_write_time(path, ec);
  size_ = ec ? 0 : fs::file_size(path, ec);
  if (ec || size_ > kMaxBytes) {
    error_ = "Cannot read source file " + path_ + ": " + (ec ? ec.message() : "too large");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  text.resize(static_cast<size_t>(size_));
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error_ = "Cannot read source file " + path_ + ": read error";
    return;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(expand(line));
    start = end + 1;
  }
}
