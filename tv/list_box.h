// TListBox: a list viewer over texts it owns. Its data record is a
// TListBoxRec: setData copies the texts (when the pointer is not null) and
// focuses the selection; getData answers a pointer to its own texts and
// the focused item.
#pragma once

#include <string>
#include <vector>

#include "tv/list_viewer.h"

namespace tv {

struct TListBoxRec {
  const std::vector<std::string>* items = nullptr;
  int selection = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
  explicit TListBox(TStreamableInit i) : TListViewer(i) {}

  std::string_view getText(int item, char* buf, size_t bufSize) override;
  // Takes the texts, focuses the first.
  virtual void newList(std::vector<std::string> aList);
  const std::vector<std::string>& list() const { return items_; }

  size_t dataSize() override { return sizeof(TListBoxRec); }
  void getData(void* rec) override;
  void setData(const void* rec) override;

  // Streams: the viewer, then the texts.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TListBox";

 protected:
  std::vector<std::string> items_;
};

}  // namespace tv
