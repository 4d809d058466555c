/*
 * Shows a window of 56 bytes of a DATA_MEM store and edits them in place through the small memory
 * dialogs. Keys and clicks arrive in handleEvent; they move the cursor, move topAddress or open a
 * dialog through editCell. cellAddress turns a view position into an address, and inStore must
 * accept that address before memData is indexed. The box keeps a bare pointer to the store's
 * bytes, so the store has to outlive it.
 */
#include "views/mem_box.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/data_mem.h"
#include "tv/group.h"
#include "tv/program.h"
#include "views/memory_dialogs.h"

using tv::TRect;

namespace {

// Dialog palette entries: active frame, passive frame, input line text.
constexpr uint8_t kAddressColor = 2;
constexpr uint8_t kHexColor = 1;
constexpr uint8_t kCharColor = 19;

}  // namespace

TMemBox::TMemBox(const TRect& bounds, tv::TGroup* dialogGroup, DATA_MEM& space)
    : MyInterior(bounds),
      dialogOwner(dialogGroup),
      topAddress(space.low),
      highAddress(space.high),
      lowAddress(space.low),
      memData(space.data) {
  setCursor(kFirstHexColumn, 0);
  showCursor();
}

std::optional<uint32_t> TMemBox::cellAddress(int x, int y) const {
  if (y < 0 || y >= kRows) return std::nullopt;
  const uint32_t row = uint32_t{topAddress} + 8u * uint32_t(y);
  // Each pair takes three columns, the third a gap. With topAddress 0x0100, column 13 of row 2
  // gives 0x0110 + 4 / 3 = 0x0111; column 14 is a gap and has no address.
  if (x >= kFirstHexColumn && x <= kLastHexColumn && (x - kFirstHexColumn) % 3 != 2)
    return row + uint32_t(x - kFirstHexColumn) / 3;
  if (x >= kFirstCharColumn && x <= kLastCharColumn) return row + uint32_t(x - kFirstCharColumn);
  return std::nullopt;
}

void TMemBox::draw() {
  for (int y = 0; y < size.y; ++y) writeChar(0, y, ' ', kHexColor, size.x);
  for (int j = 0; j < kRows && j < size.y; ++j) {
    // 32 bits keep rows past 0xFFFF from wrapping to low addresses: top 0xFFF8 gives row 1 the
    // address 0x10000, which inStore rejects.
    const uint32_t a = uint32_t{topAddress} + 8u * uint32_t(j);
    char text[16];
    std::snprintf(text, sizeof text, "  %04X  ", unsigned(a & 0xFFFF));
    if (inStore(a)) writeStr(0, j, text, kAddressColor);
    for (int k = 0; k < 8; ++k) {
      const uint32_t at = a + uint32_t(k);
      if (!inStore(at)) continue;  // past the store: left blank
      const uint8_t b = memData[at];
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", unsigned{b});
      writeStr(kFirstHexColumn + 3 * k, j, hex, kHexColor);
      writeChar(kFirstCharColumn + k, j, b == 0 ? uint8_t{'.'} : b, kCharColor, 1);
    }
  }
}

void TMemBox::beep() {
  if (tv::TProgram::application != nullptr) tv::TProgram::application->display().bell();
}

// Takes an int because last_top is negative when highAddress is below 55; the clamp turns that
// into 0.
void TMemBox::setTop(int address) { topAddress = static_cast<uint16_t>(std::clamp(address, 0, 0xFFFF)); }

void TMemBox::editCell(int x, int y) {
  const std::optional<uint32_t> m = cellAddress(x, y);
  if (!m || !inStore(*m) || dialogOwner == nullptr) {
    beep();
    return;
  }
  // cellAddress has already ruled out the gaps, so a column up to kLastHexColumn is a hexadecimal
  // pair and one beyond it a character.
  if (x <= kLastHexColumn) {
    change_value(*dialogOwner, memData[*m]);
  } else {
    // Room up to, not including, the highest address of the space.
    const size_t room = *m < highAddress ? size_t(highAddress - *m) : 0;
    change_data(*dialogOwner, std::span<uint8_t>(memData + *m, room));
  }
  drawView();
}

bool TMemBox::handleKey(tv::TKeyCode key) {
  const int x = cursor.x;
  const int y = cursor.y;
  const int top = topAddress;
  const int low = lowAddress;
  const int high = highAddress;
  // The highest top whose last row still ends on the space's last byte, so
  // that every byte can be brought under the cursor.
  const int last_top = high - (kRows * 8 - 1);
  switch (key) {
    case tv::kbEnter: editCell(x, y); break;
    case tv::kbAltG:
      if (dialogOwner != nullptr) goto_address(*dialogOwner, topAddress);
      // goto_address stores whatever address was typed. For high = 0xFF, a typed 0xD0 is above
      // 0xCF, so the top falls back to last_top, 0xC8.
      if (topAddress > high - 0x30) setTop(last_top);
      drawView();
      break;
    case tv::kbHome: setCursor(kFirstHexColumn, 0); break;
    case tv::kbEnd: setCursor(size.x - 1, kRows - 1); break;
    case tv::kbLeft: setCursor(std::max(kFirstHexColumn, x - 1), y); break;
    case tv::kbRight: setCursor(std::min(size.x - 1, x + 1), y); break;
    case tv::kbUp:
      if (y > 0) {
        setCursor(x, y - 1);
      } else if (top > low + 7) {
        setTop(top - 8);
        drawView();
      } else {
        setTop(low);
        drawView();  // at once, so that the next Enter edits the byte shown
      }
      break;
    case tv::kbDown:
      if (y < kRows - 1) {
        setCursor(x, y + 1);
      } else if (top < last_top) {
        setTop(std::min(top + 8, last_top));
        drawView();
      }
      break;
    case tv::kbPgUp:
      // 0x30 bytes are six of the seven rows, so the old top row stays in view as the bottom one:
      // 0x0100 goes to 0x00D0.
      setTop(top > low + 0x30 ? top - 0x30 : low);
      drawView();
      break;
    case tv::kbPgDn:
      setTop(top < high - 0x60 ? top + 0x30 : last_top);
      drawView();
      break;
    case tv::kbCtrlHome:
      setTop(0);
      drawView();
      break;
    case tv::kbCtrlEnd:
      setTop(last_top);
      drawView();
      break;
    case tv::kbEsc: endModal(tv::cmCancel); break;
    case tv::kbTab: return false;  // moves the focus to the OK button
    // Unknown keys also count as handled, so handleEvent clears them.
    default: break;
  }
  return true;
}

void TMemBox::handleEvent(tv::TEvent& event) {
  // The base class goes first; an event it clears matches neither branch below.
  MyInterior::handleEvent(event);
  if (event.what == tv::evKeyDown) {
    if (handleKey(event.keyDown.keyCode)) clearEvent(event);
  } else if (event.what == tv::evMouseDown && mouseInView(event.mouse.where)) {
    const tv::TPoint p = makeLocal(event.mouse.where);
    // A click between cells leaves the cursor alone, and editCell then beeps.
    if (cellAddress(p.x, p.y)) setCursor(p.x, p.y);
    editCell(p.x, p.y);
    clearEvent(event);
  }
}
