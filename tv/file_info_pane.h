// TFileInfoPane: the file dialog's bottom lines: the directory and the
// wildcard, then the focused entry's name, size (or "Directory") and date;
// a third line for a message when a directory could not be read. The lines
// are formatted when they change, so drawing allocates nothing.
#pragma once

#include <string_view>

#include "tv/view.h"

namespace tv {

struct TFileEntry;

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  explicit TFileInfoPane(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  TPalette getPalette() const override;  // 1: the pane

  void setPath(std::string_view directory, std::string_view wildCard);
  void setEntry(const TFileEntry* entry);
  void setMessage(std::string_view text);  // empty: none
  std::string_view pathLine() const { return {path_, pathLen_}; }
  std::string_view entryLine() const { return {entry_, entryLen_}; }
  std::string_view messageLine() const { return {message_, messageLen_}; }

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TFileInfoPane";

 private:
  static constexpr size_t kLine = 512;
  char path_[kLine] = {};
  size_t pathLen_ = 0;
  char entry_[kLine] = {};
  size_t entryLen_ = 0;
  char message_[kLine] = {};
  size_t messageLen_ = 0;
};

}  // namespace tv
