// A small help file compiled from source for the help tests, and a program
// on the in-memory screen showing it in a help window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tv/app_fixture.h"
#include "tools/helpc/help_compiler.h"
#include "tv/help_file.h"
#include "tv/help_viewer.h"
#include "tv/help_window.h"

namespace tv::test {

inline const char* kHelpSource =
    ";; three topics, one reached only by cross-reference\n"
    ".topic Intro = 1, 5\n"
    "Introduction\n"
    "The first paragraph of the introduction has enough words to be wrapped\n"
    "at the width of the window, and it leads to {the keys:Keys}.\n"
    "\n"
    " verbatim   line {{kept}\n"
    "See {more:More} or {keys again:Keys}.\n"
    "\n"
    ".topic Keys = 2\n"
    "Key list\n"
    " F1   help\n"
    " Esc  close\n"
    "\n"
    ".topic More\n"
    "More about it\n"
    "Nothing more; back to {the start:Intro}.\n";

inline std::shared_ptr<THelpFile> compiledHelp(const char* source = kHelpSource) {
  helpc::CompileResult r = helpc::compileHelp(source);
  EXPECT_TRUE(r.ok);
  for (const auto& d : r.diagnostics) ADD_FAILURE() << helpc::formatDiagnostic("help", d);
  return std::make_shared<THelpFile>(std::move(r.topics));
}

inline std::string helpBytes(const THelpFile& f) {
  TMemoryOutStream os;
  f.write(os);
  return os.data();
}

// A help window on the desktop (not modal), showing a context.
struct HelpFixture : AppFixture {
  explicit HelpFixture(uint16_t context = 1) : AppFixture(80, 25), file(compiledHelp()) {
    window = new THelpWindow(file, context);
    TProgram::deskTop->insert(window);
    viewer = window->viewer();
    show();
  }
  // Row y of the viewer, as shown on the screen.
  std::string viewerRow(int y) {
    const TPoint at = viewer->makeGlobal({0, y});
    return screen.rawRow(at.y).substr(size_t(at.x), size_t(viewer->size.x));
  }
  TPoint cellOf(int x, int y) { return viewer->makeGlobal({x, y}); }

  std::shared_ptr<THelpFile> file;
  THelpWindow* window;
  THelpViewer* viewer;
};

}  // namespace tv::test
