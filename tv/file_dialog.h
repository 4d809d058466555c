// TFileDialog: choosing a file. A name field with its history, the file
// list of one directory (see TFileList), an info pane and the buttons the
// options ask for, beside Cancel.
//
// The name field takes a file name, a directory, or a wildcard, absolute
// or relative to the directory shown: a name with '*' or '?' makes it the
// new wildcard (a directory part moves there too); a directory is entered
// (so is the focused directory when Enter is pressed in the list); any
// other name is the answer, also a file that does not exist yet, as long
// as its directory does. A directory that cannot be read is reported in a
// message box and in the info pane; the dialog stays as it was.
//
// Commands: Open gives cmFileOpen, OK cmOK, Replace cmFileReplace, Clear
// cmFileClear (ends at once, the name is not checked), Help cmHelp (the
// dialog stays), Cancel cmCancel. The answer is fileName(): the full,
// normalised path of the name field; the data record is that path,
// zero-terminated, in kNameSize bytes (setData takes the field's first
// text: a wildcard is taken at once; a name chosen before shows its
// directory). execFileDialog runs it all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tv/dialog.h"

namespace tv {

class TFileInputLine;
class TFileList;
class TFileInfoPane;
class THistory;

enum : uint16_t {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  fdNoLoadDir = 0x0100,  // do not read the directory until setData or a name asks
};

class TFileDialog : public TDialog {
 public:
  static constexpr int kNameSize = 1024;

  // The directory shown first is the current directory.
  TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName, uint16_t aOptions,
              uint8_t histId);
  explicit TFileDialog(TStreamableInit i);

  void handleEvent(TEvent& event) override;
  bool endsModal(uint16_t command) const override;  // also Open, Replace and Clear
  bool valid(uint16_t command) override;
  size_t dataSize() override { return kNameSize; }
  void getData(void* rec) override;
  void setData(const void* rec) override;

  std::string fileName() const;
  // Shows another directory (and wildcard); false, with the message, when
  // it cannot be read.
  bool setDirectory(const std::filesystem::path& dir, std::string_view aWildCard);
  const std::string& directory() const { return directory_; }

  std::string wildCard;
  TFileInputLine* nameLine = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;
  THistory* history = nullptr;

  // Streams: the dialog, then the wildcard and the directory, which is
  // read again.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TFileDialog";

 private:
  std::filesystem::path resolve(std::string_view text, bool* wantsDir) const;
  bool applyName(std::string_view text, bool accept, bool fromInit);
  void reportError(const std::string& text);
  uint16_t acceptCommand_ = cmOK;
  std::string directory_;
};

// Runs the dialog modally on the desktop with start as the name field's
// first text and destroys it. Unless it was cancelled, path receives the
// chosen full path (empty after Clear). Answers the closing command.
uint16_t execFileDialog(TFileDialog* dialog, std::string_view start, std::string& path);

}  // namespace tv
