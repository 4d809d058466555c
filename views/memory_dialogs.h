// The memory editor's three small dialogs: "change value" (one byte in
// hexadecimal), "change data" (a string of characters into memory) and
// "Goto" (a new top address). Each runs modally on the given group and
// changes nothing when cancelled or left empty.
#pragma once

#include <cstdint>
#include <span>

namespace tv {
class TGroup;
}  // namespace tv

// Shows the byte in hexadecimal; on OK stores the typed value into it.
uint16_t change_value(tv::TGroup& owner, uint8_t& byte);

// The line takes as many characters as `room` has bytes (at most 79); on
// OK the typed characters are copied into room from its first byte on,
// without a terminating zero.
uint16_t change_data(tv::TGroup& owner, std::span<uint8_t> room);

// Shows the address in hexadecimal; on OK stores the typed one, whatever
// it is (the caller bounds it).
uint16_t goto_address(tv::TGroup& owner, uint16_t& address);
