// The firmware's names and source in the windows, with the C example and
// its symbols loaded as the interactive program loads them beside the HEX
// file: label rows and named targets in the code view, the Source window,
// Go to symbol and the breakpoint Toggle on a source line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/interactive/app_fixture.h"
#include "tv/window.h"
#include "views/code_box.h"
#include "views/history_box.h"
#include "views/source_box.h"

namespace korvan_app_test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(KORVAN_SOURCE_DIR) / "examples";

class SourceViewsTest : public AppTest {
 protected:
  SourceViewsTest() {
    // A short folder: the HEX file's name field holds 79 characters.
    char dir_template[] = "/tmp/korvan_src_XXXXXX";
    dir = mkdtemp(dir_template);
    for (const char* f : {"ticker.ihx", "ticker.cdb", "ticker.c"})
      fs::copy_file(kExamples / f, dir / f, fs::copy_options::overwrite_existing);
  }
  ~SourceViewsTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void load(bool with_symbols = true) {
    app->symbols.beside_program = with_symbols;
    const std::string hex = (dir / "ticker.ihx").string();
    std::snprintf(app->hex_name, sizeof app->hex_name, "%s", hex.c_str());
    app->load_hex_name();
  }

  template <class Box>
  Box* open(uint16_t c) {
    command(c);
    auto* window = dynamic_cast<TWindow*>(app->deskTop->first());
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    for (TView* v : window->views())
      if (auto* b = dynamic_cast<Box*>(v)) return b;
    ADD_FAILURE() << "no box of that kind in front";
    return nullptr;
  }

  std::string row(const TView* box, int r) {
    const TPoint at = box->makeGlobal({0, r});
    std::string s = platform.screen.rawRow(at.y).substr(size_t(at.x), size_t(box->size.x));
    return s.erase(s.find_last_not_of(' ') + 1);
  }
  std::string rows(const TView* box) {
    std::string all;
    for (int r = 0; r < box->size.y; ++r) all += row(box, r) + "\n";
    return all;
  }
  uint8_t attr(const TView* box, int x, int r) {
    const TPoint at = box->makeGlobal({x, r});
    return platform.screen.attrAt(at.x, at.y);
  }
  void show() {
    app->redraw();
    app->flushScreen();
  }

  bool breakpoint_at(uint16_t address) const {
    for (const break_point& b : chip.breakpoints)
      if (b.in_use() != 0 && b.address == address) return true;
    return false;
  }

  fs::path dir;
};

// Addresses from ticker.cdb.
constexpr uint16_t kReadSensor = 0x007D;
constexpr uint16_t kRemember = 0x0086;
constexpr uint16_t kLine49 = 0x00C9;  // "while (ticks == last_tick)"
constexpr uint16_t kLine51 = 0x00D0;  // "last_tick = ticks;"
constexpr uint16_t kLine52 = 0x00D3;  // "remember(slot, read_sensor(last_tick));"
constexpr uint16_t kLine53 = 0x00E9;

TEST_F(SourceViewsTest, CodeViewShowsLabelRowsAndNamedTargetsAndTheHistoryNamesTargets) {
  load();
  auto* code = open<TCodeBox>(command::view_instruction);
  code->followPc = 0x00;
  code->topAddress = kReadSensor;
  show();
  // No label row above the first row; one above remember.
  EXPECT_EQ(row(code, 0), " 007D   E582       mov   A,DPL");
  EXPECT_EQ(row(code, 4), " 0085   22         ret");
  EXPECT_EQ(row(code, 5), "remember:");
  EXPECT_EQ(row(code, 6), " 0086   E582       mov   A,DPL");
  // PgDn goes on after the last instruction shown.
  keys({kbPgDn});
  show();
  EXPECT_EQ(row(code, 0), " 0088   2401       add   A,#01");

  // Following the pc on line 52: the pc stays in the first row even where a
  // label starts, and the calls carry their targets' names.
  chip.pc = kLine52;
  keys({kbAltG});
  show();
  EXPECT_EQ(row(code, 0), " 00D3   850982     mov   DPL,09");
  EXPECT_EQ(row(code, 2), " 00D8   12007D     lcall 007D <read_sensor>");
  EXPECT_EQ(attr(code, 0, 0), code->highlightAttr());
  chip.pc = kRemember;
  keys({kbAltG});
  show();
  EXPECT_EQ(row(code, 0), " 0086   E582       mov   A,DPL");

  chip.pc = kLine52;
  for (int i = 0; i < 3; ++i) chip.step();  // up to and through the lcall
  auto* history = open<ThistoryBox>(command::view_history);
  show();
  EXPECT_EQ(row(history, history->size.y - 1), " 00D8   12007D     lcall 007D <read_sensor>");
}

TEST_F(SourceViewsTest, WithoutSymbolsTheCodeViewRowsStayAsTheyAre) {
  load(false);
  EXPECT_TRUE(app->symbols.empty());
  auto* code = open<TCodeBox>(command::view_instruction);
  code->followPc = 0x00;
  code->topAddress = kReadSensor;
  show();
  EXPECT_EQ(rows(code),
            " 007D   E582       mov   A,DPL\n"
            " 007F   2582       add   A,DPL\n"
            " 0081   6590       xrl   A,P1\n"
            " 0083   F582       mov   DPL,A\n"
            " 0085   22         ret\n"
            " 0086   E582       mov   A,DPL\n"
            " 0088   2401       add   A,#01\n");
  code->topAddress = 0x00D8;
  show();
  EXPECT_EQ(row(code, 0), " 00D8   12007D     lcall 007D");
  // The Source window says what it lacks.
  auto* source = open<TSourceBox>(command::view_source);
  show();
  EXPECT_EQ(rows(source).substr(0, 23), "No source lines loaded\n");
}

TEST_F(SourceViewsTest, SourceWindowHighlightsThePcLineMarksBreakpointsAndHasItsOwnCursor) {
  load();
  chip.pc = kLine52;
  chip.breakpoints.set(0, kLine49);
  chip.breakpoints.set(1, kLine49 + 2);  // inside line 49: no mark of its own
  auto* source = open<TSourceBox>(command::view_source);
  show();
  // The row of a line: its number in columns 2-6.
  auto row_of = [&](unsigned line) {
    char number[8];
    std::snprintf(number, sizeof number, "%5u", line);
    for (int r = 0; r < source->size.y; ++r)
      if (row(source, r).substr(2, 5) == number) return r;
    return -1;
  };
  const int r52 = row_of(52);
  ASSERT_GE(r52, 0) << rows(source);
  EXPECT_EQ(row(source, r52), " >   52         remember(slot, read_sensor(last_tick));");
  EXPECT_EQ(static_cast<TWindow*>(source->owner)->title, "Source ticker.c");  // the window names its file
  EXPECT_EQ(attr(source, 10, r52), source->highlightAttr());
  EXPECT_EQ(attr(source, 10, r52 - 1), source->normalAttr());
  // Out of sight at first: brought to the middle.
  EXPECT_EQ(r52, source->size.y / 2);
  ASSERT_GE(row_of(49), 0);
  EXPECT_EQ(row(source, row_of(49)), "*    49         while (ticks == last_tick)");
  EXPECT_EQ(row(source, row_of(50)).substr(0, 2), "  ");
  EXPECT_EQ(source->cursor, (TPoint{1, r52}));

  // Up moves the cursor and makes the box free: the pc's next line is
  // highlighted, the cursor stays.
  keys({kbUp});
  show();
  EXPECT_EQ(source->followPc, 0x00);
  EXPECT_EQ(row(source, row_of(51)).substr(0, 7), " >   51");
  EXPECT_EQ(row(source, r52).substr(0, 7), "     52");
  chip.pc = kLine53;
  show();
  EXPECT_EQ(attr(source, 10, row_of(53)), source->highlightAttr());
  EXPECT_EQ(attr(source, 10, r52), source->normalAttr());
  EXPECT_EQ(source->cursorLine, 51u);

  // Breakpoint Toggle (F2) works on the cursor line's first address.
  keys({kbF2});
  show();
  EXPECT_TRUE(breakpoint_at(kLine51));
  EXPECT_EQ(row(source, row_of(51)).substr(0, 7), "*>   51");
  // On a line without code: the next line with code.
  keys({kbUp, kbF2});
  show();
  EXPECT_EQ(source->cursorLine, 50u);
  EXPECT_FALSE(breakpoint_at(kLine51));
  EXPECT_EQ(row(source, row_of(51)).substr(0, 7), "     51");

  // Alt+G: back to the pc, following it again.
  keys({kbAltG});
  show();
  EXPECT_EQ(source->followPc, 0xFF);
  EXPECT_EQ(source->cursorLine, 53u);
  chip.pc = kReadSensor;
  keys({kbNoKey});
  show();
  EXPECT_EQ(source->cursorLine, 27u);  // "return (unsigned char)(P1 ^ (tick << 1));"
  EXPECT_EQ(attr(source, 10, row_of(27)), source->highlightAttr());
}

TEST_F(SourceViewsTest, AnUnreadableSourceShowsOneLineAndAChangedOneIsReadAgain) {
  load();
  chip.pc = kLine52;
  fs::remove(dir / "ticker.c");
  auto* source = open<TSourceBox>(command::view_source);
  show();
  EXPECT_EQ(row(source, 0).rfind("Cannot read source file ", 0), 0u) << rows(source);
  EXPECT_EQ(row(source, 1), "");
  // A folder where the file should be.
  fs::create_directory(dir / "ticker.c");
  show();
  EXPECT_EQ(row(source, 0).rfind("Cannot read source file ", 0), 0u) << rows(source);
  fs::remove(dir / "ticker.c");
  // Too large to be a source.
  { std::ofstream out(dir / "ticker.c", std::ios::binary); }
  fs::resize_file(dir / "ticker.c", source_text::kMaxBytes + 1);
  show();
  EXPECT_EQ(row(source, 0).substr(row(source, 0).size() - 11), ": too large") << rows(source);
  fs::remove(dir / "ticker.c");
  // The file comes (back) with other text: it is read again.
  {
    std::ofstream out(dir / "ticker.c", std::ios::binary);
    for (int i = 1; i <= 60; ++i) out << "line\t" << i << "\r\n";
  }
  show();
  int found = -1;
  for (int r = 0; r < source->size.y; ++r)
    if (row(source, r) == " >   52 line    52") found = r;
  EXPECT_GE(found, 0) << rows(source);
  {
    std::ofstream out(dir / "ticker.c", std::ios::binary | std::ios::app);
    out << "one more\n";
  }
  chip.pc = kLine53;
  show();
  found = -1;
  for (int r = 0; r < source->size.y; ++r)
    if (row(source, r) == "     52 line    52") found = r;
  EXPECT_GE(found, 0) << rows(source);
}

TEST_F(SourceViewsTest, GoToSymbolNarrowsTheListAndMovesTheFrontCodeView) {
  load();
  auto* code = open<TCodeBox>(command::view_instruction);
  // Typing narrows: only the names containing "sens" stay.
  text("SENS");
  const std::string shot = modalScreen([&] { command(command::goto_symbol); });
  EXPECT_NE(shot.find("Go to symbol"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Name: SENS"), std::string::npos) << shot;
  EXPECT_NE(shot.find("read_sensor  007D"), std::string::npos) << shot;
  EXPECT_EQ(shot.find("remember"), std::string::npos) << shot;
  EXPECT_EQ(code->topAddress, 0x0000);  // cancelled

  // Backspace widens again; Enter takes the focused one.
  text("rememx");
  platform.screen.pushKey(kbBack);
  platform.screen.pushKey(kbEnter);
  command(command::goto_symbol);
  EXPECT_EQ(app->deskTop->first(), code->owner);
  EXPECT_EQ(code->topAddress, kRemember);
  EXPECT_EQ(code->followPc, 0x00);
  show();
  // The chosen name's label row first; a navigation key ends that.
  EXPECT_EQ(row(code, 0), "remember:");
  EXPECT_EQ(row(code, 1), " 0086   E582       mov   A,DPL");
  TEvent key;
  key.what = evKeyDown;
  key.keyDown.keyCode = kbUp;
  code->handleEvent(key);
  code->topAddress = kRemember;
  show();
  EXPECT_EQ(row(code, 0), " 0086   E582       mov   A,DPL");

  // Alt-L gives the command; without symbols it only says so.
  app->record_only = true;
  keys({kbAltL});
  EXPECT_EQ(app->commands.back(), command::goto_symbol);
}

}  // namespace
}  // namespace korvan_app_test
