// TStatusLine: the bottom row. Status definitions cover ranges of help
// contexts; the one that holds the current help context gives the items.
// An item is a key and a command, with or without text on the line: its
// key gives the command whether or not any text is shown, and a click on a
// shown item gives it too.
//
//   TStatusDef(0, 0xFFFF)
//     + TStatusItem("", kbF10, cmMenu)
//     + TStatusItem("~F1~ Help", kbF1, cmHelp)
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

struct TStatusItem {
  std::string text;  // "~X~" highlights; empty: a key-only item
  TKeyCode keyCode = kbNoKey;
  uint16_t command = 0;

  TStatusItem() = default;
  TStatusItem(std::string aText, TKeyCode aKey, uint16_t aCommand)
      : text(std::move(aText)), keyCode(aKey), command(aCommand) {}
};

struct TStatusDef {
  uint16_t min = 0;
  uint16_t max = 0xFFFF;
  std::vector<TStatusItem> items;

  TStatusDef(uint16_t aMin, uint16_t aMax) : min(aMin), max(aMax) {}
  bool covers(uint16_t ctx) const { return ctx >= min && ctx <= max; }
};

using TStatusDefs = std::vector<TStatusDef>;

TStatusDef operator+(TStatusDef def, TStatusItem item);
TStatusDefs operator+(TStatusDef a, TStatusDef b);
TStatusDefs operator+(TStatusDefs defs, TStatusItem item);  // to the last definition
TStatusDefs operator+(TStatusDefs defs, TStatusDef def);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDefs aDefs);
  TStatusLine(const TRect& bounds, TStatusDef aDef) : TStatusLine(bounds, TStatusDefs{std::move(aDef)}) {}
  explicit TStatusLine(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  // 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled,
  // 6 selected shortcut.
  TPalette getPalette() const override;
  // Follows the help context of the program's focused view; redraws when
  // it picks another definition. The program calls it when idle.
  virtual void update();
  // A hint for the help context shown right of the items; none by default.
  virtual std::string hint(uint16_t context) { return {}; }

  // The items of the definition that covers the help context (null: none).
  const std::vector<TStatusItem>* itemsFor(uint16_t ctx) const;
  // The shown item under the view-relative column, null for none.
  const TStatusItem* itemAt(int x) const;

  TStatusDefs defs;
  uint16_t shownCtx = 0;  // the help context the line was drawn for
  // Columns at the right end that the program's own fields cover: an item
  // that would reach into them is left out whole, not cut.
  int reservedRight = 0;

  // Streams: the view fields and the definitions.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TStatusLine";

 private:
  uint16_t currentCtx();
  void drawSelected(const TStatusItem* selected);
  const std::vector<TStatusItem>* items_ = nullptr;
};

}  // namespace tv
