// An engine on a freshly reset chip whose user interface only records what
// the engine asked of it, in order.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/debugger_engine.h"
#include "tests/support/scratch_dir.h"

class recording_engine final : public debugger_engine {
 public:
  using debugger_engine::debugger_engine;

  std::vector<std::string> calls;
  std::string run_state_text = "STEP";
  int redraws = 0;
  int bells = 0;

  void ui_warning(const char* text) override { calls.push_back(std::string("warning:") + text); }
  void ui_error(const char* text) override { calls.push_back(std::string("error:") + text); }
  void ui_file_problems(const std::vector<std::string>& lines) override {
    for (const std::string& l : lines) calls.push_back("problem:" + l);
  }
  void ui_bell() override {
    ++bells;
    calls.push_back("bell");
  }
  void ui_redraw_desktop() override {
    ++redraws;
    calls.push_back("redraw");
  }
  void ui_set_run_state_text(const char* text) override {
    run_state_text = text;
    calls.push_back(std::string("text:") + text);
  }
  void ui_set_position(uint32_t, uint16_t) override {}
  void ui_put_command(uint16_t c) override { calls.push_back("command:" + std::to_string(c)); }
  void ui_switch_video_mode() override { calls.push_back("video"); }
  void ui_load_desktop() override { calls.push_back("desktop"); }

  void forget() {
    calls.clear();
    redraws = 0;
    bells = 0;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  proc20051 chip;
  recording_engine app{chip};

  void SetUp() override { chip.reset(); }

  void code(uint16_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) chip.code.data[at++] = b;
  }

  // A scratch file of this test, removed at the end; its path fits the
  // 79-character name fields.
  std::string temp_file(const std::string& suffix) { return scratch_.path(std::to_string(++files_) + suffix); }

  static std::string read(const std::string& path) { return test_support::read_file(path); }
  static void write(const std::string& path, const std::string& text) { test_support::write_file(path, text); }

  // Idle calls until the run state is stopped, at most `limit` of them.
  int idle_until_stopped(int limit = 100000) {
    int n = 0;
    while (app.run_state != stopped && n < limit) {
      app.run_idle();
      ++n;
    }
    return n;
  }

 private:
  test_support::scratch_dir scratch_;
  int files_ = 0;
};
