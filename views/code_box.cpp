/*
 * Draws code memory as a disassembly and moves its first row by key or with the program counter.
 * takeCode copies the code space's bounds and store pointer from the chip; draw walks forward from
 * topAddress, one instruction length at a time. handleEvent lets navigate move topAddress, then
 * compares it with the program counter to decide whether followPc is set. Without a chip, codeData
 * is null, rows are blank and keys do nothing here.
 */
#include "views/code_box.h"

#include <cstdio>
#include <cstring>

#include "engine/debugger_engine.h"
#include "core/processor.h"

using namespace tv;

namespace {
// A disassembly line with the name of its target.
constexpr int kRowBuffer = kDisassemblyLineSize + static_cast<int>(symbol_table::kMaxName) + 4;
}  // namespace

TCodeBox::TCodeBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  takeCode();
  setLimit(80, 4096);
}

void TCodeBox::attach(const view_context* context) {
  MyScroller::attach(context);
  takeCode();
}

void TCodeBox::takeCode() {
  followPc = 0x00;
  if (chip() == nullptr) {
    codeData = nullptr;
    return;
  }
  const CODE_MEM& code = chip()->code;
  topAddress = lowAddress = code.low;
  highAddress = code.high;
  codeData = code.data;
}

// Looked up at each use and not kept, so symbols loaded or dropped later count from the next draw.
// The table stays the engine's.
const symbol_table* TCodeBox::symbols() const {
  const debugger_engine* engine = context_ != nullptr ? context_->engine : nullptr;
  if (engine == nullptr || engine->symbols.empty()) return nullptr;
  return &engine->symbols.table;
}

uint8_t TCodeBox::length_at(uint32_t address) const {
  // The null buffer asks for the length alone, without text.
  return processor::disassemble(nullptr, codeData, static_cast<uint16_t>(address));
}

void TCodeBox::draw() {
  chip_type* c = chip();
  if (c == nullptr || codeData == nullptr) {
    for (int r = 0; r < size.y; ++r) writeRow(0, r, {}, normalAttr());
    return;
  }
  const uint8_t normal = normalAttr();
  const uint8_t highlight = highlightAttr();
  // Done in draw as well as in handleEvent, so a plain redraw after the program counter has moved
  // is enough to follow it.
  if (followPc == 0xFF) {
    topAddress = c->pc;
    labelOnTop = false;
  }
  const symbol_table* names = symbols();
  // Wider than 16 bits, so that passing FFFF ends the listing.
  uint32_t a = topAddress;
  uint8_t attr = normal;
  // No 16-bit address equals this start value. A label row leaves a unchanged: with a label at
  // 0100, one row shows the name, the next finds labelled equal to a and shows the instruction,
  // and only then does a advance.
  uint32_t labelled = 0x10000;  // the address whose label row is drawn
  char buffer[kRowBuffer];
  for (int r = 0; r < size.y; ++r) {
    if (a > 0xFFFF || a > highAddress) {
      writeRow(0, r, {}, attr);  // in the colour of the row above
      continue;
    }
    // Not above the first row: the instruction at the pc stays there.
    if (names != nullptr && (r > 0 || labelOnTop) && labelled != a) {
      if (const symbol_entry* label = names->code_label_at(static_cast<uint16_t>(a))) {
        labelled = a;
        std::snprintf(buffer, sizeof buffer, "%.*s:", static_cast<int>(symbol_table::kMaxName), label->name.c_str());
        writeRow(0, r, from_column(row_text(buffer, sizeof buffer), delta.x), normal);
        continue;
      }
    }
    std::memset(buffer, 0, sizeof buffer);
    attr = c->pc == a ? highlight : normal;
    const uint8_t length = processor::disassemble(buffer, codeData, static_cast<uint16_t>(a));
    if (names != nullptr) name_code_target(*names, codeData, static_cast<uint16_t>(a), buffer, sizeof buffer);
    // Marked last, because the mark overwrites the first character of the finished text.
    for (const break_point& b : c->breakpoints)
      if (b.in_use() != 0 && b.address == a) buffer[0] = '*';
    writeRow(0, r, from_column(row_text(buffer, sizeof buffer), delta.x), attr);
    a += length;
  }
}

bool TCodeBox::navigate(TKeyCode key, uint16_t pc) {
  // Signed and wider than an address, so Up at 0000 computes -1 and stops at lowAddress where 16
  // bits would wrap to FFFF.
  const int32_t top = topAddress;
  switch (key) {
    case kbAltG: topAddress = pc; break;
    case kbUp: topAddress = static_cast<uint16_t>(top - 1 < lowAddress ? lowAddress : top - 1); break;
    case kbDown: {
      const int32_t next = top + length_at(topAddress);
      if (next < highAddress) topAddress = static_cast<uint16_t>(next);
      break;
    }
    case kbPgUp: topAddress = static_cast<uint16_t>(top - size.y < lowAddress ? 0 : top - size.y); break;
    case kbPgDn: {
      // Past the rows drawn: label rows take rows of their own.
      const symbol_table* names = symbols();
      int32_t next = top;
      for (int i = 0; i < size.y && next <= 0xFFFF; ++i) {
        // i counts rows, so a label costs one more. With five rows and a label on the second
        // instruction, four instructions fit and the fifth leads the next page. A label that would
        // take the last row ends the count, so its instruction is not skipped.
        if (names != nullptr && i > 0 && names->code_label_at(static_cast<uint16_t>(next)) != nullptr && ++i == size.y)
          break;
        next += length_at(static_cast<uint32_t>(next));
      }
      if (next < highAddress) {
        topAddress = static_cast<uint16_t>(next);
        followPc = 0x00;
      }
      return true;  // a refused PgDn leaves the state alone
    }
    case kbCtrlHome: topAddress = lowAddress; break;
    case kbCtrlEnd: topAddress = highAddress; break;
    default: return false;
  }
  // Alt+G still ends up following: handleEvent then finds topAddress equal to the program counter
  // and sets FF again.
  followPc = 0x00;
  return true;
}

void TCodeBox::handleEvent(TEvent& event) {
  MyScroller::handleEvent(event);
  chip_type* c = chip();
  if (c == nullptr || codeData == nullptr) return;
  // The key goes on to the scroll bars, whose movement changes nothing here.
  if (event.what == evKeyDown && navigate(event.keyDown.keyCode, c->pc)) {
    labelOnTop = false;
    drawView();
  }
  if (topAddress == c->pc) followPc = 0xFF;
  if (followPc == 0xFF) {
    topAddress = c->pc;
    drawView();
  }
}
