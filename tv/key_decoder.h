// Turns the bytes a terminal sends into key and mouse events. A pure state
// machine: the time of every byte is passed in, so the Esc/Alt decision is
// made by the caller's clock and can be tested without sleeping. A held
// mouse button gives no evMouseAuto here: the program makes those, for
// every input source alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/event.h"

namespace tv {

class TKeyDecoder {
 public:
  static constexpr int kDefaultEscDelayMs = 25;
  static constexpr int kDoubleClickMs = 400;

  explicit TKeyDecoder(int escDelayMs = kDefaultEscDelayMs);

  // The delay from KORVAN_ESC_DELAY (milliseconds, 0..2000), else the default.
  static int escDelayFromEnvironment();

  void setEscDelay(int ms) { escDelayMs_ = ms < 0 ? 0 : ms; }
  // Bytes >= 0x80 are UTF-8 (the default) or single Latin-1 characters.
  void setUtf8(bool utf8) { utf8_ = utf8; }

  // An extra sequence (from terminfo) for a key. Used only for sequences the
  // built-in xterm-style grammar does not know, so those always work.
  void addSequence(std::string_view bytes, TKeyCode code, uint8_t controlKeyState = 0);

  void feed(uint8_t byte, uint64_t nowMs);
  void feed(std::string_view bytes, uint64_t nowMs) {
    for (char c : bytes) feed(uint8_t(c), nowMs);
  }
  // Lets time pass: a lone Esc, an unfinished sequence or a held mouse
  // button produce their events once their delay is over.
  void tick(uint64_t nowMs);
  // Milliseconds until tick() has something to do; -1 when nothing waits.
  int msUntilTimeout(uint64_t nowMs) const;

  // The decoded events, oldest first.
  bool next(TEvent& event);
  bool hasEvent() const { return count_ != 0; }

  // True when no sequence is half read.
  bool ground() const { return state_ == State::ground; }
  uint8_t buttons() const { return buttons_; }
  void reset();

 private:
  enum class State : uint8_t { ground, esc, escEsc, csi, ss3, linuxF, x10, utf8 };
  struct Extra {
    std::string bytes;
    TKeyCode code;
    uint8_t state;
  };

  void ground(uint8_t b);
  void escape(uint8_t b);
  void sequenceByte(uint8_t b);
  void dispatchCsi(uint8_t final);
  void dispatchSs3(uint8_t final);
  void dispatchUnknown();
  void mouse(int code, int x, int y, bool release, uint64_t nowMs);
  void focusLost();
  void emitKey(TKeyCode code, uint8_t state, uint8_t metaChar = 0);
  void emitChar(char32_t cp, uint8_t state);
  void emitAlt(uint8_t b);
  void emit(const TEvent& event);
  void toGround() {
    state_ = State::ground;
    rawLen_ = 0;
    paramLen_ = 0;
  }
  bool matchExtra();
  int params(int* out, int max) const;

  int escDelayMs_;
  bool utf8_ = true;
  State state_ = State::ground;
  bool alt_ = false;  // the sequence came after an extra Esc
  uint64_t lastByteMs_ = 0;

  // The sequence being read: all its bytes (for terminfo matching) and its
  // parameter and intermediate bytes.
  static constexpr int kMaxRaw = 32;
  uint8_t raw_[kMaxRaw];
  int rawLen_ = 0;
  bool rawOverflow_ = false;
  char param_[kMaxRaw];
  int paramLen_ = 0;

  // A UTF-8 character being read.
  char32_t utfCp_ = 0;
  int utfLeft_ = 0;

  // Mouse: buttons held, last press for double clicks.
  uint8_t buttons_ = 0;
  uint8_t lastDownButton_ = 0;
  TPoint lastDownWhere_;
  uint64_t lastDownMs_ = 0;
  bool haveLastDown_ = false;

  std::vector<Extra> extras_;

  // Room for every event one read of the terminal (256 bytes) can give.
  static constexpr int kQueue = 384;
  TEvent queue_[kQueue];
  int head_ = 0;
  int count_ = 0;
};

// The key code of a typed character of the character set (scan code of its
// key on a PC keyboard in the high byte).
TKeyCode charKeyCode(uint8_t ch);

// Alt with a printable ASCII character (Shift added for a capital letter).
TKeyDownEvent altKeyOf(uint8_t ascii);

}  // namespace tv
