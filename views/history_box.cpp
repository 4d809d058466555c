/*
 * Draws the tail of the chip's pc_history as disassembled code. The history holds addresses only;
 * the instruction bytes are read from codeData at drawing time, so a row shows the code as it is
 * now. attach sets codeData anew along with the context, and draw falls back to blank rows while
 * there is no chip or code.
 */
#include "views/history_box.h"

#include <cstring>

#include "engine/debugger_engine.h"
#include "core/processor.h"

using namespace tv;

ThistoryBox::ThistoryBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  codeData = context.chip->code.data;
  setLimit(80, 256);
}

void ThistoryBox::attach(const view_context* context) {
  MyScroller::attach(context);
  codeData = chip() != nullptr ? chip()->code.data : nullptr;
}

void ThistoryBox::draw() {
  chip_type* c = chip();
  const uint8_t attr = normalAttr();
  const int h = size.y;
  const debugger_engine* engine = context_ != nullptr ? context_->engine : nullptr;
  const symbol_table* names = engine != nullptr && !engine->symbols.empty() ? &engine->symbols.table : nullptr;
  // Room for a target's name beside the instruction.
  char buffer[kDisassemblyLineSize + symbol_table::kMaxName + 4];
  for (int r = 0; r < h; ++r) {
    // With h = 20, row 19 maps to kPcHistorySize - 1, the newest entry; a view taller than the
    // history gets negative indices in its top rows, drawn blank.
    const int i = kPcHistorySize - h + r;
    if (c == nullptr || codeData == nullptr || i < 0) {
      writeRow(0, r, {}, attr);
      continue;
    }
    const uint16_t address = c->pc_history[i];
    std::memset(buffer, 0, sizeof buffer);
    processor::disassemble(buffer, codeData, address);
    if (names != nullptr) name_code_target(*names, codeData, address, buffer, sizeof buffer);
    // The mark replaces column 0 of the text, so it goes out of view once delta.x is above 0.
    for (const break_point& b : c->breakpoints)
      if (b.in_use() != 0 && b.address == address) buffer[0] = '*';
    writeRow(0, r, from_column(row_text(buffer, sizeof buffer), delta.x), attr);
  }
}

void ThistoryBox::handleEvent(TEvent& event) { MyScroller::handleEvent(event); }
