/*
 * Lets the user pick a code symbol from a list that narrows as a name is typed, and returns its
 * address. TSymbolListBox keeps all code symbols sorted in all_; setFilter rebuilds the visible
 * rows and their addresses from it after each change. The dialog ends with cmOK on a choice in the
 * list or the OK button, and run_goto_symbol_dialog then reads the focused row's address.
 */
#include "views/goto_symbol_dialog.h"

#include <algorithm>
#include <cstdio>

#include "symbols/symbol_table.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"

using namespace tv;

namespace {

bool containsNoCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  // Written as a sum because the sizes are unsigned: text.size() - part.size() would wrap when the
  // part is the longer one.
  for (size_t i = 0; i + part.size() <= text.size(); ++i)
    if (startsWithNoCase(text.substr(i), part)) return true;
  return false;
}

// The filter typed so far, above the list.
class TFilterText : public TStaticText {
 public:
  TFilterText(const TRect& bounds, const TSymbolListBox& list) : TStaticText(bounds, ""), list_(list) {}
  // Built from the list's current filter on each call, so nothing has to be copied here when the
  // filter changes.
  std::string getText() const override { return "Name: " + list_.filter(); }

 private:
  const TSymbolListBox& list_;
};

}  // namespace

TSymbolListBox::TSymbolListBox(const TRect& bounds, TScrollBar* aScrollBar, const symbol_table& table)
    : TListBox(bounds, 1, aScrollBar) {
  for (const symbol_entry& s : table.symbols()) {
    if (s.space != symbol_space::code) continue;
    char address[8];
    std::snprintf(address, sizeof address, "  %04X", static_cast<unsigned>(s.address));
    all_.push_back({s.name + address, s.name, s.address});
  }
  // Stable, so names that differ only in case keep the table's order.
  std::stable_sort(all_.begin(), all_.end(), [](const item& a, const item& b) { return lessNoCase(a.name, b.name); });
  setFilter({});
}

void TSymbolListBox::setFilter(std::string filter) {
  filter_ = std::move(filter);
  std::vector<std::string> texts;
  shown_.clear();
  for (const item& i : all_) {
    if (!containsNoCase(i.name, filter_)) continue;
    texts.push_back(i.text);
    // Pushed in step with texts: row n of the list belongs to shown_[n], which focusedAddress
    // relies on.
    shown_.push_back(i.address);
  }
  newList(std::move(texts));
  // The filter text is a sibling view, so the whole owner is redrawn. During construction there is
  // no owner yet.
  if (owner != nullptr) owner->drawView();
}

std::optional<uint16_t> TSymbolListBox::focusedAddress() const {
  // Covers a filter that matches nothing: OK then gives no address, just as Cancel does.
  if (focused < 0 || static_cast<size_t>(focused) >= shown_.size()) return std::nullopt;
  return shown_[static_cast<size_t>(focused)];
}

void TSymbolListBox::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const uint8_t ch = event.keyDown.charCode();
    if (event.keyDown.keyCode == kbBack) {
      // Backspace is consumed even with an empty filter; likewise a character typed at kMaxFilter
      // is swallowed without effect.
      if (!filter_.empty()) setFilter(filter_.substr(0, filter_.size() - 1));
      clearEvent(event);
      return;
    }
    // Space chooses, as in every list; other printable characters narrow.
    if (ch > ' ' && ch < 0x7F) {
      if (filter_.size() < kMaxFilter) setFilter(filter_ + static_cast<char>(ch));
      clearEvent(event);
      return;
    }
  }
  TListBox::handleEvent(event);
}

namespace {

class TGotoSymbolDialog : public TDialog {
 public:
  TGotoSymbolDialog(const symbol_table& table) : TDialog(TRect(14, 2, 66, 21), "Go to symbol") {
    auto* bar = new TScrollBar(TRect(48, 2, 49, 15));
    insert(bar);
    list = new TSymbolListBox(TRect(3, 2, 48, 15), bar, table);
    insert(new TFilterText(TRect(3, 1, 48, 2), *list));
    insert(new TButton(TRect(12, 16, 22, 18), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(28, 16, 38, 18), "Cancel", cmCancel, bfNormal));
    insert(list);  // last: it has the focus
  }
  void handleEvent(TEvent& event) override {
    // The infoPtr test ties the broadcast to this dialog's own list.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
      endModal(cmOK);
      clearEvent(event);
      return;
    }
    TDialog::handleEvent(event);
  }
  TSymbolListBox* list = nullptr;
};

}  // namespace

std::optional<uint16_t> run_goto_symbol_dialog(TGroup& owner, const symbol_table& table) {
  auto* d = new TGotoSymbolDialog(table);
  const uint16_t result = owner.execView(d);
  std::optional<uint16_t> address;
  // Read before destroy, since the list goes with the dialog.
  if (result == cmOK) address = d->list->focusedAddress();
  TView::destroy(d);
  return address;
}
