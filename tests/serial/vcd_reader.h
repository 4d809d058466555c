// A small strict reader of the VCD files the waveform writer makes: the
// declarations, then time marks and value changes. It fails on anything
// else, on unknown identifiers and on time going backwards.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A value holds up to 64 bits, and time counts in the file's own timescale units, not in a fixed
// one.
struct vcd_change {
  uint64_t time;
  uint64_t value;
};

struct vcd_file {
  std::string timescale;
  std::map<std::string, std::vector<vcd_change>> signals;  // by name
  std::map<std::string, int> widths;
  uint64_t end_time = 0;

  // The level of a signal at time t (the last change at or before t).
  uint64_t at(const std::string& name, uint64_t t) const {
    // Stays 0 when t lies before the signal's first change. An undeclared name makes signals.at
    // throw std::out_of_range instead.
    uint64_t v = 0;
    // The whole list is scanned, and of several changes at one time the last written wins. With
    // changes 0:1, 5:0 and 5:1, time 4 and time 5 both give 1.
    for (const vcd_change& c : signals.at(name))
      if (c.time <= t) v = c.value;
    return v;
  }
};

inline bool read_vcd(const std::string& path, vcd_file& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::map<std::string, std::string> names;  // identifier -> name
  std::string word;
  bool definitions_done = false;
  uint64_t now = 0;
  bool have_time = false;
  // Joins the words up to $end with single spaces, so "$timescale 1 us $end" yields "1 us". A null
  // text just drops them.
  auto skip_to_end = [&](std::string* text) {
    std::string w;
    while (in >> w && w != "$end")
      if (text) *text += (text->empty() ? "" : " ") + w;
  };
  while (in >> word) {
    if (!definitions_done) {
      if (word == "$var") {
        std::string type, id, name;
        int width = 0;
        in >> type >> width >> id >> name;
        skip_to_end(nullptr);
        if (names.count(id)) {
          error = "identifier twice: " + id;
          return false;
        }
        names[id] = name;
        out.widths[name] = width;
        // Makes an empty list, so a signal that never changes can still be asked for.
        out.signals[name];
      } else if (word == "$timescale") {
        skip_to_end(&out.timescale);
      } else if (word == "$enddefinitions") {
        skip_to_end(nullptr);
        definitions_done = true;
      } else if (word == "$version" || word == "$scope" || word == "$upscope" || word == "$date" ||
                 word == "$comment") {
        skip_to_end(nullptr);
      } else {
        error = "unexpected in the header: " + word;
        return false;
      }
      continue;
    }
    // Values inside $dumpvars are read as ordinary changes, and so need a time mark before them
    // too.
    if (word == "$dumpvars" || word == "$end") continue;
    if (word[0] == '#') {
      const uint64_t t = std::stoull(word.substr(1));
      // A repeated time mark is accepted; only a smaller one fails.
      if (have_time && t < now) {
        error = "time goes back at " + word;
        return false;
      }
      now = t;
      have_time = true;
      out.end_time = t;
      continue;
    }
    uint64_t value = 0;
    std::string id;
    if (word[0] == 'b') {
      for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] != '0' && word[i] != '1') {
          error = "bad vector " + word;
          return false;
        }
        // Most significant bit first: b101 goes through 1 and 2 to 5.
        value = value << 1 | static_cast<uint64_t>(word[i] - '0');
      }
      in >> id;
      // The leading b is not counted, and a shorter vector is fine. An unknown identifier passes
      // here and is caught below.
      if (names.count(id) && word.size() - 1 > static_cast<size_t>(out.widths[names[id]])) {
        error = "vector wider than its signal: " + word;
        return false;
      }
    } else if (word[0] == '0' || word[0] == '1') {
      value = static_cast<uint64_t>(word[0] - '0');
      // A one-bit change has level and identifier in one word, without a space.
      id = word.substr(1);
    } else {
      error = "unexpected: " + word;
      return false;
    }
    if (!have_time || !names.count(id)) {
      error = "change without a time or of an unknown signal: " + word;
      return false;
    }
    out.signals[names[id]].push_back({now, value});
  }
  // Also catches an empty file and one that ends within its header.
  if (!definitions_done) {
    error = "no $enddefinitions";
    return false;
  }
  return true;
}
