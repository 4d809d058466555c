/*
 * Holds the history texts in one static array of deques, indexed by id and built on first use.
 */
#include "tv/history_list.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

namespace tv {

namespace {
std::array<std::deque<std::string>, 256>& lists() {
  static std::array<std::deque<std::string>, 256> l;
  return l;
}
}  // namespace

void historyAdd(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  // Cut before the search, so a long text is compared in the form in which it was stored.
  text = text.substr(0, kHistoryMaxLength);
  auto& l = lists()[id];
  auto it = std::find(l.begin(), l.end(), text);
  if (it != l.end()) l.erase(it);
  l.emplace_front(text);
  while (l.size() > size_t(kHistoryMaxEntries)) l.pop_back();
}

int historyCount(uint8_t id) { return int(lists()[id].size()); }

// The view refers to the stored string; copy it before historyAdd or clearHistory can remove the
// entry.
std::string_view historyStr(uint8_t id, int index) {
  const auto& l = lists()[id];
  if (index < 0 || size_t(index) >= l.size()) return {};
  return l[size_t(index)];
}

void clearHistory() {
  for (auto& l : lists()) l.clear();
}

}  // namespace tv
