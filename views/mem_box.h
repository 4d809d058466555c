// TMemBox: the memory editor of the change dialogs. Seven rows of eight
// bytes of one space, in hexadecimal and as characters, with a block
// cursor that moves over every column; Enter or a click on a byte changes
// it ("change value"), on a character types a string into memory from
// there ("change data"); Alt+G jumps to an address. Changes go straight
// into the space's byte store.
//
// The editor touches only the store's addresses 0 to highAddress: bytes
// above it (rows past the end after a Goto or Ctrl+End near the top of a
// space) are shown blank, and Enter or a click on them beeps.
#pragma once

#include <cstdint>
#include <optional>

#include "views/my_interior.h"

class DATA_MEM;

namespace tv {
class TGroup;
}  // namespace tv

class TMemBox : public MyInterior {
 public:
  static constexpr int kRows = 7;
  static constexpr int kFirstHexColumn = 9;
  static constexpr int kLastHexColumn = 31;
  static constexpr int kFirstCharColumn = 35;
  static constexpr int kLastCharColumn = 42;

  // dialogGroup: the group the small dialogs run on (the desktop).
  TMemBox(const tv::TRect& bounds, tv::TGroup* dialogGroup, DATA_MEM& space);
  // The box of a stream reader has no space: it shows nothing.
  explicit TMemBox(tv::TStreamableInit i) : MyInterior(i) {}

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "memoryBox";

  tv::TGroup* dialogOwner = nullptr;
  uint16_t topAddress = 0;
  uint16_t highAddress = 0;
  uint16_t lowAddress = 0;
  uint8_t* memData = nullptr;

  // The address of the byte that view column x of row y stands for, when
  // the column is a cell (a hexadecimal pair or a character); computed
  // without wrapping, so it may lie above highAddress.
  std::optional<uint32_t> cellAddress(int x, int y) const;
  bool inStore(uint32_t address) const { return memData != nullptr && address <= highAddress; }

 private:
  bool handleKey(tv::TKeyCode key);
  void editCell(int x, int y);
  void setTop(int address);
  static void beep();
};
