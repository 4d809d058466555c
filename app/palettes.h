// The application's three palettes: the framework's 63 application entries
// followed by 8 for the program's own views (entries 64 to 71).
#pragma once

#include <cstdint>

inline constexpr int kAppPaletteSize = 71;

extern const uint8_t cpKorvanColor[kAppPaletteSize];
extern const uint8_t cpKorvanBlackWhite[kAppPaletteSize];
extern const uint8_t cpKorvanMonochrome[kAppPaletteSize];
