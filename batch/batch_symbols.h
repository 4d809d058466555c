// The batch mode's words that may name symbols (--break, --until-pc,
// --dump=SPACE:NAME), turned into addresses once the symbols are loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/long_options.h"
#include "symbols/symbol_table.h"

struct resolved_words {
  std::vector<uint16_t> breaks;
  std::optional<uint16_t> until_pc;
  std::vector<dump_request> dumps;  // every one with a range or none, no names left
};

// False with a one-line message (starting "korvan: ") for a word that is
// neither a symbol nor an address.
bool resolve_batch_words(const symbol_table& table, const long_options& options, resolved_words& out,
                         std::string& error);
