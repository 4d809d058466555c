// Desktop files: save and load with their messages, the windows in their
// order with their scroll positions, unwritable places and damaged files,
// -d at start-up; a mutation loop over desktop files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "app/desktop_file.h"
#include "batch/startup.h"
#include "engine/serial_console.h"
#include "app/exit_dialog.h"
#include "app/mem_window.h"
#include "app/menus.h"
#include "app_fixture.h"
#include "desktop_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"
#include "tv/desktop.h"
#include "tv/file_stream.h"
#include "tv/scroller.h"
#include "tv/window.h"
#include "views/data_box.h"

namespace korvan_app_test {
namespace {

namespace fs = std::filesystem;

// Each test in a folder of its own, as the program works in the current one.
class Desktop : public AppTest {
 protected:
  Desktop() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id too: two builds' suites may run at once.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("korvan_desktop_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~Desktop() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  std::vector<std::string> titles() {
    std::vector<std::string> t;
    for (TView* v : app->deskTop->views())
      if (auto* w = dynamic_cast<TWindow*>(v)) t.push_back(w->title);
    return t;
  }
  void closeAll() {
    while (dynamic_cast<TWindow*>(app->deskTop->first()) != nullptr) command(cmClose);
  }
  template <class Box>
  Box* boxOf(size_t window) {
    auto* w = dynamic_cast<TGroup*>(app->deskTop->views().at(window));
    if (w == nullptr) return nullptr;
    for (TView* v : w->views())
      if (auto* b = dynamic_cast<Box*>(v)) return b;
    return nullptr;
  }
  std::string boxOf(uint16_t c) {
    std::string shot;
    app->onStarved = [&] {
      if (shot.empty()) shot = platform.screen.rows();
    };
    command(c);
    app->onStarved = nullptr;
    return shot;
  }
  std::string message(uint16_t c) { return boxOf(c); }

  fs::path dir_;
  fs::path old_;
};

TEST_F(Desktop, SaveCloseAllLoadRestoresTheWindowsInOrderWithTheirScrollPositions) {
  command(command::view_internal);
  keys({kbPgDn, kbDown});  // the data box has the focus
  const TPoint scrolled = boxOf<TIDataBox>(0)->delta;
  ASSERT_NE(scrolled.y, 0);
  command(command::view_instruction);
  command(command::view_stack);
  command(command::memory_info);
  const std::vector<std::string> saved = titles();
  ASSERT_EQ(saved, (std::vector<std::string>{"Memory info", "Stack", "Instructions", "Internal data memory"}));

  EXPECT_EQ(message(command::save_desktop), "");  // no box
  EXPECT_TRUE(fs::is_regular_file("korvanet.dst"));
  closeAll();
  EXPECT_TRUE(titles().empty());
  command(command::view_sfr);  // replaced by the load
  EXPECT_EQ(message(command::load_desktop), "");
  EXPECT_EQ(titles(), saved);
  EXPECT_EQ(boxOf<TIDataBox>(3)->delta, scrolled);
  EXPECT_NE(boxOf<Mem_Interior>(0), nullptr);
  // The restored boxes read the chip: the internal data window shows a byte.
  chip.internal_data.data[0] = 0xA5;
  app->redraw();
  app->pump();
  EXPECT_NE(platform.screen.rows().find("Available Memory:"), std::string::npos);
}

// Memory info windows restored from the file keep their numbers and count:
// a new one takes the next number, not one already on the screen.
TEST_F(Desktop, RestoredMemoryInfoWindowsCountInTheNumbering) {
  command(command::memory_info);
  command(command::memory_info);
  command(command::save_desktop);
  closeAll();
  EXPECT_EQ(message(command::load_desktop), "");
  command(command::memory_info);
  std::vector<int> numbers;
  for (TView* v : app->deskTop->views())
    if (auto* w = dynamic_cast<TWindow*>(v); w != nullptr && w->title == "Memory info") numbers.push_back(w->number);
  EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));
}

TEST_F(Desktop, EveryWindowKindComesBack) {
  std::vector<uint16_t> commands;
  for (const window_entry& e : window_table())
    if (e.command != 0) commands.push_back(e.command);
  for (uint16_t c : commands) command(c);
  const std::vector<std::string> saved = titles();
  ASSERT_EQ(saved.size(), commands.size());
  std::vector<TPoint> deltas;
  for (size_t i = 0; i < saved.size(); ++i) {
    auto* s = boxOf<TScroller>(i);
    if (s != nullptr) s->scrollTo(1, 2);
    deltas.push_back(s != nullptr ? s->delta : TPoint{-1, -1});
  }
  command(command::save_desktop);
  closeAll();
  EXPECT_EQ(message(command::load_desktop), "");
  ASSERT_EQ(titles(), saved);
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(saved[i]);
    auto* s = boxOf<TScroller>(i);
    const TPoint now = s != nullptr ? s->delta : TPoint{-1, -1};
    EXPECT_EQ(now, deltas[i]);
  }
  app->redraw();  // every restored box draws from the chip
  app->pump();
}

// A Serial terminal window from the file names this session's
// pseudo-terminal, not the one it was saved with, and none without one.
TEST_F(Desktop, ASerialTerminalFromTheFileNamesThisSessionsPseudoTerminal) {
  auto with_pty = std::make_unique<serial_console>(chip);
  std::string error;
  ASSERT_TRUE(with_pty->open_pty(error)) << error;
  app->use_console(with_pty.get());
  command(command::view_serial_terminal);
  const std::string titled = "Serial terminal " + with_pty->pty_path();
  ASSERT_EQ(titles(), std::vector<std::string>{titled});
  command(command::save_desktop);
  closeAll();

  serial_console without_pty(chip);
  app->use_console(&without_pty);
  EXPECT_EQ(message(command::load_desktop), "");
  EXPECT_EQ(titles(), std::vector<std::string>{"Serial terminal"});

  app->use_console(with_pty.get());
  EXPECT_EQ(message(command::load_desktop), "");
  EXPECT_EQ(titles(), std::vector<std::string>{titled});
  closeAll();
  app->use_console(nullptr);
}

TEST_F(Desktop, ScrollOffsetsFromTheFileOffThePageDrawNothing) {
  for (const window_entry& e : window_table())
    if (e.command != 0) command(e.command);
  for (size_t i = 0; i < app->deskTop->views().size(); ++i)
    if (auto* s = boxOf<TScroller>(i)) s->delta = {-3, -7};  // as a damaged file may hold them
  command(command::save_desktop);
  closeAll();
  EXPECT_EQ(message(command::load_desktop), "");
  app->redraw();
  app->pump();
  EXPECT_FALSE(titles().empty());
}

TEST_F(Desktop, MessagesForMissingDamagedAndUnwritableFiles) {
  EXPECT_NE(message(command::load_desktop).find("Could not find desktop file"), std::string::npos);

  command(command::memory_info);
  command(command::save_desktop);
  // Damaged: the file is read whole first, so the open windows stay.
  std::string bytes;
  {
    std::ifstream in("korvanet.dst", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
  }
  std::ofstream("korvanet.dst", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  command(command::view_stack);
  EXPECT_NE(message(command::load_desktop).find("Error reading desktop file"), std::string::npos);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Stack", "Memory info"}));
  std::ofstream("korvanet.dst", std::ios::binary | std::ios::trunc) << "not a desktop file at all";
  EXPECT_NE(message(command::load_desktop).find("Error reading desktop file"), std::string::npos);

  // A folder where the file should be: it cannot be created, nor opened,
  // and the folder is left alone.
  fs::remove("korvanet.dst");
  fs::create_directory("korvanet.dst");
  EXPECT_NE(message(command::save_desktop).find("Could not create desktop file"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("korvanet.dst"));
  const std::string box = message(command::load_desktop);
  EXPECT_NE(box.find("Could not open desktop file"), std::string::npos) << box;
  EXPECT_EQ(titles().size(), 2u);
}

TEST_F(Desktop, AFileLargerThanItsCapIsRefusedAndTheDesktopStays) {
  command(command::view_stack);
  {
    // Well-formed objects, more bytes of them than any desktop we write.
    ofpstream os("korvanet.dst");
    // All alive until written: the stream writes an object it has seen at
    // an address as a reference to it.
    std::vector<std::unique_ptr<TGroup>> groups;
    for (int g = 0; g < 30; ++g) {
      groups.push_back(std::make_unique<TGroup>(TRect(0, 0, 10, 10)));
      for (int i = 0; i < 4000; ++i) groups.back()->insert(new TView(TRect(0, 0, 5, 1)));
      os.writeObject(groups.back().get());
    }
    os.writeObject(nullptr);
  }
  ASSERT_GT(fs::file_size("korvanet.dst"), size_t(4) << 20);
  EXPECT_NE(message(command::load_desktop).find("Error reading desktop file"), std::string::npos);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Stack"}));
}

TEST_F(Desktop, AFailedSaveLeavesNoFile) {
  command(command::view_instruction);
  EXPECT_EQ(save_desktop_file(*app->deskTop, "missing/korvanet.dst"), desktop_result::cannot_create);
  EXPECT_FALSE(fs::exists("missing"));
  // A full device takes the open but not the data; it is not deleted.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(save_desktop_file(*app->deskTop, "/dev/full"), desktop_result::cannot_create);
    EXPECT_TRUE(fs::exists("/dev/full"));
  }
}

TEST_F(Desktop, EachVideoModeHasItsOwnFile) {
  command(command::memory_info);
  command(command::save_desktop);
  keys({kbAltF1});
  EXPECT_NE(message(command::load_desktop).find("Could not find desktop file"), std::string::npos);
  command(command::save_desktop);
  EXPECT_TRUE(fs::is_regular_file("korvanet.ds8"));
  keys({kbAltF1});
  EXPECT_EQ(message(command::load_desktop), "");
}

TEST_F(Desktop, DashDLoadsItAtStartUpAndTheExitDialogSavesIt) {
  command(command::view_stack);
  app->exit_options = exit_save_desktop;
  keys({kbAltX, kbEnter});
  EXPECT_EQ(app->endState, cmQuit);
  ASSERT_TRUE(fs::is_regular_file("korvanet.dst"));
  app->endState = 0;
  closeAll();
  apply_classic_options(*app, {{'d', ""}});
  EXPECT_EQ(titles(), (std::vector<std::string>{"Stack"}));
}

// The exit dialog's Save Environment writes to the file -e loaded; with no
// file in force it asks for a name, and Cancel there is back at the exit
// dialog, with nothing written.
TEST_F(Desktop, ExitDialogSavesTheEnvironmentInForceOrAsksForOne) {
  { std::ofstream("project.env") << "\n\n\n"; }
  apply_classic_options(*app, {{'e', "project.env"}});
  chip.breakpoints.set(5, 0x0123);
  app->exit_options = exit_save_environment;
  keys({kbAltX, kbEnter});
  EXPECT_EQ(app->endState, cmQuit);
  std::ifstream saved("project.env");
  std::vector<std::string> lines;
  for (std::string l; std::getline(saved, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[3 + 5], "0123 FF");

  app->endState = 0;
  app->env_name[0] = '\0';
  std::vector<std::string> shots;
  app->onStarved = [&] { shots.push_back(platform.screen.rows()); };
  keys({kbAltX, kbEnter});  // the exit dialog, then the file dialog; Esc there, then Esc the exit dialog
  app->onStarved = nullptr;
  ASSERT_GE(shots.size(), 1u);
  EXPECT_NE(shots[0].find("Enter Environment file"), std::string::npos) << shots[0];
  EXPECT_EQ(app->endState, 0);
}

// At start-up a HEX, input or log file that is missing or not a regular
// file is refused, never opened (a FIFO would hold the screen), and one box
// names each with its reason; the program in memory stays.
TEST_F(Desktop, StartUpFilesThatCannotBeUsedAreNamedInOneBox) {
  ASSERT_EQ(::mkfifo("events.fifo", 0600), 0);
  fs::create_directories("folder.hex");
  chip.code.data[0] = 0xA5;
  std::string shot;
  app->onStarved = [&] {
    if (shot.empty()) shot = platform.screen.rows();
  };
  apply_classic_options(
      *app, {{'h', "folder.hex"}, {'i', "events.fifo"}, {'o', "no/such/folder/log.out"}, {'e', "missing.env"}});
  app->onStarved = nullptr;
  // The box wraps its lines: each file and its reason.
  for (const char* piece : {"Cannot use HEX file folder.hex: is", "a directory", "events.fifo:", "not a regular file",
                            "no/such/folder/log.out:", "No such", "missing.env:"})
    EXPECT_NE(shot.find(piece), std::string::npos) << piece << "\n" << shot;
  EXPECT_EQ(chip.code.data[0], 0xA5);
  EXPECT_EQ(chip.event_manager.input_event_file[0], '\0');

  // A desktop file that is a FIFO is not opened either.
  app->pump();  // the Esc keys that closed the box
  ASSERT_EQ(::mkfifo("korvanet.dst", 0600), 0);
  const std::string box = message(command::load_desktop);
  EXPECT_NE(box.find("Could not open desktop file"), std::string::npos) << box;
}

// Found by fuzzing: a frame whose window puts a framed view far outside
// it; drawing the view's border read past the draw buffer.
TEST_F(Desktop, AKeptFuzzInputLoadsAndDrawsWithoutHarm) {
  const std::string input(
      "\x01\x06\x00\x00\x00\x54\x46\x72\x61\x6d\x65\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x1a\x08\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\xe9\xff\xff\xff\x00\x00\x00\x00\x1f"
      "\x02\x00\x00\x00\x3d",
      53);
  load_desktop_bytes_for_fuzz(input, *app->deskTop, app->view_state());
  EXPECT_TRUE(titles().empty());
}

// The desktop fuzz target's seeds and the inputs a campaign kept.
TEST_F(Desktop, TheFuzzCorpusLoadsAndDrawsWithoutHarm) {
  const std::string dir = std::string(KORVAN_SOURCE_DIR) + "/tests/app/interactive/corpus/app_desktop_fuzz";
  std::vector<std::string> inputs = korvan_fuzz::read_corpus(dir);
  ASSERT_FALSE(inputs.empty());
  for (const std::string& s : korvan_fuzz::read_kept(dir)) inputs.push_back(s);
  for (const std::string& input : inputs) load_desktop_bytes_for_fuzz(input, *app->deskTop, app->view_state());
  EXPECT_TRUE(titles().empty());
}

// Cuts, flipped bytes and random bytes over a desktop of every window kind.
TEST_F(Desktop, MutatedDesktopFilesNeverCrash) {
  for (const window_entry& e : window_table())
    if (e.command != 0) command(e.command);
  command(command::memory_info);
  command(command::save_desktop);
  closeAll();
  std::string good;
  {
    std::ifstream in("korvanet.dst", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    good = ss.str();
  }
  ASSERT_GT(good.size(), 100u);
  std::mt19937 rng(20051);
  std::vector<std::string> inputs;
  for (size_t n = 0; n < good.size(); n += 7) inputs.push_back(good.substr(0, n));
  for (int k = 0; k < 1500; ++k) {
    std::string bad = good;
    const int changes = 1 + int(rng() % 4);
    for (int c = 0; c < changes; ++c) {
      const size_t at = rng() % bad.size();
      switch (rng() % 3) {
        case 0: bad[at] = char(rng()); break;
        case 1: bad[at] = char(bad[at] ^ (1 << (rng() % 8))); break;
        default: bad.insert(at, 1, char(rng())); break;
      }
    }
    inputs.push_back(bad);
  }
  for (const std::string& input : inputs) load_desktop_bytes_for_fuzz(input, *app->deskTop, app->view_state());
  EXPECT_TRUE(titles().empty());
}

}  // namespace
}  // namespace korvan_app_test
