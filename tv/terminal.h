// The real screen and keyboard: a terminal driven through ncursesw for
// output, with input read as raw bytes from the tty and decoded by
// TKeyDecoder, so timeouts are exact and xterm-style keys always work.
//
// Only one terminal is open at a time. It is given back (raw mode, mouse
// reporting and xterm's meta-sends-escape as they were, the normal screen
// again) by its destructor, at exit(), on std::terminate and on the fatal
// signals INT, TERM, HUP, SEGV and ABRT.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tv/key_decoder.h"
#include "tv/platform.h"
#include "tv/system_clock.h"
#include "tv/terminal_palette.h"

struct screen;  // ncurses' SCREEN

namespace tv {

struct TTerminalOptions {
  int inFd = 0;  // the tty to read
  int outFd = 1;  // and to write
  const char* term = nullptr;  // terminal type; TERM when null
  TClock* clock = nullptr;  // the system clock when null
  // When inFd or outFd is not a terminal, use /dev/tty instead.
  bool useControllingTty = true;
};

class TTerminal final : public TDisplay, public TInputSource {
 public:
  // Opens the terminal; null with the reason in *error when it cannot.
  static std::unique_ptr<TTerminal> open(std::string* error = nullptr, const TTerminalOptions& options = {});
  ~TTerminal() override;
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  // TDisplay
  TPoint size() const override { return size_; }
  TColorMode colorMode() const override { return palette_.mode(); }
  void flush(const TScreenBuffer& buffer) override;
  void setCursor(TPoint where, TCursorShape shape) override;
  void bell() override;
  void suspend() override;
  void resume() override;

  // TInputSource
  bool poll(TEvent& event, int timeoutMs) override;

  bool utf8() const { return utf8_; }
  bool suspended() const { return suspended_; }
  // Cells the last flush sent to the terminal.
  int lastFlushCells() const { return lastFlushCells_; }
  TKeyDecoder& decoder() { return decoder_; }

 private:
  TTerminal() = default;
  bool init(const TTerminalOptions& options, std::string* error);
  void initColors();
  void initGlyphs();
  void addTerminfoKeys();
  void queryWindowSize();
  bool takeResize(TEvent& event);
  void readInput(uint64_t now);
  void applyCursor();
  void writeRaw(const char* s) const;
  void suspendKey();
  void programModes(bool on) const;  // mouse reporting, meta sends Esc
  void retakeAfterStop();
  void shutdown();

  friend void terminalRestoreNow();
  struct RowCells;

  int inFd_ = 0;
  int outFd_ = 1;
  int ownedFd_ = -1;  // /dev/tty when we opened it
  ::screen* screen_ = nullptr;
  std::FILE* outFile_ = nullptr;
  std::FILE* inFile_ = nullptr;
  TClock* clock_ = nullptr;
  TSystemClock systemClock_;
  TKeyDecoder decoder_;
  TTerminalPalette palette_{TColorMode::monochrome, 0, 0};
  bool utf8_ = false;
  bool suspended_ = false;
  bool closed_ = false;
  bool eof_ = false;
  bool cursorEscapes_ = false;  // the terminal takes DECSCUSR shapes
  bool xtermModes_ = false;  // the terminal takes xterm's private modes
  TPoint size_;
  bool resizePending_ = false;

  // The glyph sent for each character of the character set.
  wchar_t glyph_[256] = {};
  // What the terminal shows now, to send only what changed.
  std::vector<TScreenCell> shown_;
  TPoint shownSize_;
  bool fullRepaint_ = true;
  int lastFlushCells_ = 0;
  std::unique_ptr<RowCells> row_;  // one row of curses cells, reused

  TPoint cursorWhere_;
  TCursorShape cursorShape_ = TCursorShape::hidden;
  TPoint appliedWhere_{-1, -1};  // the cursor as the last update left it
  TCursorShape appliedShape_ = TCursorShape::hidden;
  TCursorShape sentShape_ = TCursorShape::hidden;
  bool sentShapeValid_ = false;
};

}  // namespace tv
