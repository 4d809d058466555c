// TFileInputLine: the file dialog's name field. While the file list has
// the focus it shows the focused entry: a file's name, or a directory's
// name with "/" and the wildcard (so Enter goes into it).
#pragma once

#include "tv/input_line.h"

namespace tv {

class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int aMaxLen);
  explicit TFileInputLine(TStreamableInit i) : TInputLine(i) {}

  void handleEvent(TEvent& event) override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TFileInputLine";
};

}  // namespace tv
