// source_text: the lines of the one source file a Source window shows, read
// once and kept until another file is asked for or the file changes on disk
// (its size or modification time). A file that cannot be read gives one
// line that says why, never a failure of the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct source_file;

class source_text {
 public:
  // Larger files are not shown; no firmware source comes near.
  static constexpr uintmax_t kMaxBytes = 4u << 20;
  // Longer lines are cut (after tabs are expanded).
  static constexpr size_t kMaxLineCells = 1024;

  // Makes the lines those of `file`: found beside the symbol file that named
  // it, else by the path recorded. Reads only when the file is another one
  // or has changed since it was read.
  void show(const source_file& file);
  void clear();

  bool readable() const { return error_.empty(); }
  // The reason a file could not be read, as one line for the window.
  const std::string& error() const { return error_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& path() const { return path_; }

 private:
  void read(const std::filesystem::path& path);

  std::string name_;  // as the symbol file recorded it
  std::string dir_;
  std::string path_;  // the file read
  std::filesystem::file_time_type time_{};
  uintmax_t size_ = 0;
  bool loaded_ = false;
  std::vector<std::string> lines_;
  std::string error_;
};
