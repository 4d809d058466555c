// TSortedListBox: a list box kept in order, without regard to case, with a
// type-ahead search: typed characters build a prefix and the focus goes to
// the first item that starts with it (case ignored); a character that no
// item continues with is swallowed; Backspace takes the last one back; any
// other key or a click starts the search afresh. The cursor shows how much
// of the focused item has been matched.
#pragma once

#include <string>
#include <string_view>

#include "tv/list_box.h"

namespace tv {

// Case-insensitive order of two texts (ASCII letters).
bool lessNoCase(std::string_view a, std::string_view b);
// Whether text starts with prefix, case ignored.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
  explicit TSortedListBox(TStreamableInit i) : TListBox(i) {}

  static constexpr size_t kMaxSearch = 64;

  void draw() override;
  void handleEvent(TEvent& event) override;
  void newList(std::vector<std::string> aList) override;  // sorts it
  // The first item starting with prefix (case ignored), or -1.
  int findPrefix(std::string_view prefix) const;
  std::string_view searchText() const { return search_; }

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TSortedListBox";

 protected:
  // Takes texts that are in their order already (a derived class's own).
  void newOrderedList(std::vector<std::string> aList);

 private:
  std::string search_;
};

}  // namespace tv
