// Scratch files for the tests: a folder of the test's own that goes with
// it, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with the
// object. Its name is short ("/tmp/kv<process>_<n>"), so that paths in it
// fit the program's 79-character name fields, and differs between
// processes, so that two builds' suites can run at once.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string path(const std::string& file) const { return (dir_ / file).string(); }
  // Writes `text` to the file and answers its path.
  std::string write(const std::string& file, const std::string& text) const;

 private:
  std::filesystem::path dir_;
};

// The whole file; empty when it cannot be read.
std::string read_file(const std::string& path);
// Replaces the file's contents; false when it cannot be written.
bool write_file(const std::string& path, const std::string& text);

}  // namespace test_support
