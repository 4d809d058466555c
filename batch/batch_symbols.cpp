/*
 * Turns the code words and dump requests left by the option parser into plain addresses, appending
 * them to `out` and stopping at the first that fails. Code words go through resolve_code_word with
 * their parsed hexadecimal value, while a dump name is looked up in the table and must lie in a
 * space that dump can show. After a failure `out` still holds the words resolved before it.
 */
#include "batch/batch_symbols.h"

#include "engine/program_symbols.h"

namespace {

// The symbol spaces a dump of each memory space can show.
bool dump_shows(dump_space d, symbol_space s) {
  switch (d) {
    case dump_space::iram: return s == symbol_space::idata;
    case dump_space::xram: return s == symbol_space::xdata;
    case dump_space::code: return s == symbol_space::code;
    case dump_space::sfr: return s == symbol_space::sfr;
    default: return false;
  }
}

}  // namespace

bool resolve_batch_words(const symbol_table& table, const long_options& options, resolved_words& out,
                         std::string& error) {
  std::string why;
  for (const code_word& w : options.breaks) {
    const auto a = resolve_code_word(table, w.text, w.forced_hex, w.hex, why);
    if (!a) {
      error = "korvan: --break=" + w.text + ": " + why;
      return false;
    }
    out.breaks.push_back(*a);
  }
  if (options.until_pc) {
    const code_word& w = *options.until_pc;
    out.until_pc = resolve_code_word(table, w.text, w.forced_hex, w.hex, why);
    if (!out.until_pc) {
      error = "korvan: --until-pc=" + w.text + ": " + why;
      return false;
    }
  }
  for (dump_request d : options.dumps) {
    if (!d.symbol.empty()) {
      const symbol_entry* s = table.find(d.symbol);
      if (s == nullptr || !dump_shows(d.space, s->space)) {
        error = "korvan: --dump: no variable '" + d.symbol + "' in that space";
        return false;
      }
      d.from = s->address;
      // The end is inclusive: address 0x20 with size 2 gives 0x20 to 0x21, and size 0 counts as
      // one byte. The 32-bit sum lets an overrun be cut at 0xFFFF instead of wrapping.
      const uint32_t last = uint32_t{s->address} + (s->size == 0 ? 0u : s->size - 1u);
      d.to = static_cast<uint16_t>(last > 0xFFFF ? 0xFFFF : last);
      d.symbol.clear();
    }
    out.dumps.push_back(d);
  }
  return true;
}
