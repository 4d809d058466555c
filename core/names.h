// Names of direct addresses (at most 4 characters) and of bit addresses (at
// most 10 characters), for the disassembler, logpoint messages and views.
#pragma once

// Both have 256 entries, one per address.
extern const char* const* const direct_names;
extern const char* const* const bit_names;
