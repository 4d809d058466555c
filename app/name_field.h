// A path from a file dialog into one of the application's 79-character
// name fields (and so into environment files): relative to the current
// directory when that is shorter, and refused rather than cut when even
// that does not fit.
#pragma once

#include <string>

#include "engine/debugger_engine.h"

// The form of `full_path` to store: the path relative to `current_dir`
// when that is shorter, else the path itself. False when the result has
// more than kNameFieldSize - 1 characters; `stored` then holds it anyway.
bool name_for_field(const std::string& full_path, const std::string& current_dir, std::string& stored);
