// The framework reaches the outside world through three narrow interfaces:
// a display, an input source and a clock. The terminal implements the first
// two; an in-memory screen implements them for tests; the clock is injected
// so that delays (Esc/Alt, flush rate, the clock field) are testable.
#pragma once

#include <cstdint>
#include <ctime>

#include "tv/event.h"
#include "tv/screen_buffer.h"

namespace tv {

enum class TColorMode : uint8_t { color, blackWhite, monochrome };
enum class TCursorShape : uint8_t { hidden, underline, block };

class TDisplay {
 public:
  virtual ~TDisplay() = default;
  // The size of the screen in cells as the platform has it now.
  virtual TPoint size() const = 0;
  virtual TColorMode colorMode() const = 0;
  // Shows the buffer. Implementations send only the cells that changed since
  // the previous flush (all of them after resume or a resize).
  virtual void flush(const TScreenBuffer& buffer) = 0;
  // Takes effect at the next flush.
  virtual void setCursor(TPoint where, TCursorShape shape) = 0;
  virtual void bell() = 0;
  // Give the terminal back (for a shell) and take it again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

class TInputSource {
 public:
  virtual ~TInputSource() = default;
  // Waits at most timeoutMs milliseconds (0: do not wait, negative: wait
  // without limit) for one event: evKeyDown, a mouse event or
  // evScreenResized (the new size in cells is in event.mouse.where).
  // Returns false when none came.
  virtual bool poll(TEvent& event, int timeoutMs) = 0;
};

class TClock {
 public:
  virtual ~TClock() = default;
  virtual uint64_t monotonicMs() = 0;  // never goes back
  virtual std::tm localTime() = 0;  // time of day for the clock field
};

}  // namespace tv
