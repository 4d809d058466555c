// The IBM PC character set the views draw with, and its two renderings.
#pragma once

#include <cstdint>

namespace tv {

extern const char32_t kCp437ToUnicode[256];
extern const char kCp437ToAscii[256];

// The character-set code of a typed character; '?' when it has none.
uint8_t unicodeToCp437(char32_t cp);

}  // namespace tv
