// An input stream that passes reads on to another one up to a number of
// bytes in all: what would go past them fails as a short read, and
// overCap says so. Readers of files from outside (help, desktop) take no
// more than their cap, from a pipe as from a file.
#pragma once

#include <cstddef>

#include "tv/streamable.h"

namespace tv {

class TCappedInStream final : public ipstream {
 public:
  TCappedInStream(ipstream& inner, size_t cap) : inner_(inner), left_(cap) {}
  size_t readBytes(void* data, size_t count) override {
    if (count > left_) {
      overCap = true;
      count = left_;
    }
    const size_t n = inner_.readBytes(data, count);
    left_ -= n;
    return n;
  }
  // The inner stream's, so that a read past the cap is tried and seen.
  size_t remaining() const override { return inner_.remaining(); }
  bool overCap = false;

 private:
  ipstream& inner_;
  size_t left_;
};

}  // namespace tv
