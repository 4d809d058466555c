// TInputLine: a one-line text field. The constructor's maximum length is
// the size of its data record, a zero-terminated text, so the line holds
// one character fewer. Keys: Left/Right/Home/End move (with Shift they
// extend the selection), Backspace and Del delete the selection or one
// character, Ins toggles insert and overwrite (block cursor), Ctrl-Y
// clears; typed characters replace the selection. Text longer than the
// view scrolls, with arrows at the ends. Gaining the focus selects all.
//
// handleEvent is virtual so that a derived line can filter keys by
// character and scan code before passing them on.
#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen);
  explicit TInputLine(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  // 1 passive, 2 active, 3 selected text, 4 arrows.
  TPalette getPalette() const override;

  size_t dataSize() override { return size_t(maxLen) + 1; }
  void getData(void* rec) override;
  void setData(const void* rec) override;

  void selectAll(bool enable);
  void setText(std::string_view text);  // cut at maxLen, cursor at the end
  const std::string& text() const { return data; }
  bool overwrite() const { return (state & sfCursorIns) != 0; }

  std::string data;
  int maxLen = 0;  // characters it holds
  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;

  // Streams: the view fields, maximum length, positions and the text.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TInputLine";

 private:
  bool editKey(const TKeyDownEvent& key);
  void deleteSelection();
  void adjustFirst();
  int mouseDelta(const TEvent& event) const;
  int anchor_ = 0;  // the fixed end while a selection is extended
};

}  // namespace tv
