#include "engine/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* kind_problem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISREG(mode)) return nullptr;
  return "is not a regular file (a pipe or a device)";
}

// Opens without waiting (a FIFO is refused before this) and closes again.
std::string open_problem(const char* path, int flags) {
  const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

}  // namespace

std::string input_file_problem(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return std::strerror(errno);
  if (const char* kind = kind_problem(st.st_mode)) return kind;
  return open_problem(path, O_RDONLY);
}

std::string output_file_problem(const char* path) {
  struct stat st {};
  if (::stat(path, &st) == 0) {
    if (const char* kind = kind_problem(st.st_mode)) return kind;
    return open_problem(path, O_WRONLY | O_APPEND);
  }
  if (errno != ENOENT) return std::strerror(errno);
  // Made and removed again: the event manager makes it when it opens it.
  std::string why = open_problem(path, O_WRONLY | O_CREAT | O_EXCL);
  if (why.empty()) ::unlink(path);
  return why;
}
