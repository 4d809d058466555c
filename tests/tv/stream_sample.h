// A window with a frame, two scroll bars and a scroller, as the stream tests
// write and read it, and the bytes an object writes.
#pragma once

#include <memory>
#include <string>

#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/streamable.h"
#include "tv/window.h"

namespace tv::test {

inline std::unique_ptr<TWindow> sampleWindow() {
  auto w = std::make_unique<TWindow>(TRect(3, 4, 40, 16), "Saved", 2);
  w->helpCtx = 33;
  w->options |= ofTileable;
  w->palette = wpCyanWindow;
  TScrollBar* h = w->standardScrollBar(sbHorizontal);
  TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
  auto* s = new TScroller(TRect(1, 1, 36, 11), h, v);
  w->insert(s);
  s->setLimit(80, 100);
  s->scrollTo(5, 30);
  return w;
}

inline std::string streamBytes(const TStreamable* obj) {
  TMemoryOutStream out;
  out.writeObject(obj);
  return out.data();
}

}  // namespace tv::test
