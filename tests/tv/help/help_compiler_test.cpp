// The help compiler: what the source format turns into, its errors with
// their lines, and the command line tool's exit code, messages and output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/helpc/help_compiler.h"
#include "tv/help_file.h"

namespace tv {
namespace {

using helpc::compileHelp;

TEST(HelpCompiler, ParagraphsVerbatimLinesReferencesAndCharacters) {
  // The source mixes the line forms on purpose: a line that starts with a blank is verbatim, other
  // lines join into a paragraph, and a blank line ends it.
  const auto r = compileHelp(
      ";; a comment\n"
      ".topic A = 7, 300\n"
      "Title \xC3\xA9\n"  // é
      "First line\r\n"
      "second line with {{braces} and {a link:B}.   \n"
      "\n"
      "\n"
      " verbatim\tx\n"
      " {{ {keys:B}\n"
      "\n"
      "Last \xE2\x98\x83 paragraph.\n"  // a snowman has no glyph
      ".topic B\n"
      "B title\n"
      "x\n");
  // A warning does not fail the compilation.
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.diagnostics.size(), 1u);
  EXPECT_TRUE(r.diagnostics[0].warning);
  // Lines count from 1 and include comments and blank lines, which makes the snowman's line the
  // eleventh.
  EXPECT_EQ(r.diagnostics[0].line, 11);
  EXPECT_EQ(helpc::formatDiagnostic("x.txt", r.diagnostics[0]),
            "x.txt:11: warning: character U+2603 cannot be shown; it becomes '?'");
  ASSERT_EQ(r.topics.size(), 2u);
  const THelpTopic& a = r.topics[0];
  EXPECT_EQ(a.name, "A");
  EXPECT_EQ(a.contexts, (std::vector<uint16_t>{7, 300}));
  // The two UTF-8 bytes of é become the single byte 0x82, its place in code page 437.
  EXPECT_EQ(a.title, "Title \x82");
  // The two source lines are joined by one blank, the carriage return and trailing blanks are
  // dropped, and {{ gives one brace.
  const std::string para = "First line second line with {braces} and a link.";
  // A reference holds offset, length and the target's index in the topic list, so 1 means B. In "
  // { keys" the label starts at 3 and is 4 long. The tab after the nine columns of " verbatim"
  // runs to column 16, which makes seven blanks.
  const std::vector<THelpBlock> blocks = {
      {THelpBlock::paragraph, para, {{uint32_t(para.find("a link")), 6, 1}}},
      {THelpBlock::verbatim, "", {}},  // the blank lines, as one
      {THelpBlock::verbatim, " verbatim       x", {}},
      {THelpBlock::verbatim, " { keys", {{3, 4, 1}}},
      {THelpBlock::verbatim, "", {}},
      {THelpBlock::paragraph, "Last ? paragraph.", {}},
  };
  EXPECT_EQ(a.blocks, blocks);
  EXPECT_TRUE(r.topics[1].contexts.empty());
  EXPECT_EQ(r.topics[1].blocks.size(), 1u);
}

TEST(HelpCompiler, TheContextsHeaderNamesTheFirstContextOfEachNumberedTopic) {
  // Plain has no number and so gets no constant. Two-Part has two, of which 78 is used, and its
  // hyphen becomes an underscore because a C++ name cannot hold one.
  const auto r = compileHelp(
      ".topic Index = 1\nIndex\nSee {b:Plain}.\n"
      ".topic Two-Part = 78, 79\nTwo\nx\n"
      ".topic Plain\nPlain\ny\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(helpc::contextsHeader(r.topics),
            "// Made by helpc from the help source: the help context of each topic.\n"
            "#pragma once\n\n#include <cstdint>\n\n"
            "inline constexpr uint16_t hcIndex = 1;\n"
            "inline constexpr uint16_t hcTwo_Part = 78;\n");
}

TEST(HelpCompiler, ErrorsNameTheirLine) {
  // A clash is reported at the later place and names the earlier one. A title missing at the end
  // of the source is reported at the .topic line, a blank title at the blank line itself.
  struct Case {
    const char* what;
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"reference to a missing topic", ".topic A = 1\nT\nfirst line\nsecond {this:Nowhere}\n", 4,
       "cross-reference to missing topic Nowhere"},
      {"context given twice", ".topic A = 1\nT\n.topic B = 2, 1\nU\n", 3, "help context 1 already given at line 1"},
      {"context twice in a topic", ".topic A = 4, 4\nT\n", 1, "help context 4 already given at line 1"},
      {"topic without a name", ".topic\nT\n", 1, "malformed .topic line: topic name expected"},
      {"bad character in a name", ".topic A.B = 1\nT\n", 1, "malformed .topic line: '=' expected after the topic name"},
      {"no context after =", ".topic A =\nT\n", 1, "malformed .topic line: decimal help context expected"},
      {"comma and no context", ".topic A = 1,\nT\n", 1, "malformed .topic line: decimal help context expected"},
      {"context out of range", ".topic A = 65536\nT\n", 1,
       "malformed .topic line: help context out of range (0 to 65535)"},
      {"junk after a context", ".topic A = 1x\nT\n", 1, "malformed .topic line: ',' or end of line expected"},
      {"no blank after .topic", ".topicA = 1\nT\n", 1, "malformed .topic line: blank expected after .topic"},
      {"topic name twice", ".topic A\nT\n.topic A\nU\n", 3, "topic A already defined at line 1"},
      {"text before the first topic", "hello\n.topic A\nT\n", 1, "text before the first .topic line"},
      {"no title at the end", ";;\n.topic A = 1\n", 2, "topic A has no title"},
      {"blank title line", ".topic A\n\nbody\n", 2, "the title of topic A must follow its .topic line"},
      {"reference not closed", ".topic A\nT\nsee {this\n", 3, "cross-reference not closed on its line"},
      {"reference without a name", ".topic A\nT\nsee {this}\n", 3, "cross-reference without ':' and a topic name"},
      {"reference in a title", ".topic A\n{x:A}\n", 2, "cross-reference in a title"},
      {"invalid UTF-8", ".topic A\nT\nbad \xC3\x28 byte\n", 3, "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    const auto r = compileHelp(c.source);
    EXPECT_FALSE(r.ok) << c.what;
    // Stops the test here, since the next check reads the first diagnostic.
    ASSERT_FALSE(r.diagnostics.empty()) << c.what;
    // Compares the first diagnostic alone; more may follow it.
    EXPECT_EQ(helpc::formatDiagnostic("f", r.diagnostics[0]), "f:" + std::to_string(c.line) + ": " + c.message)
        << c.what;
  }
}

// Runs a shell command; answers its exit code and what it printed.
int run(const std::string& command, std::string& output) {
  // The pipe carries standard output only, so standard error is redirected into it to catch the
  // tool's messages.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = ::pclose(p);
  // A process ended by a signal has no exit code and gives -1, which no real exit code equals. The
  // output is appended to, so callers clear the string between runs.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HelpCompiler, ToolFailsTheBuildWithFileAndLineAndWritesNothing) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("korvan-helpc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string src = (dir / "help.txt").string();
  const std::string out = (dir / "help.hlp").string();
  // An output file from an earlier run is put in place first: a failed run must remove it, or a
  // build could take it for a fresh result.
  std::ofstream(out) << "left from before";
  std::ofstream(src) << ".topic A = 1\nTitle\nSee {that:B}.\n";
  std::string printed;
  EXPECT_EQ(run(std::string(HELPC_PATH) + " " + src + " " + out, printed), 1);
  EXPECT_EQ(printed, src + ":3: cross-reference to missing topic B\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  // The temporary stream closes at the end of the statement, so the tool finds the whole text on
  // disk.
  std::ofstream(src) << ".topic A = 1\nTitle\nSee {that:B}.\n.topic B\nB\n";
  printed.clear();
  EXPECT_EQ(run(std::string(HELPC_PATH) + " " + src + " " + out, printed), 0);
  EXPECT_EQ(printed, "");
  THelpFile f;
  // The tool's output must also be readable by the program's own reader.
  EXPECT_EQ(f.open(out), THelpStatus::ok);
  EXPECT_EQ(f.topicCount(), 2u);

  // Nothing to read, or no place to write: a message and no success.
  printed.clear();
  EXPECT_EQ(run(std::string(HELPC_PATH) + " " + (dir / "none.txt").string() + " " + out, printed), 1);
  printed.clear();
  // help.txt is a plain file, so nothing can be created beneath it, whatever the user's rights.
  EXPECT_EQ(run(std::string(HELPC_PATH) + " " + src + " " + (dir / "help.txt" / "x.hlp").string(), printed), 1);
  EXPECT_NE(printed.find("cannot write the help file"), std::string::npos) << printed;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tv
