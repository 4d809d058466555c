// The tests' stand-in for libFuzzer (the sanitizer build uses GCC): a fixed
// number of seeded mutations of each seed through the same entry function
// as the fuzz target. Cuts, flipped bits, inserted and deleted bytes,
// repeated pieces, spliced seeds and bytes that matter to text readers.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace korvan_fuzz {

using entry_function = int (*)(const uint8_t*, std::size_t);

inline std::vector<std::string> read_corpus(const std::string& dir) {
  std::vector<std::string> seeds;
  if (!std::filesystem::is_directory(dir)) return seeds;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

inline std::string mutate(const std::string& seed, const std::vector<std::string>& all, std::mt19937& rng) {
  static const char kSpecial[] = {'\n', '\r', '\0', ':', ',', ' ', '0', '1', '2', '3', 'F', 'x', '-', '\t'};
  std::string s = seed;
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < edits; ++k) {
    const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 7) {
      case 0: s.resize(at); break;
      case 1:
        if (!s.empty()) {
          const auto byte = static_cast<unsigned char>(s[at % s.size()]);
          s[at % s.size()] = static_cast<char>(byte ^ (1u << (rng() % 8)));
        }
        break;
      case 2: s.insert(at, 1, kSpecial[rng() % sizeof kSpecial]); break;
      case 3:
        if (at < s.size()) s.erase(at, 1 + rng() % 8);
        break;
      case 4:
        if (at < s.size()) s.insert(at, s.substr(at, 1 + rng() % 40));
        break;
      case 5: {
        const std::string& other = all[rng() % all.size()];
        const std::size_t from = other.empty() ? 0 : rng() % other.size();
        s = s.substr(0, at) + other.substr(from);
        break;
      }
      default: s.insert(at, std::string(rng() % 200, kSpecial[rng() % sizeof kSpecial])); break;
    }
  }
  return s;
}

// A corpus folder holds the seeds, and in kept/ inputs a fuzz campaign kept:
// the seeds and the kept inputs. Both are replayed as they are; only the
// seeds are mutated.
inline std::vector<std::string> read_kept(const std::string& corpus_dir) { return read_corpus(corpus_dir + "/kept"); }

// Runs every seed and kept input as it is, then `rounds` mutations of each seed.
inline void run_mutations(entry_function entry, const std::string& corpus_dir, int rounds, uint32_t seed = 20051) {
  const std::vector<std::string> seeds = read_corpus(corpus_dir);
  ASSERT_FALSE(seeds.empty()) << corpus_dir;
  for (const std::string& s : read_kept(corpus_dir)) entry(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  std::mt19937 rng(seed);
  for (const std::string& s : seeds) entry(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  for (int r = 0; r < rounds; ++r) {
    for (const std::string& s : seeds) {
      const std::string m = mutate(s, seeds, rng);
      entry(reinterpret_cast<const uint8_t*>(m.data()), m.size());
    }
  }
}

}  // namespace korvan_fuzz
