/*
 * Compiles a help source in one pass over its lines, then fills in cross-reference targets once
 * every topic name is known. The pass sorts each line by how it starts and by what earlier lines
 * left behind: a title still due, a blank line pending, a paragraph still open. Text goes into the
 * last topic, and a wrapped paragraph is held back until something ends it. Problems are collected
 * as diagnostics instead of stopping the run, so one run can report several, and a single error
 * among them makes the result not ok.
 */
#include "tools/helpc/help_compiler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "tv/cp437.h"
#include "tv/help_file.h"

namespace helpc {

namespace {

using tv::THelpBlock;
using tv::THelpCrossRef;
using tv::THelpTopic;

// Compares ASCII ranges directly, so the result does not depend on the locale and no byte of a
// multi-byte UTF-8 character passes.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One UTF-8 character at s[i]; its length in n, nothing when invalid.
std::optional<char32_t> decodeUtf8(std::string_view s, size_t i, size_t& n) {
  // The cast matters where char is signed: without it, bytes from 0x80 up would turn negative and
  // fail the mask tests below.
  const auto b = [&](size_t k) { return uint8_t(s[i + k]); };
  const uint8_t c = b(0);
  if (c < 0x80) {
    n = 1;
    return c;
  }
  size_t len;
  char32_t cp;
  if ((c & 0xE0) == 0xC0)
    len = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    len = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    len = 4, cp = c & 0x07;
  else
    return std::nullopt;
  // A sequence cut off by the end of the line is rejected here, before the loop reads its
  // continuation bytes.
  if (i + len > s.size()) return std::nullopt;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Smallest code point allowed for each length, indexed by len. It rejects overlong forms: C0 AF
  // decodes to 0x2F with length 2, which is below 0x80.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  n = len;
  return cp;
}

// A cross-reference's topic name and line, until every topic is known.
struct RefName {
  std::string name;
  int line;
};

// Places a reference by indexes, not pointers, because the vectors of topics and blocks may
// reallocate as they grow.
struct PendingRef {
  size_t topic;
  size_t block;
  size_t ref;
  RefName name;
};

// The line serves the message about a duplicate name; the index becomes the target of references
// to the topic.
struct NameInfo {
  int line;
  size_t index;
};

// Holds the state of one compilation. The topic being filled is topics_.back(), so the methods
// that add blocks may run only after a .topic line has been accepted.
class Compiler {
 public:
  CompileResult run(std::string_view source);

 private:
  void error(int line, std::string message) { result_.diagnostics.push_back({line, std::move(message), false}); }
  void warning(int line, std::string message) { result_.diagnostics.push_back({line, std::move(message), true}); }

  void topicLine(std::string_view line, int lineNo);
  // Appends the line's text in the screen's character set to out, with its
  // cross-references when refs is given (else they are an error).
  void text(std::string_view line, int lineNo, std::string& out, std::vector<THelpCrossRef>* refs,
            std::vector<RefName>* refNames);
  void startBlock();
  void flushParagraph();
  void addBlock(THelpBlock block, std::vector<RefName> names, int lineNo);

  CompileResult result_;
  // Refers into result_, so topics added here are already part of what run returns.
  std::vector<THelpTopic>& topics_ = result_.topics;
  std::map<std::string, NameInfo, std::less<>> names_;
  std::map<uint16_t, int> contexts_;  // context -> line
  std::vector<PendingRef> pending_;
  bool expectTitle_ = false;
  bool blankPending_ = false;
  bool inParagraph_ = false;
  THelpBlock paragraph_;
  std::vector<RefName> paragraphNames_;
  int paragraphLine_ = 0;
};

// Parses the whole line before adding anything to topics_. An error returns without a new topic,
// and run detects that by comparing the topic count.
void Compiler::topicLine(std::string_view line, int lineNo) {
  const std::string_view bad = "malformed .topic line: ";
  // Skips ".topic" itself; run has checked that a blank or the end of the line follows.
  size_t i = 6;
  while (i < line.size() && isBlank(line[i])) ++i;
  const size_t nameStart = i;
  while (i < line.size() && isNameChar(line[i])) ++i;
  const std::string name(line.substr(nameStart, i - nameStart));
  if (name.empty()) return error(lineNo, std::string(bad) + "topic name expected");
  if (name.size() > THelpTopic::kMaxNameLength) return error(lineNo, std::string(bad) + "topic name too long");
  while (i < line.size() && isBlank(line[i])) ++i;
  std::vector<uint16_t> contexts;
  if (i < line.size()) {
    if (line[i] != '=') return error(lineNo, std::string(bad) + "'=' expected after the topic name");
    ++i;
    for (;;) {
      while (i < line.size() && isBlank(line[i])) ++i;
      const size_t digits = i;
      uint32_t value = 0;
      while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // Clamping at 0x10000 keeps a long number from wrapping round into the valid range: 70000
        // becomes 65536 and fails the check below, however many digits follow.
        value = std::min<uint32_t>(value * 10 + uint32_t(line[i] - '0'), 0x10000);
        ++i;
      }
      // Also catches a trailing comma, since a number must follow each one.
      if (i == digits) return error(lineNo, std::string(bad) + "decimal help context expected");
      if (value > 0xFFFF) return error(lineNo, std::string(bad) + "help context out of range (0 to 65535)");
      contexts.push_back(uint16_t(value));
      while (i < line.size() && isBlank(line[i])) ++i;
      if (i == line.size()) break;
      if (line[i] != ',') return error(lineNo, std::string(bad) + "',' or end of line expected");
      ++i;
    }
  }
  if (contexts.size() > THelpTopic::kMaxContexts) return error(lineNo, "too many help contexts for one topic");
  if (auto it = names_.find(name); it != names_.end())
    return error(lineNo, "topic " + name + " already defined at line " + std::to_string(it->second.line));
  for (uint16_t c : contexts) {
    // A context repeated within one line clashes too; the message then names that same line.
    auto [it, fresh] = contexts_.emplace(c, lineNo);
    if (!fresh)
      return error(lineNo,
                   "help context " + std::to_string(c) + " already given at line " + std::to_string(it->second));
  }
  if (topics_.size() >= tv::THelpFile::kMaxTopics) return error(lineNo, "too many topics");
  // The current size is the index the topic gets from push_back below, so the name must be entered
  // first.
  names_.emplace(name, NameInfo{lineNo, topics_.size()});
  THelpTopic t;
  t.name = name;
  t.contexts = std::move(contexts);
  topics_.push_back(std::move(t));
  expectTitle_ = true;
  blankPending_ = false;
}

void Compiler::text(std::string_view line, int lineNo, std::string& out, std::vector<THelpCrossRef>* refs,
                    std::vector<RefName>* refNames) {
  // Column for tab stops: from the start of what this line adds.
  const size_t base = out.size();
  bool inRef = false;
  THelpCrossRef ref;
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    // Tested before the single brace, so {{ gives a literal brace inside a reference's text as
    // well.
    if (c == '{' && i + 1 < line.size() && line[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (c == '{') {
      if (inRef) return error(lineNo, "'{' inside a cross-reference (write {{ for a literal {)");
      if (!refs) return error(lineNo, "cross-reference in a title");
      inRef = true;
      // Offsets count bytes of the converted text, one per character. "See {the menu:menus}" at
      // the start of a block gives offset 4 and length 8.
      ref.offset = uint32_t(out.size());
      ++i;
      continue;
    }
    // The first colon inside a reference ends its shown text; outside one, a colon is ordinary
    // text.
    if (inRef && c == ':') {
      const size_t end = line.find('}', i);
      if (end == std::string_view::npos) return error(lineNo, "cross-reference not closed on its line");
      const std::string name(line.substr(i + 1, end - i - 1));
      bool good = !name.empty();
      for (char n : name) good = good && isNameChar(n);
      if (!good) return error(lineNo, "malformed topic name in cross-reference: '" + name + "'");
      ref.length = uint32_t(out.size() - ref.offset);
      if (ref.length == 0) return error(lineNo, "cross-reference to " + name + " shows no text");
      if (refs->size() >= THelpTopic::kMaxRefsPerBlock)
        return error(lineNo, "too many cross-references in one paragraph");
      // Both lists grow together, so a name and its reference share the same index, which addBlock
      // relies on.
      refs->push_back(ref);
      refNames->push_back({name, lineNo});
      inRef = false;
      i = end + 1;
      continue;
    }
    if (inRef && c == '}') return error(lineNo, "cross-reference without ':' and a topic name");
    if (c == '\t') {
      // Adds at least one blank: after 3 characters a tab adds 5, after 8 it adds 8.
      do out.push_back(' ');
      while ((out.size() - base) % 8 != 0);
      ++i;
      continue;
    }
    size_t n = 1;
    const std::optional<char32_t> cp = decodeUtf8(line, i, n);
    if (!cp) return error(lineNo, "invalid UTF-8");
    // Control characters are replaced before the lookup. The test below spares a '?' that was
    // really in the source from the warning.
    const uint8_t ch = *cp < 0x20 ? uint8_t('?') : tv::unicodeToCp437(*cp);
    if (ch == '?' && *cp != '?') {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", unsigned(*cp));
      warning(lineNo, std::string("character ") + hex + " cannot be shown; it becomes '?'");
    }
    out.push_back(char(ch));
    i += n;
  }
  if (inRef) error(lineNo, "cross-reference not closed on its line");
}

// Turns any run of blank lines into one empty verbatim block. Blanks before a topic's first block
// are dropped, and trailing ones never reach this point.
void Compiler::startBlock() {
  THelpTopic& t = topics_.back();
  if (blankPending_ && !t.blocks.empty()) t.blocks.push_back({THelpBlock::verbatim, {}, {}});
  blankPending_ = false;
}

void Compiler::addBlock(THelpBlock block, std::vector<RefName> names, int lineNo) {
  THelpTopic& t = topics_.back();
  if (block.text.size() > THelpTopic::kMaxTextLength) return error(lineNo, "paragraph too long");
  // Stops one short of the limit because startBlock adds its empty block without a check of its
  // own.
  if (t.blocks.size() + 1 >= THelpTopic::kMaxBlocks) return error(lineNo, "topic too long");
  // References are recorded only once the block is accepted, and before it is pushed, while
  // blocks.size() is still its index.
  for (size_t r = 0; r < names.size(); ++r)
    pending_.push_back({topics_.size() - 1, t.blocks.size(), r, std::move(names[r])});
  t.blocks.push_back(std::move(block));
}

// Closes the open paragraph, if there is one. It must run before another block or topic is
// started, or the text would land out of order or in the wrong topic.
void Compiler::flushParagraph() {
  if (!inParagraph_) return;
  inParagraph_ = false;
  addBlock(std::move(paragraph_), std::move(paragraphNames_), paragraphLine_);
  // The members were moved from, so they are reset before the next paragraph appends to them.
  paragraph_ = {};
  paragraphNames_.clear();
}

CompileResult Compiler::run(std::string_view source) {
  int lineNo = 0;
  bool strayReported = false;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    // A last line without a newline runs to the end of the source; pos then passes the size and
    // the loop stops.
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);

    // Skipped before any state changes, so a comment line neither ends a paragraph nor takes the
    // place of a title.
    if (line.substr(0, 2) == ";;") continue;
    if (line.substr(0, 6) == ".topic") {
      flushParagraph();
      // The title was due before this line, so the message points one line up.
      if (expectTitle_) error(lineNo - 1, "topic " + topics_.back().name + " has no title");
      expectTitle_ = false;
      if (line.size() > 6 && !isBlank(line[6])) {
        error(lineNo, "malformed .topic line: blank expected after .topic");
        continue;
      }
      const size_t before = topics_.size();
      topicLine(line, lineNo);
      if (topics_.size() == before) {
        // Its body belongs to no topic: skip it to the next .topic line.
        expectTitle_ = false;
        // Stops in front of the next .topic line, which the outer loop then reads, and counts the
        // skipped lines to keep later messages right.
        while (pos < source.size() && source.substr(pos, 6) != ".topic") {
          const size_t e = source.find('\n', pos);
          pos = e == std::string_view::npos ? source.size() : e + 1;
          ++lineNo;
        }
      }
      continue;
    }
    if (topics_.empty()) {
      if (!line.empty() && !strayReported) error(lineNo, "text before the first .topic line");
      // Only the first stray line is reported.
      strayReported = strayReported || !line.empty();
      continue;
    }
    THelpTopic& t = topics_.back();
    if (expectTitle_) {
      expectTitle_ = false;
      if (line.empty()) {
        error(lineNo, "the title of topic " + t.name + " must follow its .topic line");
        continue;
      }
      // Null lists make text report a cross-reference in the title as an error.
      text(line, lineNo, t.title, nullptr, nullptr);
      if (t.title.size() > THelpTopic::kMaxTitleLength) error(lineNo, "title too long");
      continue;
    }
    if (line.empty()) {
      flushParagraph();
      blankPending_ = true;
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') {
      flushParagraph();
      startBlock();
      THelpBlock b{THelpBlock::verbatim, {}, {}};
      std::vector<RefName> names;
      text(line, lineNo, b.text, &b.refs, &names);
      addBlock(std::move(b), std::move(names), lineNo);
      continue;
    }
    if (!inParagraph_) {
      startBlock();
      inParagraph_ = true;
      paragraphLine_ = lineNo;
    } else {
      // The blank joins this line to the one before. It is added before text measures its starting
      // column, so tab stops still count from this line's own start.
      paragraph_.text.push_back(' ');
    }
    text(line, lineNo, paragraph_.text, &paragraph_.refs, &paragraphNames_);
  }
  // No further line will close a paragraph that runs to the end of the source.
  flushParagraph();
  if (expectTitle_) error(lineNo, "topic " + topics_.back().name + " has no title");

  // Waiting until now lets a reference lead to a topic defined further down.
  for (const PendingRef& p : pending_) {
    const auto it = names_.find(p.name.name);
    if (it == names_.end()) {
      error(p.name.line, "cross-reference to missing topic " + p.name.name);
      continue;
    }
    topics_[p.topic].blocks[p.block].refs[p.ref].target = uint32_t(it->second.index);
  }

  // Missing topics are found last but may belong to early lines. The stable sort keeps messages
  // for the same line in the order they were found.
  std::stable_sort(result_.diagnostics.begin(), result_.diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  result_.ok = true;
  for (const Diagnostic& d : result_.diagnostics) result_.ok = result_.ok && d.warning;
  // result_ is a member, so it would be copied without the explicit move.
  return std::move(result_);
}

}  // namespace

// A fresh Compiler for each call keeps names and contexts of one source out of the next.
CompileResult compileHelp(std::string_view source) { return Compiler().run(source); }

std::string formatDiagnostic(const std::string& file, const Diagnostic& d) {
  return file + ":" + std::to_string(d.line) + ": " + (d.warning ? "warning: " : "") + d.message;
}

std::string contextsHeader(const std::vector<tv::THelpTopic>& topics) {
  std::string h =
      "// Made by helpc from the help source: the help context of each topic.\n"
      "#pragma once\n\n#include <cstdint>\n\n";
  for (const tv::THelpTopic& t : topics) {
    if (t.contexts.empty()) continue;
    // A topic "main-menu" with contexts 5 and 9 yields hcmain_menu = 5.
    std::string name = t.name;
    for (char& c : name)
      if (c == '-') c = '_';
    h += "inline constexpr uint16_t hc" + name + " = " + std::to_string(t.contexts.front()) + ";\n";
  }
  return h;
}

}  // namespace helpc
