// TSourceBox: the firmware's source file around the instruction at the
// program counter, from the symbols loaded with the program. The line of the
// program counter is highlighted, lines whose first address holds a
// breakpoint in use carry "*" in the first column, and the box's own cursor
// line carries ">" (and the terminal cursor).
//
// While it follows the program counter (followPc FF) every draw shows the
// file of the program counter with the cursor on its line; a line out of
// sight is brought to the middle. Up, Down, PgUp, PgDn, Ctrl+Home
// and Ctrl+End move the cursor and make it free; Alt+G, or the program
// counter reaching the cursor line, makes it follow again.
//
// The window's title is "Source" and the name of the file shown.
//
// Rows: mark, cursor mark, the line number in five columns, a blank, the
// line. Without symbols, or when no file is known yet, one line says so; a
// file that cannot be read shows one line with the reason.
#pragma once

#include <cstdint>
#include <optional>

#include "views/my_scroller.h"
#include "views/source_text.h"

class symbol_table;

class TSourceBox : public MyScroller {
 public:
  TSourceBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
             const view_context& context);
  explicit TSourceBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "view_source";

  // The first address of the cursor line (or of the next line of the file
  // with code); empty when there is none.
  std::optional<uint16_t> cursorAddress() const;

  uint8_t followPc = 0x00;
  int fileIndex = -1;  // the file shown, an index into the table's files; -1: none yet
  uint32_t topLine = 1;  // the line in the first row, 1-based
  uint32_t cursorLine = 1;  // 1-based

 private:
  const symbol_table* symbols() const;
  // The file and line of the program counter, when it is on a source line.
  bool pcLine(uint16_t& file, uint32_t& line) const;
  // Shows the program counter's line, the cursor on it.
  void goToPc();
  // Scrolls only when the line is out of sight: to the middle, or just far enough.
  void keepInSight(uint32_t line, bool centre);
  bool navigate(tv::TKeyCode key);
  uint32_t lineCount() const;
  // A message row in place of the file.
  void drawMessage(const char* text);
  // The window's title names the file shown ("Source" alone for none).
  void nameWindow(const symbol_table* table, int file);

  const symbol_table* titledTable_ = nullptr;
  int titledFile_ = -1;

  source_text text_;
};
