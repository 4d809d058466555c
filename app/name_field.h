// A path from a file dialog into one of the application's name fields (and
// so into environment files): stored whole, as the dialog gives it, so that
// it still names the same file after the current directory changes; refused
// rather than cut when it does not fit.
#pragma once

#include <string>

#include "engine/debugger_engine.h"

// False when `full_path` has more than kNameFieldSize - 1 characters.
bool name_fits_field(const std::string& full_path);
