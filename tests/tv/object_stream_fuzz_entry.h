// What the object-stream fuzzing runs on each input, both the libFuzzer
// target and the mutation loop of the tests: read objects as a loader does
// until a null object, an error or the end, show the views in host, then
// delete everything the stream gave. Under the sanitizers a crash, a leak or
// a double free shows.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/group.h"
#include "tv/streamable.h"

namespace tv::test {

inline void readObjectStreamForFuzz(std::string_view data, TGroup& host) {
  TMemoryInStream in{std::string(data)};
  std::vector<std::unique_ptr<TStreamable>> owned;
  while (in.good()) {
    TStreamable* obj = in.readObject();
    if (!obj) break;
    // A reference answers an object read before: one taken already, or a
    // view owned by a group read before. Neither is the caller's to keep.
    auto* v = dynamic_cast<TView*>(obj);
    const bool taken = std::any_of(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == obj; });
    if (taken || (v && v->owner)) continue;
    owned.emplace_back(obj);
    if (v) host.insert(v);
  }
  host.drawView();
  // Deleting a view takes it out of host first.
  while (!owned.empty()) owned.pop_back();
}

}  // namespace tv::test
