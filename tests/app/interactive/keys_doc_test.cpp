// The README's key table and the manual page's KEYS section list every key
// the menus and the status line bind, so a user finds each one written down.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/menus.h"
#include "app_fixture.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace korvan_app_test {
namespace {

// Collects the key names bound by the menus and the status line and requires each of them in both
// documents. One reader parses the README's table, the other the manual page's KEYS section, and
// both return sets of names. Names are compared as exact text, so spelling and case matter. The
// check runs one way: a documented key that nothing binds passes. A document that cannot be opened
// reads as empty, so every key is then reported as absent from it.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the keys written in a cell such as "F3 / Shift-F3" or "Alt-F9 / Alt-F8".
void cell_keys(const std::string& cell, std::set<std::string>& keys) {
  // Splits at white space only: "F3 / Shift-F3" gives two keys, but "F3/Shift-F3" would stay one
  // word and match neither.
  std::istringstream words(cell);
  std::string w;
  while (words >> w)
    if (w != "/" && w != "," && w != "`") keys.insert(w);
}

std::set<std::string> readme_keys() {
  const std::string text = slurp(std::string(KORVAN_SOURCE_DIR) + "/README.md");
  std::set<std::string> keys;
  std::istringstream lines(text);
  std::string line;
  bool in_table = false;
  while (std::getline(lines, line)) {
    if (line.rfind("| key | command |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    // The first line that does not start with a bar ends the table, so later tables are not read.
    if (line.empty() || line[0] != '|') break;
    const size_t end = line.find('|', 1);
    // For "| F3 | Load |" end is 5, and the four characters from 1 are " F3 ".
    if (end != std::string::npos) cell_keys(line.substr(1, end - 1), keys);
  }
  return keys;
}

std::set<std::string> manual_keys() {
  const std::string text = slurp(std::string(KORVAN_SOURCE_DIR) + "/docs/korvan.1");
  std::set<std::string> keys;
  std::istringstream lines(text);
  std::string line;
  bool in_keys = false;
  while (std::getline(lines, line)) {
    // Each section heading sets the flag anew, so the next one after KEYS switches it off.
    if (line.rfind(".SH ", 0) == 0) in_keys = line == ".SH KEYS";
    // The rest of the line is one key, taken unsplit: ".B F3" gives "F3".
    if (in_keys && line.rfind(".B ", 0) == 0) keys.insert(line.substr(3));
  }
  return keys;
}

void menu_keys(const TMenu& menu, std::set<std::string>& keys) {
  for (const TMenuItem& item : menu.items) {
    // A submenu is searched for its own entries; its own hint text is not looked at.
    if (item.isSubMenu())
      menu_keys(*item.subMenu, keys);
    else if (!item.param.empty())
      keys.insert(item.param);
  }
}

class KeyDocs : public AppTest {};

TEST_F(KeyDocs, ReadmeAndManualListEveryKeyOfTheMenusAndTheStatusLine) {
  std::set<std::string> keys;
  ASSERT_NE(TProgram::menuBar, nullptr);
  menu_keys(*TProgram::menuBar->menu, keys);
  // The status line's keys carry no hint text of their own.
  const std::map<TKeyCode, std::string> names = {
      {kbF1, "F1"},
      {kbF7, "F7"},
      {kbF10, "F10"},
      {kbF11, "F11"},
      {kbF12, "F12"},
      {kbAltX, "Alt-X"},
      {kbAltP, "Alt-P"},
      {kbAltI, "Alt-I"},
      {kbAltN, "Alt-N"},
      {kbShiftF3, "Shift-F3"},
      {kbShiftF7, "Shift-F7"},
      {kbShiftF8, "Shift-F8"},
      {kbCtrlF9, "Ctrl-F9"},
  };
  ASSERT_NE(TProgram::statusLine, nullptr);
  for (const TStatusDef& def : TProgram::statusLine->defs)
    for (const TStatusItem& item : def.items) {
      const auto name = names.find(item.keyCode);
      // A new status-line key must be added to the map above; it fails here instead of going
      // unchecked, and the loop goes on.
      if (name == names.end())
        ADD_FAILURE() << "a status-line key without a name here: " << item.keyCode;
      else
        keys.insert(name->second);
    }
  const std::set<std::string> readme = readme_keys();
  const std::set<std::string> manual = manual_keys();
  for (const std::string& k : keys) {
    EXPECT_TRUE(readme.count(k)) << k << " is not in the README's key table";
    EXPECT_TRUE(manual.count(k)) << k << " is not in the manual page's KEYS section";
  }
}

}  // namespace
}  // namespace korvan_app_test
