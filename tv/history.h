// History for an input line: THistory is the small icon beside the line;
// a click on it, or Down while the line has the focus, opens a
// THistoryWindow below the line listing the history (THistoryViewer); Enter
// or a double click there copies the chosen text into the line, Esc or a
// click outside leaves it alone. The line's text joins the history when
// the dialog closes with an accepting command (cmRecordHistory), not when
// it is cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "tv/list_viewer.h"
#include "tv/window.h"

namespace tv {

class TInputLine;

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, uint8_t aHistoryId);
  explicit THistoryViewer(TStreamableInit i) : TListViewer(i) {}

  std::string_view getText(int item, char* buf, size_t bufSize) override;
  void handleEvent(TEvent& event) override;
  // 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
  TPalette getPalette() const override;
  int historyWidth() const;  // of the longest entry

  uint8_t historyId = 0;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "THistoryViewer";
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t aHistoryId);
  explicit THistoryWindow(TStreamableInit i);

  void handleEvent(TEvent& event) override;
  // Frame, scroll bar and list entries of the dialog's history colours.
  TPalette getPalette() const override;
  std::string getSelection() const;  // the focused entry

  THistoryViewer* viewer = nullptr;

  void read(ipstream& is) override;
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "THistoryWindow";
};

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId);
  explicit THistory(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  // 1 arrow, 2 sides.
  TPalette getPalette() const override;
  virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
  virtual void recordHistory(std::string_view text);

  TInputLine* link = nullptr;
  uint8_t historyId = 0;

  // Streams: the view, the link as a peer and the history id.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "THistory";

 private:
  void open(TEvent& event);
};

}  // namespace tv
