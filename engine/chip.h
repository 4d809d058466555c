// The simulated chip as run control sees it: one object to step, reset and
// inspect. Kept in one place so that the engine names a single chip type.
#pragma once

#include "chip/proc20051.h"

using chip_type = proc20051;
