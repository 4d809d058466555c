/*
 * Readers append raw symbols, files and lines in whatever order they meet them, and finish() turns
 * these into sorted vectors that the lookups search by bisection. The lookups therefore hold only
 * after finish(), and a record added later needs another call. Code symbols are reached by address
 * through a vector of positions in the name-sorted one, so the two must be rebuilt together.
 * Source lines take precedence over assembler lines as a whole: one source line is enough to keep
 * the lookups off the assembler ones. Returned pointers lead into these vectors and do not outlive
 * a change to them.
 */
#include "symbols/symbol_table.h"

#include <algorithm>
#include <tuple>

void symbol_table::clear() {
  symbols_.clear();
  code_by_address_.clear();
  lines_.clear();
  asm_lines_.clear();
  files_.clear();
}

void symbol_table::add_symbol(symbol_entry s) { symbols_.push_back(std::move(s)); }

std::optional<uint16_t> symbol_table::add_file(std::string_view name, std::string_view dir) {
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].name == name && files_[i].dir == dir) return static_cast<uint16_t>(i);
  // A file already listed is still found when the table is full. The cap also keeps the index
  // within 16 bits.
  if (files_.size() >= kMaxFiles) return std::nullopt;
  files_.push_back({std::string(name), std::string(dir)});
  return static_cast<uint16_t>(files_.size() - 1);
}

void symbol_table::add_line(uint16_t file, uint32_t line, uint16_t address) { lines_.push_back({address, file, line}); }

void symbol_table::add_asm_line(uint16_t file, uint32_t line, uint16_t address) {
  asm_lines_.push_back({address, file, line});
}

namespace {

// Several records may name one address (a function's brace and its first
// statement): the last one read wins, as it names the code that follows.
void sort_lines(std::vector<line_entry>& lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const line_entry& a, const line_entry& b) { return a.address < b.address; });
  std::vector<line_entry> kept;
  kept.reserve(lines.size());
  for (const line_entry& l : lines) {
    if (!kept.empty() && kept.back().address == l.address)
      kept.back() = l;
    else
      kept.push_back(l);
  }
  lines.swap(kept);
}

}  // namespace

void symbol_table::finish() {
  // One entry per (name, space); a later reader's record of the same name replaces nothing.
  std::stable_sort(symbols_.begin(), symbols_.end(), [](const symbol_entry& a, const symbol_entry& b) {
    return std::tie(a.name, a.space) < std::tie(b.name, b.space);
  });
  // unique keeps the first of each run, which the stable sort made the one read first.
  symbols_.erase(
      std::unique(symbols_.begin(), symbols_.end(),
                  [](const symbol_entry& a, const symbol_entry& b) { return a.name == b.name && a.space == b.space; }),
      symbols_.end());
  // Positions are valid only once sorting and erasing are done. Clearing first lets finish() run
  // again without doubling them.
  code_by_address_.clear();
  for (size_t i = 0; i < symbols_.size(); ++i)
    if (symbols_[i].space == symbol_space::code) code_by_address_.push_back(static_cast<uint32_t>(i));
  std::stable_sort(code_by_address_.begin(), code_by_address_.end(), [this](uint32_t a, uint32_t b) {
    const symbol_entry& x = symbols_[a];
    const symbol_entry& y = symbols_[b];
    // false sorts before true, so at a shared address the function comes first and code_label_at's
    // lower_bound lands on it.
    return std::make_tuple(x.address, !x.function) < std::make_tuple(y.address, !y.function);
  });
  sort_lines(lines_);
  sort_lines(asm_lines_);
}

const symbol_entry* symbol_table::code_label_at(uint16_t address) const {
  auto it = std::lower_bound(code_by_address_.begin(), code_by_address_.end(), address,
                             [this](uint32_t i, uint16_t a) { return symbols_[i].address < a; });
  if (it == code_by_address_.end() || symbols_[*it].address != address) return nullptr;
  return &symbols_[*it];
}

const symbol_entry* symbol_table::code_label_before(uint16_t address) const {
  auto it = std::upper_bound(code_by_address_.begin(), code_by_address_.end(), address,
                             [this](uint16_t a, uint32_t i) { return a < symbols_[i].address; });
  if (it == code_by_address_.begin()) return nullptr;
  const uint16_t at = symbols_[*std::prev(it)].address;
  // The entry just before the bound is the last at its address, perhaps a plain label; looking the
  // address up again prefers the function. It cannot be null, as the address came from the index.
  const symbol_entry* s = code_label_at(at);
  // A function at 0x0100 of size 0x20 holds 0x011F but not 0x0120. The 32-bit sum lets a function
  // end at 0x10000 without wrapping to 0. Plain labels and unknown sizes have no end here.
  if (s->function && s->size != 0 && uint32_t{address} >= uint32_t{s->address} + s->size) return nullptr;
  return s;
}

const symbol_entry* symbol_table::find(std::string_view name) const {
  // With a name present in several spaces, the first in symbol_space order is returned, so code
  // comes before the others.
  auto it = std::lower_bound(symbols_.begin(), symbols_.end(), name,
                             [](const symbol_entry& s, std::string_view n) { return s.name < n; });
  if (it == symbols_.end() || it->name != name) return nullptr;
  return &*it;
}

const line_entry* symbol_table::starting_at(const std::vector<line_entry>& lines, uint16_t address) {
  auto it = std::lower_bound(lines.begin(), lines.end(), address,
                             [](const line_entry& l, uint16_t a) { return l.address < a; });
  if (it == lines.end() || it->address != address) return nullptr;
  return &*it;
}

const line_entry* symbol_table::covering(const std::vector<line_entry>& lines, uint16_t address) {
  auto it = std::upper_bound(lines.begin(), lines.end(), address,
                             [](uint16_t a, const line_entry& l) { return a < l.address; });
  if (it == lines.begin()) return nullptr;
  return &*std::prev(it);
}

const line_entry* symbol_table::line_starting_at(uint16_t address) const {
  if (!lines_.empty()) return starting_at(lines_, address);
  return starting_at(asm_lines_, address);
}

const line_entry* symbol_table::line_covering(uint16_t address) const {
  const line_entry* l = covering(lines_.empty() ? asm_lines_ : lines_, address);
  // Past the end of the function that holds the line, where its size is
  // known, the address is on no line of it (library code has no lines).
  if (l != nullptr && l->address != address) {
    // The function is looked up from the line's start, not from the queried address, which may
    // already lie under another label.
    const symbol_entry* f = code_label_before(l->address);
    if (f != nullptr && f->function && f->size != 0 && uint32_t{address} >= uint32_t{f->address} + f->size)
      return nullptr;
  }
  return l;
}

std::vector<uint16_t> symbol_table::files_matching(std::string_view name) const {
  // The path as recorded wins; else a bare name matches every recorded path
  // that ends in it.
  std::vector<uint16_t> found;
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].name == name) return {static_cast<uint16_t>(i)};
  for (size_t i = 0; i < files_.size(); ++i) {
    const std::string& f = files_[i].name;
    // The strict size test guarantees a character before the suffix. Requiring '/' there lets
    // "main.c" match "src/main.c" but not "domain.c".
    if (f.size() > name.size() && f.compare(f.size() - name.size(), name.size(), name) == 0 &&
        f[f.size() - name.size() - 1] == '/')
      found.push_back(static_cast<uint16_t>(i));
  }
  return found;
}

std::optional<uint16_t> symbol_table::file_index(std::string_view name) const {
  const std::vector<uint16_t> found = files_matching(name);
  if (found.size() != 1) return std::nullopt;
  return found.front();
}

std::vector<line_entry> symbol_table::lines_of(uint16_t file) const {
  std::vector<line_entry> out;
  const std::vector<line_entry>& src = lines_.empty() ? asm_lines_ : lines_;
  for (const line_entry& l : src)
    if (l.file == file) out.push_back(l);
  // One line may start at several addresses; ordering by address within the line puts its lowest
  // first, which address_of_line returns.
  std::stable_sort(out.begin(), out.end(), [](const line_entry& a, const line_entry& b) {
    return std::tie(a.line, a.address) < std::tie(b.line, b.address);
  });
  return out;
}

std::optional<uint16_t> symbol_table::address_of_line(std::string_view file, uint32_t line) const {
  const auto index = file_index(file);
  if (!index) return std::nullopt;
  for (const line_entry& l : lines_of(*index))
    if (l.line >= line) return l.address;
  return std::nullopt;
}
