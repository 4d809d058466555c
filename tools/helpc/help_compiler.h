// The help compiler: turns a help source into the topics of a help file.
//
// Source (plain text, UTF-8):
//   .topic NAME = N[, M...]   starts a topic (NAME: letters, digits, _ and -;
//                             N: help contexts 0..65535; none: reached only
//                             by cross-reference)
//   the next line             the topic's title
//   then the body             paragraphs separated by blank lines are
//                             wrapped; a line starting with a space is shown
//                             verbatim
//   {text:NAME}               a cross-reference showing text, leading to NAME
//   {{                        a literal {
//   ;; ...                    a comment line
//
// Text is turned into the screen's character set; a character it lacks
// becomes '?' with a warning. Tabs become blanks to the next multiple of 8.
// Errors (a cross-reference to a missing topic, a context given twice, a
// malformed .topic line, a topic name given twice, text before the first
// topic, a missing title, invalid UTF-8, a limit of the help file passed)
// carry their line; the result is not ok when there is any.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/help_topic.h"

namespace helpc {

struct Diagnostic {
  int line = 0;
  std::string message;
  bool warning = false;
};

struct CompileResult {
  bool ok = false;
  std::vector<tv::THelpTopic> topics;
  std::vector<Diagnostic> diagnostics;
};

CompileResult compileHelp(std::string_view source);

// The C++ header that names the topics' help contexts for the program:
// "hcNAME" for the first context of every topic that has one (a '-' in the
// name becomes '_'), so that code and help source cannot disagree.
std::string contextsHeader(const std::vector<tv::THelpTopic>& topics);

// "file:line: message", or "file:line: warning: message".
std::string formatDiagnostic(const std::string& file, const Diagnostic& d);

}  // namespace helpc
