// "Go to symbol": a modal list of the firmware's code symbols, sorted by
// name with their addresses. Typing narrows the list to the names that
// contain the typed text (case ignored), Backspace widens it again; Enter,
// a double click or Space on an item chooses it, Esc cancels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tv/list_box.h"

class symbol_table;

namespace tv {
class TGroup;
}

class TSymbolListBox : public tv::TListBox {
 public:
  TSymbolListBox(const tv::TRect& bounds, tv::TScrollBar* aScrollBar, const symbol_table& table);

  void handleEvent(tv::TEvent& event) override;
  // The address of the focused item; empty when the list is empty.
  std::optional<uint16_t> focusedAddress() const;
  const std::string& filter() const { return filter_; }
  void setFilter(std::string filter);

  static constexpr size_t kMaxFilter = 64;

 private:
  struct item {
    std::string text;  // "name  XXXX"
    std::string name;
    uint16_t address = 0;
  };
  std::vector<item> all_;
  std::vector<uint16_t> shown_;  // addresses of the items shown, in order
  std::string filter_;
};

// Runs the list over `owner`; the chosen symbol's address, or empty.
std::optional<uint16_t> run_goto_symbol_dialog(tv::TGroup& owner, const symbol_table& table);
