// The three readers on files made by the toolchains, and on damaged lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"
#include "symbols/symbol_reader.h"

namespace {

// File names are appended directly, hence the slash at the end. On its own the path serves as the
// directory that must not load.
const std::string kFixtures = std::string(KORVAN_SOURCE_DIR) + "/tests/symbols/fixtures/";
// counter.lst is the listing of the example program.
const std::string kExamples = std::string(KORVAN_SOURCE_DIR) + "/examples/";

// Finishes the table before handing it out, since the tests look things up in it at once. Without
// a report argument a failed load goes unnoticed here and shows only in the look-ups.
symbol_table loaded(const std::string& name, symbol_read_report* report = nullptr) {
  symbol_table t;
  const symbol_read_report r = load_symbol_file(kFixtures + name, t);
  t.finish();
  if (report) *report = r;
  return t;
}

// Where a test expects one name to be: its address counts only together with its space.
struct placed {
  const char* name;
  symbol_space space;
  uint16_t address;
};

// One table is asked by name, by address and by source line, so the three views of the same
// program are checked against each other.
TEST(CdbReader, FunctionsVariablesAndLinesOfACompiledProgram) {
  symbol_read_report r;
  const symbol_table t = loaded("blink.cdb", &r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.malformed, 0u);
  for (const placed& p : {placed{"main", symbol_space::code, 0x73}, placed{"bump", symbol_space::code, 0x62},
                          placed{"counter", symbol_space::idata, 0x08}, placed{"total", symbol_space::idata, 0x09},
                          placed{"buf", symbol_space::xdata, 0x01}, placed{"P1", symbol_space::sfr, 0x90}}) {
    SCOPED_TRACE(p.name);
    const symbol_entry* s = t.find(p.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->space, p.space);
    EXPECT_EQ(s->address, p.address);
  }
  EXPECT_TRUE(t.find("main")->function);
  EXPECT_EQ(t.find("bump")->size, 0x72 - 0x62 + 1);  // to its last address
  // 0x72 is the last byte of bump, and main starts right after it at 0x73, so this look-up is at
  // the very edge of the function's size.
  EXPECT_EQ(t.code_label_before(0x72)->name, "bump");
  EXPECT_EQ(t.code_label_before(0x90), nullptr);  // past main's end
  EXPECT_EQ(t.find("total")->size, 2);
  EXPECT_EQ(t.find("main.i"), nullptr);  // a register variable has no address
  ASSERT_NE(t.code_label_at(0x62), nullptr);
  EXPECT_EQ(t.code_label_at(0x62)->name, "bump");
  // C lines win over the compiler's assembler lines.
  const line_entry* l = t.line_starting_at(0x64);
  // The entry is dereferenced below, so a missing one has to end the test here.
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(t.files()[l->file].name, "blink.c");
  EXPECT_EQ(l->line, 8u);
  // Covering takes an address inside a line's code: 0x65 belongs to the line that starts at 0x64.
  // The exact look-up after it finds nothing at 0x66, where no line starts.
  EXPECT_EQ(t.line_covering(0x65)->line, 8u);
  EXPECT_EQ(t.line_starting_at(0x66), nullptr);
  EXPECT_EQ(t.address_of_line("blink.c", 17), 0x75);
  EXPECT_EQ(t.address_of_line("blink.c", 11), 0x73);  // no code on 11: the next line that has some
  // An unknown file gives no address; moving on to the next line with code happens only within a
  // known file.
  EXPECT_EQ(t.address_of_line("other.c", 17), std::nullopt);
}

TEST(MapReader, CodeAndDataNamesWithoutTheCompilersUnderscore) {
  symbol_read_report r;
  const symbol_table t = loaded("blink.map", &r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.malformed, 0u);
  EXPECT_EQ(t.find("main")->address, 0x73);
  EXPECT_EQ(t.find("main")->space, symbol_space::code);
  EXPECT_EQ(t.find("counter")->space, symbol_space::idata);
  EXPECT_EQ(t.find("buf")->space, symbol_space::xdata);
  // Absolute names in code areas (registers, linker numbers) are not code labels.
  EXPECT_EQ(t.code_label_at(0x90), nullptr);
  // The linker's own name for the start of the CSEG area must not turn up as a symbol.
  EXPECT_EQ(t.find("s_CSEG"), nullptr);
  EXPECT_EQ(t.line_starting_at(0x75)->line, 17u);
}

TEST(As31Listing, LabelsAndTheSourceLineOfEveryAddress) {
  symbol_read_report r;
  const symbol_table t = loaded("counter.lst", &r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.malformed, 0u);
  for (const placed& p : {placed{"start", symbol_space::code, 0x00}, placed{"loop", symbol_space::code, 0x0B},
                          placed{"delay", symbol_space::code, 0x19}, placed{"addsum", symbol_space::code, 0x23},
                          placed{"segments", symbol_space::code, 0x2D}}) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(t.code_label_at(p.address), nullptr);
    EXPECT_EQ(t.code_label_at(p.address)->name, p.name);
  }
  // The one file carries the name of the assembler source, not that of the listing it was read
  // from.
  ASSERT_EQ(t.files().size(), 1u);
  EXPECT_EQ(t.files()[0].name, "counter.asm");
  // Line numbers are those of the source, not of the listing (the table's
  // bytes run over three listing lines).
  std::ifstream asm_file(kExamples + "counter.asm");
  std::vector<std::string> source;
  // Line n of the source lands at index n - 1, which is why the checks below subtract one. If the
  // source cannot be opened the list stays empty and the bounds check fails.
  for (std::string s; std::getline(asm_file, s);) source.push_back(s);
  for (const uint16_t a :
       {uint16_t{0x00}, uint16_t{0x0B}, uint16_t{0x14}, uint16_t{0x23}, uint16_t{0x2C}, uint16_t{0x2D}}) {
    SCOPED_TRACE(a);
    const line_entry* l = t.line_starting_at(a);
    ASSERT_NE(l, nullptr);
    ASSERT_LE(l->line, source.size());
    // Three addresses must lead to a line with a certain word: .db for 0x2D, ret for 0x2C, lcall
    // for 0x14. For the other three, two blanks in a row are enough.
    EXPECT_NE(source[l->line - 1].find(a == 0x2D   ? ".db"
                                       : a == 0x2C ? "ret"
                                       : a == 0x14 ? "lcall"
                                                   : "  "),
              std::string::npos)
        << source[l->line - 1];
  }
  // The text match above would take any .db line, so the number of the table's first line is
  // pinned as well.
  EXPECT_EQ(t.line_starting_at(0x2D)->line, 39u);
}

// Detection is tried on the text itself and then through the loader, which must report a failure
// for the compiler's listing rather than return an empty success.
TEST(As31Listing, OnlyAnAs31ListingIsReadAsOne) {
  auto text = [](const std::string& name) {
    std::ifstream in(kFixtures + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(is_as31_listing(text("counter.lst")));
  EXPECT_FALSE(is_as31_listing(text("blink_sdcc.lst")));
  EXPECT_FALSE(is_as31_listing(""));
  symbol_read_report r;
  loaded("blink_sdcc.lst", &r);
  EXPECT_FALSE(r.ok());
}

// A damaged text and the report it must give. Lines count from 1, and first_bad_line is 0 when
// nothing was malformed.
struct damaged_case {
  const char* what;
  const char* text;
  size_t malformed;
  size_t first_bad_line;
};

TEST(CdbReader, DamagedRecordsAreCountedAndSkipped) {
  const damaged_case cases[] = {
      {"unknown kinds skipped silently", "M:blink\nT:Fblink$x[]\nZ:whatever\n", 0, 0},
      {"no kind", "hello\n", 1, 1},
      {"address not hex", "L:G$x$0_0$0:8\nL:G$y$0_0$0:XY\n", 1, 2},
      {"address too long", "L:G$x$0_0$0:123456\n", 1, 1},
      {"line number not decimal", "L:C$a.c$1x$0$0:10\n", 1, 1},
      {"truncated symbol", "S:G$x$0_0$0({1\n", 1, 1},
      {"truncated line record", "L:C$a.c$", 1, 1},
      {"empty name", "S:G$$0_0$0({1}SC:U),E,0,0\n", 1, 1},
      {"CRLF line ends", "S:G$x$0_0$0({1}SC:U),E,0,0\r\nL:G$x$0_0$0:30\r\n", 0, 0},
  };
  for (const damaged_case& c : cases) {
    SCOPED_TRACE(c.what);
    symbol_table t;
    const symbol_read_report r = read_cdb(c.text, "", t);
    EXPECT_EQ(r.malformed, c.malformed);
    EXPECT_EQ(r.first_bad_line, c.first_bad_line);
    // A warning text exists exactly when something was counted as malformed.
    EXPECT_EQ(r.warning("f.cdb").empty(), c.malformed == 0);
  }
  symbol_table t;
  // The CRLF case again, now for its result: the carriage return must not spoil the address, so 30
  // is read as hexadecimal 0x30.
  read_cdb("S:G$x$0_0$0({1}SC:U),E,0,0\r\nL:G$x$0_0$0:30\r\n", "", t);
  t.finish();
  ASSERT_NE(t.find("x"), nullptr);
  EXPECT_EQ(t.find("x")->address, 0x30);
}

// Each reader limits the length of a line, and the first two are also shown to limit a name. The
// 5000-character lines of blanks hold no record at all, so it is their length that is on trial.
TEST(SymbolReaders, OverlongLinesAndNamesAreMalformed) {
  const std::string long_line = "S:G$" + std::string(5000, 'a') + "$0_0$0({1}SC:U),E,0,0\n";
  const std::string long_name = "S:G$" + std::string(300, 'a') + "$0_0$0({1}SC:U),E,0,0\n";
  symbol_table t;
  EXPECT_EQ(read_cdb(long_line + long_name, "", t).malformed, 2u);
  EXPECT_EQ(read_sdcc_map("Value Global\n" + std::string(5000, ' ') + "\n", "", t).malformed, 1u);
  // The first record has no name after its address, and the second has a name of 300 characters;
  // both count.
  EXPECT_EQ(
      read_sdcc_map("Value Global\nC:   0000001 \nC:   00000010  " + std::string(300, 'a') + " m\n", "", t).malformed,
      2u);
  EXPECT_EQ(read_as31_listing(std::string(5000, ' ') + "\n", "x.asm", "", t).malformed, 1u);
  // The first line is a proper listing record, so only the second is counted. The warning must
  // name the file, use the singular and quote the bad line.
  symbol_read_report r = read_as31_listing("0000: 00           nop\ngarbage here\n", "x.asm", "", t);
  EXPECT_EQ(r.malformed, 1u);
  EXPECT_EQ(r.first_bad_line, 2u);
  EXPECT_NE(r.warning("x.lst").find("x.lst: 1 malformed record skipped (first at line 2: garbage here)"),
            std::string::npos);
}

// All the loads share one table, so the last check shows that none of the failures left anything
// in it.
TEST(SymbolFiles, UnreadablePathsGiveAnErrorNotACrash) {
  symbol_table t;
  EXPECT_FALSE(load_symbol_file("/nonexistent/x.cdb", t).ok());
  EXPECT_FALSE(load_symbol_file(kFixtures, t).ok());  // a directory
  EXPECT_FALSE(load_symbol_file("/dev/zero", t).ok());  // endless, not a regular file
  EXPECT_FALSE(load_symbol_file(kExamples + "counter.asm", t).ok());  // unknown kind
  EXPECT_TRUE(t.empty());
}

// The folder fills up step by step, and each call answers for what is there at that moment:
// nothing, then the map, then the .cdb alone although the map is still there.
TEST(SymbolFiles, FilesBesideAHexFile) {
  const test_support::scratch_dir scratch;
  const auto& dir = scratch.dir();
  auto copy = [&](const char* from, const char* to) { std::filesystem::copy_file(kFixtures + from, dir / to); };
  copy("blink.ihx", "prog.ihx");
  EXPECT_TRUE(symbol_files_beside((dir / "prog.ihx").string()).empty());
  copy("blink.map", "prog.map");
  EXPECT_EQ(symbol_files_beside((dir / "prog.ihx").string()), std::vector<std::string>{(dir / "prog.map").string()});
  copy("blink.cdb", "prog.cdb");
  copy("blink_sdcc.lst", "prog.lst");  // the compiler's own listing is not taken
  EXPECT_EQ(symbol_files_beside((dir / "prog.ihx").string()), std::vector<std::string>{(dir / "prog.cdb").string()});
  copy("counter.lst", "count.lst");
  std::filesystem::copy_file(kExamples + "counter.hex", dir / "count.hex");
  EXPECT_EQ(symbol_files_beside((dir / "count.hex").string()), std::vector<std::string>{(dir / "count.lst").string()});
  // There is a count.lst in the folder, yet a .bin name, for which no file was made, gets no
  // symbol files.
  EXPECT_TRUE(symbol_files_beside((dir / "count.bin").string()).empty());
}

}  // namespace
