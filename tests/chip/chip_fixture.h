// A reset chip with a program poked into code memory, and event files
// written next to the test binary.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "chip/peripheral_wiring.h"
#include "chip/proc20051.h"
#include "tests/support/scratch_dir.h"

class chip_test : public ::testing::Test {
 protected:
  std::unique_ptr<proc20051> chip = std::make_unique<proc20051>();

  void SetUp() override { chip->reset(); }

  uint8_t& sfr(uint16_t a) { return chip->sfr.byte_at(a); }
  uint8_t& ram(uint16_t a) { return chip->internal_data.byte_at(a); }

  void load(uint16_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) chip->code.byte_at(at++) = b;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) chip->step();
  }

  // A file in the test's own scratch folder.
  test_support::scratch_dir scratch_dir;
  std::string scratch(const char* suffix) const { return scratch_dir.path(std::string("file") + suffix); }
  std::string write_file(const char* suffix, const std::string& text) {
    return scratch_dir.write(std::string("file") + suffix, text);
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Input events take effect from the chip's next reset, as at start-up.
  void use_events(const std::string& text) { chip->event_manager.set_input(write_file(".inp", text).c_str()); }
};
