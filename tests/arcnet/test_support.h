// Small helpers for the arcnet tests: memory spaces with their own stores,
// and scratch files that go away with the test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_mem.h"

// The processor's three data spaces with the bounds the chip gives them and
// P1 = P3 = 0xFF as after a reset.
struct chip_spaces {
  std::vector<uint8_t> idata_store = std::vector<uint8_t>(256);
  std::vector<uint8_t> sfr_store = std::vector<uint8_t>(256);
  std::vector<uint8_t> xdata_store = std::vector<uint8_t>(65536);
  IData_mem idata;
  SFR_mem sfr;
  EXTERNAL_DATA xdata;

  chip_spaces() {
    idata.data = idata_store.data();
    idata.low = 0x00;
    idata.high = 0x80;
    sfr.data = sfr_store.data();
    sfr.low = 0x80;
    sfr.high = 0xFF;
    xdata.data = xdata_store.data();
    xdata.low = 0x0000;
    xdata.high = 0xFFFF;
    sfr.byte_at(0x90) = 0xFF;
    sfr.byte_at(0xB0) = 0xFF;
  }
};

// A file in a per-test scratch directory.
class scratch_dir {
 public:
  scratch_dir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("korvan_arcnet_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~scratch_dir() { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& file) const { return (dir_ / file).string(); }

  std::string write(const std::string& file, const std::string& text) const {
    std::string p = path(file);
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
};
