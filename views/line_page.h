// The text page the state boxes format into: 80 rows of 120 characters, row
// k at character k * 120. A box clears it, formats its rows and writes the
// visible part, all inside one draw; draws never overlap, so one page
// serves every box.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr int kLinePageRows = 80;
inline constexpr int kLinePageColumns = 120;

namespace line_page {

// Zero bytes over the whole page.
void clear();
// The start of row k (0 to 79); kLinePageColumns characters.
char* row(int k);
// The text of row k up to its first zero byte (at most the whole row).
std::string_view text(int k);
// printf into row k, cut to the row; answers the row's text.
std::string_view format(int k, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace line_page
