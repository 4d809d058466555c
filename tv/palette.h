// Palettes map a view's colour index (1-based) to an index of its owner's
// palette, up to the program, whose palette holds the attribute bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tv {

// A non-owning view of palette bytes; entry 1 is data[0]. Palettes live in
// static storage, so a view hands out a TPalette by value.
class TPalette {
 public:
  constexpr TPalette() = default;
  constexpr TPalette(const uint8_t* data, int size) : data_(data), size_(size) {}
  template <size_t N>
  constexpr TPalette(const uint8_t (&data)[N]) : data_(data), size_(int(N)) {}
  template <size_t N>
  constexpr TPalette(const std::array<uint8_t, N>& data) : data_(data.data()), size_(int(N)) {}

  constexpr int size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  // 1-based, as colour indices are; the caller checks the range.
  constexpr uint8_t operator[](int index) const { return data_[index - 1]; }
  constexpr const uint8_t* data() const { return data_; }

 private:
  const uint8_t* data_ = nullptr;
  int size_ = 0;
};

// Two attributes for text with "~X~" highlights: normal and highlighted.
struct TAttrPair {
  uint8_t normal = 0x07;
  uint8_t highlight = 0x07;
};

// The application palettes: 71 attribute bytes each, colour, black and
// white, monochrome. Layout (entry numbers):
//   1       desktop background
//   2..7    menu bar, menu boxes and status line: normal, disabled, shortcut,
//           selected, selected disabled, selected shortcut
//   8..15   blue window: frame passive, frame active, frame icons, scroll bar
//           page, scroll bar controls, scroller normal, scroller selected,
//           reserved
//   16..23  cyan window, same layout
//   24..31  gray window, same layout
//   32..63  dialog (see cpDialog)
//   64..71  help window (see cpHelpWindow)
inline constexpr int kAppPaletteEntries = 71;
extern const uint8_t cpAppColor[kAppPaletteEntries];
extern const uint8_t cpAppBlackWhite[kAppPaletteEntries];
extern const uint8_t cpAppMonochrome[kAppPaletteEntries];

// Window palettes (8 entries into the application palette).
extern const uint8_t cpBlueWindow[8];
extern const uint8_t cpCyanWindow[8];
extern const uint8_t cpGrayWindow[8];
// The help window: frame passive, frame active, frame icons, scroll bar
// page, scroll bar controls, text, cross-reference, selected
// cross-reference (application entries 64..71).
extern const uint8_t cpHelpWindow[8];

// The dialog palette: 32 entries, mapping to application entries 32..63.
// Entries (dialog-relative): 1 frame passive, 2 frame active, 3 frame icons,
// 4 scroll bar page, 5 scroll bar controls, 6 static text, 7 label normal,
// 8 label selected, 9 label shortcut, 10 button normal, 11 button default,
// 12 button selected, 13 button disabled, 14 button shortcut, 15 button
// shadow, 16 cluster normal, 17 cluster selected, 18 cluster shortcut,
// 19 input line normal, 20 input line selected, 21 input line arrows,
// 22 history arrow, 23 history sides, 24 history scroll bar page,
// 25 history scroll bar controls, 26 list normal, 27 list focused,
// 28 list selected, 29 list divider, 30 information pane, 31 cluster
// disabled, 32 reserved.
extern const uint8_t cpDialog[32];

}  // namespace tv
