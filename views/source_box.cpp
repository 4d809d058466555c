/*
 * Shows a source file with line numbers, breakpoint marks and a cursor line, and highlights the
 * line that covers the program counter. followPc switches between two modes: at 0xFF draw() first
 * moves to the program counter's file and line, at 0x00 the cursor stays where the navigation keys
 * put it. The symbol table links addresses to lines, while text_ supplies the text of the file on
 * display. The vertical position is kept in topLine and cursorLine, counted from 1, and not in the
 * scroller's delta.y.
 */
#include "views/source_box.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/debugger_engine.h"
#include "tv/frame.h"
#include "tv/window.h"

using namespace tv;

namespace {

constexpr int kMarkColumns = 8;  // "*>12345 "

// The first address of each line with code, from a file's lines (in line
// order, then by address).
std::optional<uint16_t> first_address(const std::vector<line_entry>& lines, uint32_t line, bool or_next) {
  auto it =
      std::lower_bound(lines.begin(), lines.end(), line, [](const line_entry& l, uint32_t n) { return l.line < n; });
  if (it == lines.end() || (!or_next && it->line != line)) return std::nullopt;
  return it->address;
}

}  // namespace

TSourceBox::TSourceBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                       const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  followPc = 0xFF;
  setLimit(kMarkColumns + static_cast<int>(source_text::kMaxLineCells), 4096);
  showCursor();
}

void TSourceBox::attach(const view_context* context) {
  MyScroller::attach(context);
  // A box read from a stream starts afresh at the program counter.
  followPc = 0xFF;
  fileIndex = -1;
  text_.clear();
  showCursor();
}

const symbol_table* TSourceBox::symbols() const {
  const debugger_engine* engine = context_ != nullptr ? context_->engine : nullptr;
  if (engine == nullptr || !engine->symbols.table.has_lines()) return nullptr;
  return &engine->symbols.table;
}

bool TSourceBox::pcLine(uint16_t& file, uint32_t& line) const {
  const symbol_table* table = symbols();
  if (table == nullptr || chip() == nullptr) return false;
  const line_entry* l = table->line_covering(chip()->pc);
  if (l == nullptr || l->file >= table->files().size()) return false;
  file = l->file;
  line = l->line;
  return true;
}

uint32_t TSourceBox::lineCount() const { return text_.readable() ? static_cast<uint32_t>(text_.lines().size()) : 0; }

void TSourceBox::keepInSight(uint32_t line, bool centre) {
  const auto rows = static_cast<uint32_t>(std::max(size.y, 1));
  if (line >= topLine && line < topLine + rows) return;
  if (centre)
    topLine = line > rows / 2 ? line - rows / 2 : 1;
  else
    topLine = line < topLine ? line : line - rows + 1;
  if (topLine < 1) topLine = 1;
}

void TSourceBox::goToPc() {
  uint16_t file = 0;
  uint32_t line = 0;
  // When no line covers the program counter, the present file and position stay.
  if (!pcLine(file, line)) return;
  fileIndex = file;
  cursorLine = line;
  // A line out of sight comes to the middle, with what leads up to it.
  keepInSight(line, true);
}

std::optional<uint16_t> TSourceBox::cursorAddress() const {
  const symbol_table* table = symbols();
  if (table == nullptr || fileIndex < 0 || static_cast<size_t>(fileIndex) >= table->files().size()) return std::nullopt;
  // On a line without code, such as a comment, the next line with code supplies the address; past
  // the last such line there is none.
  return first_address(table->lines_of(static_cast<uint16_t>(fileIndex)), cursorLine, true);
}

void TSourceBox::drawMessage(const char* text) {
  writeRow(0, 0, from_column(text, delta.x), normalAttr());
  for (int r = 1; r < size.y; ++r) writeRow(0, r, {}, normalAttr());
  setCursor(0, 0);
}

void TSourceBox::nameWindow(const symbol_table* table, int file) {
  if (table == titledTable_ && file == titledFile_) return;  // drawn after every step: only on a change
  titledTable_ = table;
  titledFile_ = file;
  auto* window = dynamic_cast<tv::TWindow*>(owner);
  if (window == nullptr) return;
  std::string title = "Source";
  if (table != nullptr && file >= 0) title += " " + table->files()[static_cast<size_t>(file)].name;
  if (window->title == title) return;
  window->title = std::move(title);
  if (window->frame != nullptr) window->frame->drawView();
}

void TSourceBox::draw() {
  if (chip() == nullptr) {
    for (int r = 0; r < size.y; ++r) writeRow(0, r, {}, normalAttr());
    return;
  }
  const symbol_table* table = symbols();
  if (followPc == 0xFF && table != nullptr) goToPc();
  // An index of -1 becomes the largest size_t in this comparison, so it takes the branch too and
  // stays -1.
  if (table != nullptr && static_cast<size_t>(fileIndex) >= table->files().size()) fileIndex = -1;
  // Stands before the early returns below, so that the title is also brought up to date when a
  // message is shown in place of the text.
  nameWindow(table, table != nullptr ? fileIndex : -1);
  if (table == nullptr) {
    drawMessage("No source lines loaded");
    return;
  }
  if (fileIndex < 0) {
    char message[48];
    std::snprintf(message, sizeof message, "No source line at %04X", static_cast<unsigned>(chip()->pc));
    drawMessage(message);
    return;
  }
  const auto file = static_cast<uint16_t>(fileIndex);
  text_.show(table->files()[file]);
  if (!text_.readable()) {
    drawMessage(text_.error().c_str());
    return;
  }

  uint16_t pc_file = 0;
  uint32_t pc_line = 0;
  const bool pc_here = pcLine(pc_file, pc_line) && pc_file == file;
  // Lines whose first address holds a breakpoint in use.
  std::vector<uint32_t> marked;
  // Every breakpoint in use is checked against these entries, so they are fetched once, and only
  // when there is one to check.
  const std::vector<line_entry> lines =
      chip()->breakpoints.any_in_use() ? table->lines_of(file) : std::vector<line_entry>{};
  for (const break_point& b : chip()->breakpoints) {
    if (b.in_use() == 0) continue;
    const line_entry* l = table->line_starting_at(b.address);
    if (l != nullptr && l->file == file && first_address(lines, l->line, false) == b.address) marked.push_back(l->line);
  }

  const uint8_t normal = normalAttr();
  const uint8_t highlight = highlightAttr();
  const std::vector<std::string>& shown = text_.lines();
  std::string row;
  for (int r = 0; r < size.y; ++r) {
    const uint32_t n = topLine + static_cast<uint32_t>(r);
    if (n < 1 || n > shown.size()) {
      writeRow(0, r, {}, normal);
      continue;
    }
    char head[kMarkColumns + 8];
    const bool mark = std::find(marked.begin(), marked.end(), n) != marked.end();
    std::snprintf(head, sizeof head, "%c%c%5u ", mark ? '*' : ' ', n == cursorLine ? '>' : ' ',
                  static_cast<unsigned>(n % 100000));
    row.assign(head);
    row += shown[n - 1];
    writeRow(0, r, from_column(row, delta.x), pc_here && n == pc_line ? highlight : normal);
  }
  const int cursor_row = static_cast<int>(cursorLine) - static_cast<int>(topLine);
  // The cursor sits on the '>' column, 1, shifted by sideways scrolling but not below 0. When the
  // cursor line is out of view it goes to the nearest row.
  setCursor(std::max(1 - delta.x, 0), std::clamp(cursor_row, 0, std::max(size.y - 1, 0)));
}

bool TSourceBox::navigate(TKeyCode key) {
  // At least 1, so that with no readable text the keys cannot take cursorLine below the first
  // line.
  const uint32_t count = std::max(lineCount(), 1u);
  const auto page = static_cast<uint32_t>(std::max(size.y, 1));
  switch (key) {
    case kbAltG:
      followPc = 0xFF;
      goToPc();
      return true;
    case kbUp:
      if (cursorLine > 1) --cursorLine;
      break;
    case kbDown:
      if (cursorLine < count) ++cursorLine;
      break;
    // The page keys move topLine along with the cursor, so the cursor keeps its row where the file
    // has room.
    case kbPgUp:
      cursorLine = cursorLine > page ? cursorLine - page : 1;
      topLine = topLine > page ? topLine - page : 1;
      break;
    case kbPgDn:
      cursorLine = std::min(cursorLine + page, count);
      if (topLine + page <= count) topLine += page;
      break;
    case kbCtrlHome: cursorLine = 1; break;
    case kbCtrlEnd: cursorLine = count; break;
    default: return false;
  }
  // Only the movement keys get here: kbAltG and unhandled keys have returned by now, so the latter
  // leave the mode alone.
  followPc = 0x00;
  keepInSight(cursorLine, false);
  return true;
}

void TSourceBox::handleEvent(TEvent& event) {
  MyScroller::handleEvent(event);
  if (chip() == nullptr || symbols() == nullptr) return;
  if (event.what == evKeyDown && navigate(event.keyDown.keyCode)) {
    drawView();
    clearEvent(event);
    return;
  }
  // Like the code view: the program counter on the cursor line follows again.
  uint16_t file = 0;
  uint32_t line = 0;
  // A key that moved the cursor has already returned above, so following resumes at a later event.
  if (followPc == 0x00 && pcLine(file, line) && static_cast<int>(file) == fileIndex && line == cursorLine)
    followPc = 0xFF;
  // draw() is what moves the box to the program counter, so following needs a redraw here.
  if (followPc == 0xFF) drawView();
}
