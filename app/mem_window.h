// The memory info window: "Available Memory:" and the number of bytes still
// free for allocation, read afresh at every draw. Memory info windows are
// numbered by window_counter, which counts the ones that exist.
//
// On a desktop file the window goes as a plain framework window (its
// interior under the name "Memory"), so it comes back as a TWindow holding
// a Mem_Interior.
#pragma once

#include <cstdint>

#include "tv/window.h"
#include "views/my_interior.h"

extern int window_counter;

class Mem_Interior : public MyInterior {
 public:
  explicit Mem_Interior(const tv::TRect& bounds);
  explicit Mem_Interior(tv::TStreamableInit i) : MyInterior(i) {}

  void draw() override;

  // Where the figure comes from; the start-up check's reading by default.
  static uint64_t (*free_memory)();

  const char* streamableName() const override { return name; }
  static tv::TStreamable* build();
  static constexpr const char* name = "Memory";
};

class Mem_Window : public tv::TWindow {
 public:
  // Takes the next number of window_counter.
  explicit Mem_Window(const tv::TRect& bounds);
  ~Mem_Window() override;

  // Written as the framework's plain window.
  const char* streamableName() const override { return tv::TWindow::name; }
};

// After a desktop file was read: memory info windows restored from it come
// back as plain windows with their numbers, and those count too, so that a
// new window does not repeat a number on screen.
void count_restored_windows(const tv::TGroup& desktop);

// Registers Mem_Interior under its stream name.
void register_mem_window();
