// Object streams over files. The output stream replaces an existing file;
// the input stream reads a regular file. Both share the error state of the
// in-memory streams: a path that cannot be opened, a short read, a write
// the system refuses (a full disk, among others) or a close that fails
// leaves good() false, so the caller can report it (and, for output, delete
// the partial file).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "tv/streamable.h"

namespace tv {

class ofpstream final : public opstream {
 public:
  explicit ofpstream(const std::string& path);
  ~ofpstream() override;  // closes; a failure there is lost, so close() first
  ofpstream(const ofpstream&) = delete;
  ofpstream& operator=(const ofpstream&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Sends what is buffered to the system; errors show in good().
  void flush();
  // Flushes and closes; errors show in good(). Writes after it fail.
  void close();
  const std::string& path() const { return path_; }

  void writeBytes(const void* data, size_t count) override;

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

class ifpstream final : public ipstream {
 public:
  explicit ifpstream(const std::string& path);
  ~ifpstream() override;
  ifpstream(const ifpstream&) = delete;
  ifpstream& operator=(const ifpstream&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  void close();
  const std::string& path() const { return path_; }

  size_t readBytes(void* data, size_t count) override;
  size_t remaining() const override;

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  size_t size_ = 0;  // the file's size when opened
  bool sized_ = false;  // a regular file, whose size is known
  size_t pos_ = 0;
};

}  // namespace tv
