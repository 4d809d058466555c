/*
 * Judges by probing the file system whether a path can serve as input or output, and answers with
 * an empty string or the reason against it. Both checks begin with stat, so kind and size are
 * settled before anything is opened, and a pipe that is allowed gets only an access test. What
 * passes goes on to a brief open or, for an input with read_through, to a read of its content.
 */
#include "engine/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Opens without waiting and closes again; a FIFO never comes here.
std::string open_problem(const char* path, int flags) {
  // The flags passed in hold neither O_CREAT nor O_TRUNC, so probing an output neither makes the
  // file nor empties it.
  const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

std::string read_problem(const char* path, const file_use& use) {
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) return std::strerror(errno);
  char buffer[1 << 16];
  long total = 0;
  // fread gives a short count for end of file and failure alike, so ferror decides below. Clearing
  // errno keeps an older error from being reported as this one; EIO stands in when the failure set
  // none.
  errno = 0;
  while (std::fread(buffer, 1, sizeof buffer, f) == sizeof buffer) {
    total += static_cast<long>(sizeof buffer);
    if (use.size_cap > 0 && total > use.size_cap) break;  // grew since stat; the loader refuses it
    // Tested after whole 64 KiB blocks only: a limit of 100000 passes 65536 and stops at 131072.
    if (use.read_limit > 0 && total >= use.read_limit) break;
  }
  const int error = std::ferror(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(f);
  return error != 0 ? std::strerror(error) : std::string();
}

const char* kind_problem(mode_t mode, const file_use& use) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISREG(mode)) return nullptr;
  return use.special ? "not a regular file or pipe" : "is not a regular file (a pipe or a device)";
}

}  // namespace

// Whole KiB only, the rest is dropped: 65536 gives "64 KiB", 65535 gives "63 KiB".
std::string size_text(long cap) { return std::to_string(cap / 1024) + " KiB"; }

std::string input_file_problem(const char* path, const file_use& use) {
  struct stat st {};
  if (::stat(path, &st) != 0) return std::strerror(errno);
  if (use.special && S_ISFIFO(st.st_mode)) return ::access(path, R_OK) == 0 ? std::string() : std::strerror(errno);
  if (const char* kind = kind_problem(st.st_mode, use)) return kind;
  if (use.size_cap > 0 && st.st_size > use.size_cap) return "larger than " + size_text(use.size_cap);
  return use.read_through ? read_problem(path, use) : open_problem(path, O_RDONLY);
}

std::string output_file_problem(const char* path, const file_use& use) {
  struct stat st {};
  if (::stat(path, &st) == 0) {
    if (use.special && S_ISFIFO(st.st_mode)) return ::access(path, W_OK) == 0 ? std::string() : std::strerror(errno);
    // With special set, a device skips the kind test and is judged by the open below; a directory
    // is refused in either mode.
    if (S_ISDIR(st.st_mode) || !use.special) {
      if (const char* kind = kind_problem(st.st_mode, use)) return kind;
    }
    return open_problem(path, O_WRONLY | O_APPEND);
  }
  if (errno != ENOENT) return std::strerror(errno);
  // stat follows links and reports ENOENT for a dangling one too; lstat tells it from a name that
  // is simply free.
  if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) return "a symbolic link to a missing file";
  const std::string name = path;
  const std::size_t slash = name.find_last_of('/');
  // "run.log" gives ".", "/run.log" gives "/" and "out/run.log" gives "out".
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  // Making a file needs both write and search permission on its folder.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}
