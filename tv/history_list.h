// History lists: the texts entered in input lines, kept per history id
// (0..255) for the program's lifetime. Each list is bounded, most recent
// first and without duplicates: adding a text already there moves it to
// the front; adding to a full list drops the oldest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tv {

inline constexpr int kHistoryMaxEntries = 20;  // per history id
inline constexpr size_t kHistoryMaxLength = 1024;  // longer texts are cut

// Empty texts are not kept.
void historyAdd(uint8_t id, std::string_view text);
int historyCount(uint8_t id);
// Entry index (0 is the most recent); empty when there is none.
std::string_view historyStr(uint8_t id, int index);
void clearHistory();  // every list

}  // namespace tv
