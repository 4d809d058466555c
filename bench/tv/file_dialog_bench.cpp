// Opening the file dialog on a directory of 10 000 files: reading and
// sorting the directory, building the dialog and drawing it, on the
// in-memory screen. The target is well under 200 ms per opening.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tv/application.h"
#include "tv/file_dialog.h"
#include "tv/file_list.h"
#include "tv/memory_screen.h"

namespace {

namespace fs = std::filesystem;
using namespace tv;

// 10 000 files (half "*.hex" in mixed case, half other names) and 50
// directories, made once and removed at exit.
struct BigDirectory {
  BigDirectory() {
    path = fs::temp_directory_path() / ("korvan-bench-files-" + std::to_string(::getpid()));
    fs::create_directories(path);
    char name[32];
    for (int i = 0; i < 10000; ++i) {
      std::snprintf(name, sizeof name, (i % 2) ? "prog%05d.HEX" : "data%05d.out", i);
      std::ofstream(path / name) << i;
    }
    for (int i = 0; i < 50; ++i) {
      std::snprintf(name, sizeof name, "dir%02d", i);
      fs::create_directory(path / name);
    }
  }
  ~BigDirectory() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

const BigDirectory& bigDirectory() {
  static BigDirectory d;
  return d;
}

void BM_OpenFileDialogOn10000Files(benchmark::State& state) {
  const fs::path dir = bigDirectory().path;
  const std::string start = (dir / (state.range(0) ? "*" : "*.hex")).string();
  TMemoryScreen screen(80, 25);
  TManualClock clock;
  TApplication app({screen, screen, clock});
  size_t listed = 0;
  for (auto _ : state) {
    auto* d = new TFileDialog("*", "Open a file", "~N~ame", fdOpenButton | fdClearButton | fdNoLoadDir, 1);
    char rec[TFileDialog::kNameSize] = {};
    start.copy(rec, sizeof rec - 1);
    d->setData(rec);
    TProgram::deskTop->insert(d);
    app.flushScreen();
    listed = d->fileList->list().size();
    TView::destroy(d);
  }
  state.counters["entries"] = double(listed);
}
BENCHMARK(BM_OpenFileDialogOn10000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
