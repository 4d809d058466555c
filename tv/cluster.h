// TCluster: a group of items in columns, one of them selected; the check
// boxes and radio buttons build on it. Arrows move the selection, Space
// presses the selected item, a click presses the item under the mouse, and
// an item's letter (Alt+letter anywhere, the plain letter while the cluster
// is focused or the focused control does not take letters) focuses the
// cluster and presses that item. The value is the data record (16 bits).
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> aStrings);
  explicit TCluster(TStreamableInit i) : TView(i) {}

  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  // 1 normal, 2 selected, 3 shortcut, 4 selected shortcut, 5 disabled.
  TPalette getPalette() const override;

  size_t dataSize() override { return sizeof(uint16_t); }
  void getData(void* rec) override;
  void setData(const void* rec) override;

  virtual bool mark(int item) = 0;
  virtual void press(int item) = 0;
  virtual void movedTo(int item) {}

  // The item under the view-relative point, -1 for none.
  int findSel(TPoint local) const;
  TPoint itemPos(int item) const;  // column and row of its icon

  uint32_t value = 0;
  int sel = 0;
  std::vector<std::string> strings;

  // Streams: the view fields, value, selection and the item texts.
  void write(opstream& os) const override;
  void read(ipstream& is) override;

 protected:
  // Draws every item as the icon (with the mark at markAt when marked)
  // and its text after it.
  void drawBox(std::string_view icon, int markAt, uint8_t marker);

 private:
  int columnWidth(int col) const;
  void moveSel(int to);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  explicit TCheckBoxes(TStreamableInit i) : TCluster(i) {}
  void draw() override;
  bool mark(int item) override;
  void press(int item) override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TCheckBoxes";
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  explicit TRadioButtons(TStreamableInit i) : TCluster(i) {}
  void draw() override;
  bool mark(int item) override;
  void press(int item) override;
  void movedTo(int item) override;
  void setData(const void* rec) override;  // also selects the marked item

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TRadioButtons";
};

}  // namespace tv
