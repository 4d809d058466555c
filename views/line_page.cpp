#include "views/line_page.h"

#include <cstdarg>
#include <cstring>

#include "views/format_text.h"
#include "views/my_scroller.h"

namespace {
char page[kLinePageRows * kLinePageColumns];
}

namespace line_page {

void clear() { std::memset(page, 0, sizeof page); }

char* row(int k) { return page + k * kLinePageColumns; }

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
