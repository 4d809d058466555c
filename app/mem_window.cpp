/*
 * Shows the free memory in a numbered window and keeps the numbering going across a desktop load.
 * The window only supplies the frame, number and help context; the interior it inserts does the
 * drawing and is the part registered for streams.
 */
#include "app/mem_window.h"

#include <algorithm>
#include <cstdio>

#include "batch/startup.h"
#include "help/help_contexts.h"

using namespace tv;

int window_counter = 0;

uint64_t (*Mem_Interior::free_memory)() = &system_free_memory;

Mem_Interior::Mem_Interior(const TRect& bounds) : MyInterior(bounds) { options |= ofSelectable | ofFramed; }

void Mem_Interior::draw() {
  // Blanks every row first, since a view has to paint its whole area.
  for (int y = 0; y < size.y; ++y) writeChar(0, y, ' ', 1, size.x);
  writeStr(4, 1, "Available Memory:", 1);
  char figure[24];
  std::snprintf(figure, sizeof figure, "%lu", static_cast<unsigned long>(free_memory()));
  writeStr(4, 3, figure, 1);
}

TStreamable* Mem_Interior::build() { return new Mem_Interior(streamableInit); }

Mem_Window::Mem_Window(const TRect& bounds)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, "Memory info", ++window_counter) {
  helpCtx = hcMemoryInfo;
  TRect inside = getExtent();
  inside.grow(-1, -1);
  insert(new Mem_Interior(inside));
}

Mem_Window::~Mem_Window() { --window_counter; }

void count_restored_windows(const TGroup& desktop) {
  for (TView* v : desktop.views()) {
    auto* w = dynamic_cast<TWindow*>(v);
    // A Mem_Window already took its number in its constructor.
    if (w == nullptr || dynamic_cast<Mem_Window*>(w) != nullptr) continue;
    // Raises the counter, never lowers it: at 1, a restored window numbered 3 makes it 3, and the
    // next new window gets 4.
    for (TView* inside : w->views())
      if (dynamic_cast<Mem_Interior*>(inside) != nullptr) window_counter = std::max(window_counter, int{w->number});
  }
}

void register_mem_window() { TStreamableTypes::registerType(Mem_Interior::name, &Mem_Interior::build); }
