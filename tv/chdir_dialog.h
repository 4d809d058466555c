// TChDirDialog: changing the current directory of the process. A name
// field with its history, the directory tree (TDirListBox), and OK, Chdir
// and Revert (and Help with cdHelpButton). Moving in the tree puts the
// focused directory into the field; Chdir (or Enter in the tree) shows the
// field's directory in the tree; Revert goes back to the directory the
// dialog started in; OK makes the field's directory the current one.
// Relative names count from the directory shown. A directory that cannot
// be entered is reported in a message box and the dialog stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tv/dialog.h"

namespace tv {

class TDirListBox;
class TInputLine;

enum : uint16_t {
  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,  // do not read the tree until asked
  cdHelpButton = 0x0002,
};

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t aOptions, uint8_t histId);
  explicit TChDirDialog(TStreamableInit i);

  static constexpr int kNameSize = 1024;

  void handleEvent(TEvent& event) override;
  bool valid(uint16_t command) override;
  // No data record.
  size_t dataSize() override { return 0; }
  void getData(void*) override {}
  void setData(const void*) override {}

  // Shows dir in the tree and the field; false, with the message, when it
  // cannot be entered.
  bool showDirectory(const std::filesystem::path& dir);
  std::filesystem::path typedDirectory() const;  // the field, full and normalised

  TInputLine* dirInput = nullptr;
  TDirListBox* dirList = nullptr;

  // Streams: the dialog, then the directory it started in.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TChDirDialog";

 private:
  void report(const std::filesystem::path& dir, const std::error_code& ec);
  std::filesystem::path startDir_;
};

}  // namespace tv
