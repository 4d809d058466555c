// Lookups over a finished table: labels by address, repeats, nearest label.
#include <gtest/gtest.h>

#include <vector>

#include "symbols/symbol_table.h"

namespace {

// Builds small tables by hand from symbols, files and line records, and asks them about addresses,
// names and lines. Address and line queries come after finish(); the two file-name tests ask
// straight after add_file, with no finish(). Each test fills a table of its own, so nothing
// carries over between them.
TEST(SymbolTable, LookupsByAddressAndName) {
  symbol_table t;
  t.add_symbol({"loop", 0x10, 0, symbol_space::code, false});
  t.add_symbol({"main", 0x10, 0, symbol_space::code, true});
  t.add_symbol({"main", 0x10, 0, symbol_space::code, true});  // from a second file
  t.add_symbol({"count", 0x10, 1, symbol_space::idata, false});
  t.add_symbol({"tail", 0x40, 0, symbol_space::code, false});
  const uint16_t f = *t.add_file("a.c", "");
  EXPECT_EQ(t.add_file("a.c", ""), f);
  t.add_line(f, 3, 0x10);
  t.add_line(f, 4, 0x10);  // two records of one address: the later one names it
  t.add_line(f, 5, 0x14);
  t.finish();
  // Five records went in; the two equal "main" entries fold into one, leaving loop, main, count
  // and tail.
  EXPECT_EQ(t.symbols().size(), 4u);
  EXPECT_EQ(t.code_label_at(0x10)->name, "main");  // a function before other labels
  EXPECT_EQ(t.code_label_at(0x11), nullptr);
  EXPECT_EQ(t.code_label_before(0x3F)->name, "main");
  EXPECT_EQ(t.code_label_before(0x40)->name, "tail");
  EXPECT_EQ(t.code_label_before(0x0F), nullptr);
  EXPECT_EQ(t.find("count")->space, symbol_space::idata);
  EXPECT_EQ(t.find("nothing"), nullptr);
  EXPECT_EQ(t.line_starting_at(0x10)->line, 4u);
  EXPECT_EQ(t.line_covering(0x13)->line, 4u);
  EXPECT_EQ(t.line_covering(0xFFFF)->line, 5u);
  EXPECT_EQ(t.line_covering(0x0F), nullptr);
  EXPECT_EQ(t.address_of_line("a.c", 5), 0x14);
  EXPECT_EQ(t.address_of_line("a.c", 6), std::nullopt);
}

TEST(SymbolTable, AnAddressPastTheEndOfASizedFunctionIsOnNoLine) {
  symbol_table t;
  t.add_symbol({"f", 0x20, 8, symbol_space::code, true});
  const uint16_t file = *t.add_file("a.c", "");
  t.add_line(file, 7, 0x20);
  t.add_line(file, 8, 0x24);
  t.finish();
  EXPECT_EQ(t.line_covering(0x27)->line, 8u);
  EXPECT_EQ(t.line_covering(0x28), nullptr);  // library code after it
  EXPECT_EQ(t.line_covering(0x1F), nullptr);
}

TEST(SymbolTable, FileNamesMatchByTheirLastPart) {
  symbol_table t;
  t.add_file("src/main.c", "/w");
  t.add_file("domain.c", "/w");
  EXPECT_EQ(t.file_index("main.c"), 0);
  EXPECT_EQ(t.file_index("src/main.c"), 0);
  // Both names end in "ain.c" as text, but a match has to begin at a whole path part.
  EXPECT_EQ(t.file_index("ain.c"), std::nullopt);
  EXPECT_EQ(t.file_index("domain.c"), 1);
}

TEST(SymbolTable, AnExactPathWinsAndASuffixOfSeveralIsNoFile) {
  symbol_table t;
  t.add_file("src/main.c", "/w");
  t.add_file("main.c", "/w");
  t.add_file("lib/util.c", "/w");
  t.add_file("src/util.c", "/w");
  EXPECT_EQ(t.file_index("main.c"), 1);
  EXPECT_EQ(t.files_matching("main.c"), std::vector<uint16_t>{1});
  // Two files end in util.c: the single-index lookup refuses to choose, while files_matching lists
  // both.
  EXPECT_EQ(t.file_index("util.c"), std::nullopt);
  EXPECT_EQ(t.files_matching("util.c"), (std::vector<uint16_t>{2, 3}));
  EXPECT_EQ(t.file_index("src/util.c"), 3);
}

}  // namespace
