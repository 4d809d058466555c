// The screen program's entry, called by main for every command line that
// asks for neither the batch mode nor the listing (options already
// checked for the mode). It is expected to call run_program (batch/startup.h) with
// system_services(), a factory that builds the application on the chip and
// a runner that shows the About box and runs the event loop; run_program
// does the memory test, creates and resets chip and network, applies the
// classic options and the network's event files, and takes everything down.
#pragma once

#include "batch/long_options.h"

int run_interactive(const long_options& options);
