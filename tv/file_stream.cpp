#include "tv/file_stream.h"

#include <sys/stat.h>

#include <cstdint>

namespace tv {

ofpstream::ofpstream(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) setError();
}

ofpstream::~ofpstream() { close(); }

void ofpstream::writeBytes(const void* data, size_t count) {
  if (count == 0) return;
  if (!file_ || !good()) {
    setError();
    return;
  }
  if (std::fwrite(data, 1, count, file_) != count || std::ferror(file_)) setError();
}

void ofpstream::flush() {
  if (!file_) return;
  if (std::fflush(file_) != 0 || std::ferror(file_)) setError();
}

void ofpstream::close() {
  if (!file_) return;
  // fclose flushes the buffer: a full disk often shows only here.
  if (std::fflush(file_) != 0 || std::ferror(file_)) setError();
  if (std::fclose(file_) != 0) setError();
  file_ = nullptr;
}

ifpstream::ifpstream(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "rb");
  struct stat st {};
  // A directory opens for reading on some systems; it is not a stream.
  if (file_ && (fstat(fileno(file_), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!file_) {
    setError();
    return;
  }
  sized_ = S_ISREG(st.st_mode);
  size_ = sized_ && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
}

ifpstream::~ifpstream() { close(); }

void ifpstream::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

size_t ifpstream::readBytes(void* data, size_t count) {
  if (!file_ || count == 0) return 0;
  const size_t n = std::fread(data, 1, count, file_);
  pos_ += n;
  return n;
}

size_t ifpstream::remaining() const {
  if (!file_) return 0;
  // Files that are not regular (pipes) have no known size.
  if (!sized_) return SIZE_MAX;
  return pos_ < size_ ? size_ - pos_ : 0;
}

}  // namespace tv
