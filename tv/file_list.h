// TFileList: the file dialog's list of one directory: ".." first (unless
// at the root), then the subdirectories, then the files that match the
// wildcard, each group in order without regard to case. Names starting
// with a dot are hidden; directories show with a trailing "/". Focusing
// an entry broadcasts cmFileFocused (infoPtr: the TFileEntry), selecting
// one (double click, Space) broadcasts cmFileDoubleClicked.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tv/sorted_list_box.h"

namespace tv {

enum : uint16_t { cmFileFocused = 91, cmFileDoubleClicked = 92 };

// Whether name matches the pattern: '*' any run, '?' one character,
// letters without regard to case.
bool matchWildcard(std::string_view pattern, std::string_view name);
bool hasWildcard(std::string_view text);

struct TFileEntry {
  std::string name;
  bool directory = false;
  // Filled when the entry is first focused (one status call, not one per
  // entry of a large directory).
  bool statDone = false;
  bool statOk = false;
  uintmax_t size = 0;
  std::time_t modified = 0;
};

class TFileList : public TSortedListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);
  explicit TFileList(TStreamableInit i) : TSortedListBox(i) {}

  // Lists dir: true when it was read; else ec tells why and the list is
  // left as it was.
  bool readDirectory(const std::filesystem::path& dir, std::string_view wildCard, std::error_code& ec);
  // Only ".." of dir (when it has a parent): what is left of a directory
  // that cannot be read.
  void showParentOnly(const std::filesystem::path& dir);
  void focusItem(int item) override;
  void selectItem(int item) override;
  // The entry at item, with its size and date looked up; null when none.
  TFileEntry* entry(int item);
  const std::filesystem::path& directory() const { return dir_; }

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TFileList";

 private:
  void take(std::vector<TFileEntry> entries);
  std::vector<TFileEntry> entries_;
  std::filesystem::path dir_;
};

}  // namespace tv
