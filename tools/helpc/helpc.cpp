// helpc SOURCE OUTPUT: compiles a help source into a help file.
// helpc --contexts SOURCE HEADER: writes the header of its help contexts.
// Messages go to standard error as "file:line: message"; on any error
// nothing is written, an OUTPUT left from before is removed, and the exit
// code is 1 (2 for a bad command line).
#include <cstdio>
#include <string>

#include "tools/helpc/help_compiler.h"
#include "tv/help_file.h"
#include "tv/streamable.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char chunk[16384];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    out.append(chunk, n);
    if (out.size() > (size_t(64) << 20)) break;  // no help source is this large
  }
  const bool good = !std::ferror(f) && out.size() <= (size_t(64) << 20);
  std::fclose(f);
  return good;
}

// Writes beside the output, then renames, so a failed write leaves no
// half file under the output's name.
bool writeFile(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool good = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  good = (std::fclose(f) == 0) && good;
  if (good) good = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!good) std::remove(tmp.c_str());
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  const bool contexts = argc == 4 && std::string(argv[1]) == "--contexts";
  if (argc != 3 && !contexts) {
    std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n       helpc --contexts SOURCE HEADER\n");
    return 2;
  }
  const std::string source = argv[contexts ? 2 : 1];
  const std::string output = argv[contexts ? 3 : 2];
  std::string text;
  if (!readFile(source, text)) {
    std::fprintf(stderr, "%s: cannot read the help source\n", source.c_str());
    std::remove(output.c_str());
    return 1;
  }
  helpc::CompileResult r = helpc::compileHelp(text);
  for (const helpc::Diagnostic& d : r.diagnostics)
    std::fprintf(stderr, "%s\n", helpc::formatDiagnostic(source, d).c_str());
  if (!r.ok) {
    std::remove(output.c_str());
    return 1;
  }
  if (contexts) {
    if (writeFile(output, helpc::contextsHeader(r.topics))) return 0;
    std::fprintf(stderr, "%s: cannot write the header\n", output.c_str());
    std::remove(output.c_str());
    return 1;
  }
  tv::THelpFile help(std::move(r.topics));
  tv::TMemoryOutStream os;
  help.write(os);
  // What the viewer will read must come back whole.
  tv::THelpFile check;
  if (!help.ok() || os.data().size() > tv::THelpFile::kMaxFileBytes ||
      check.readBytes(os.data()) != tv::THelpStatus::ok) {
    std::fprintf(stderr, "%s: the help file would break the reader's limits\n", source.c_str());
    std::remove(output.c_str());
    return 1;
  }
  if (!writeFile(output, os.data())) {
    std::fprintf(stderr, "%s: cannot write the help file\n", output.c_str());
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
