/*
 * Gives each scratch_dir object a folder named from the process id and a running count, and reads
 * and writes whole files in binary mode, so line ends stay as given.
 */
#include "tests/support/scratch_dir.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace test_support {

scratch_dir::scratch_dir() {
  static int made = 0;
  dir_ = std::filesystem::temp_directory_path() / ("kv" + std::to_string(getpid()) + "_" + std::to_string(++made));
  // An ended process with the same id may have left a folder of this name.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

std::string scratch_dir::write(const std::string& file, const std::string& text) const {
  const std::string p = path(file);
  write_file(p, text);
  return p;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then still gives false.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace test_support
