// The firmware's names and source in the windows, with the C example and
// its symbols loaded as the interactive program loads them beside the HEX
// file: label rows and named targets in the code view, the Source window,
// Go to symbol and the breakpoint Toggle on a source line.
#include <gtest/gtest.h>
#include <unistd.h>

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

  fs::path dir;
};

TEST_F(SourceViewsTest, Explore) {
  load();
  chip.pc = 0xD3;
  auto* code = open<TCodeBox>(command::view_instruction);
  show();
  std::printf("%s", rows(code).c_str());
  code->followPc = 0;
  code->topAddress = 0x7D;
  show();
  std::printf("%s", rows(code).c_str());
  auto* src = open<TSourceBox>(command::view_source);
  show();
  std::printf("%s", rows(src).c_str());
}

}  // namespace
}  // namespace korvan_app_test
