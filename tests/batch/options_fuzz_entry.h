// What the fuzzing of the command line runs on each input, the libFuzzer
// target and the tests' mutation loop alike: the input, split at NUL bytes,
// is the whole command line, run in process in a folder of its own that
// holds a program, an event file and an environment file. The exit status
// must be one the --help text lists; 2 means nothing ran (no output, no file
// made or changed); 0 comes with no error text. Names with a '/' are not
// run, so that nothing outside the folder is touched.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_mode.h"

namespace korvan_fuzz {

// The folder's files, name to contents.
inline std::map<std::string, std::string> folder_files() {
  std::map<std::string, std::string> files;
  if (DIR* d = opendir(".")) {
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      std::ifstream in(e->d_name, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files[e->d_name] = text.str();
    }
    closedir(d);
  }
  return files;
}

inline void fill_folder(const std::map<std::string, std::string>& wanted) {
  for (const auto& [name, text] : folder_files())
    if (wanted.count(name) == 0 && unlink(name.c_str()) != 0) rmdir(name.c_str());
  for (const auto& [name, text] : wanted) std::ofstream(name, std::ios::binary) << text;
}

inline std::string read_all(std::FILE* f) {
  std::string s;
  std::rewind(f);
  int c;
  while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
  return s;
}

inline int fuzz_command_line(const uint8_t* data, std::size_t size) {
  static const std::map<std::string, std::string> kFiles = [] {
    std::map<std::string, std::string> f;
    f["p.hex"] =
        ":03000000020040BB\n:01001B0032B2\n:10004000758920758DF0758BF0759840D2ABD2AF65\n"
        ":0C005000D28E7599413099FDC29980FE56\n:00000001FF\n";
    f["i.inp"] = "; stimuli\n1,00000010,90,55\n3,00000020,B0,2,0\n2,00000030,90,1x0xxxxx\n";
    f["a.arc"] = "1,00000100,0001,00,00,00,00,00,18,00,01,00,00,00\n";
    f["e.env"] = "p.hex\ni.inp\nl.out\n" + [] {
      std::string points;
      for (int i = 0; i < 48; ++i) points += "0000 00\n";
      return points;
    }() + "00";
    f["s.bin"] = "AB\r\n";
    return f;
  }();
  static const bool in_folder = [] {
    char dir[] = "/tmp/korvan-options-fuzz-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
    return true;
  }();
  (void)in_folder;

  std::vector<std::string> args{"korvan"};
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      if (data[i] == '/') return 0;
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0 && data[size - 1] != '\0') args.push_back(arg);
  if (args.size() > 64) return 0;
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  // Runs are bounded: a batch run gets a step limit after the others.
  {
    long_options o;
    std::string error;
    if (parse_long_options(static_cast<int>(argv.size()), argv.data(), o, error) && o.batch &&
        (!o.steps || *o.steps > 20000)) {
      args.emplace_back("--steps=20000");
      argv.clear();
      for (const std::string& a : args) argv.push_back(a.c_str());
    }
  }

  fill_folder(kFiles);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (out == nullptr || err == nullptr) std::abort();
  startup_services services;
  services.free_memory = [] { return uint64_t{1} << 30; };
  services.wait_for_key = [] {};
  services.out = out;
  bool interactive_ran = false;
  const int status = korvan_main(
      static_cast<int>(argv.size()), argv.data(), services,
      [&](const long_options&) {
        interactive_ran = true;
        return 0;
      },
      out, err);
  const std::string out_text = read_all(out);
  const std::string err_text = read_all(err);
  std::fclose(out);
  std::fclose(err);

  if (status != 0 && status != 2 && status != 3) std::abort();
  if (status == 2 && (interactive_ran || !out_text.empty() || folder_files() != kFiles)) std::abort();
  if (status == 0) {
    // Warnings and notices go with a run that was made.
    std::istringstream lines(err_text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("korvan: warning: ", 0) != 0 && line.rfind("korvan: notice: ", 0) != 0) std::abort();
  }
  return 0;
}

}  // namespace korvan_fuzz
