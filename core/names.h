// Names of direct addresses (at most 4 characters) and of bit addresses (at
// most 10 characters), for the disassembler, logpoint messages and views.
#pragma once

extern const char* const direct_names[256];
extern const char* const bit_names[256];
