// The screen program's entry, called by main for every command line that
// asks for neither the batch mode nor the listing.
#pragma once

#include "app/engine/long_options.h"

int run_interactive(int argc, const char* const* argv, const long_options& options);
