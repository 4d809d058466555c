// TDirListBox: a directory as a tree: the root, each directory on the way
// down, then the subdirectories of the directory itself (dot names
// hidden, case ignored in the order). Focusing an entry broadcasts
// cmDirFocused (infoPtr: the list); Enter, Space or a double click gives
// the command cmChangeDir for the focused entry.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tv/list_box.h"

namespace tv {

enum : uint16_t { cmDirFocused = 93 };

class TDirListBox : public TListBox {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);
  explicit TDirListBox(TStreamableInit i) : TListBox(i) {}

  // Shows dir; false when its subdirectories could not be read (ec says
  // why), the way down to it is shown all the same.
  bool newDirectory(const std::filesystem::path& dir, std::error_code& ec);
  const std::filesystem::path& directory() const { return dir_; }
  // The directory of an entry; empty when there is none.
  std::filesystem::path pathOf(int item) const;

  void handleEvent(TEvent& event) override;
  void focusItem(int item) override;
  void selectItem(int item) override;
  bool isSelected(int item) const override { return item == current_; }

  // Streams: the list box, then the directory, read again.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TDirListBox";

 private:
  std::vector<std::filesystem::path> paths_;
  std::filesystem::path dir_;
  int current_ = 0;
};

}  // namespace tv
