#include "views/line_page.h"

#include <cstdarg>
#include <cstring>

#include "views/format_text.h"
#include "views/my_scroller.h"

namespace {
char page[kLinePageRows * kLinePageColumns];
// Rows past this one are still zero: a box formats a dozen rows, and the
// whole page would be cleared after every animated instruction.
int rows_used = kLinePageRows;
}  // namespace

namespace line_page {

void clear() {
  std::memset(page, 0, size_t(rows_used) * kLinePageColumns);
  rows_used = 0;
}

char* row(int k) {
  if (k >= rows_used) rows_used = k + 1;
  return page + k * kLinePageColumns;
}

// Boxes ask for their scroll offset plus the row, and an offset read from a
// desktop file can be anything: rows off the page are empty.
std::string_view text(int k) {
  if (k < 0 || k >= kLinePageRows) return {};
  return row_text(row(k), kLinePageColumns);
}

std::string_view format(int k, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vformat_text(row(k), kLinePageColumns, fmt, args);
  va_end(args);
  return text(k);
}

}  // namespace line_page
