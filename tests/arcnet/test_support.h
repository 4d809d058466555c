// Small helpers for the arcnet tests: memory spaces with their own stores,
// and the shared scratch folders.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/arcnet/chip_spaces.h"
#include "tests/support/scratch_dir.h"

using test_support::scratch_dir;
