#include "tv/key_decoder.h"

#include <cstdlib>
#include <cstring>

#include "tv/cp437.h"
#include "tv/key_map.h"

namespace tv {

using namespace keymap;

TKeyDecoder::TKeyDecoder(int escDelayMs) { setEscDelay(escDelayMs); }

int TKeyDecoder::escDelayFromEnvironment() {
  const char* s = std::getenv("KORVAN_ESC_DELAY");
  if (!s || !*s) return kDefaultEscDelayMs;
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (*end != '\0' || v < 0 || v > 2000) return kDefaultEscDelayMs;
  return int(v);
}

void TKeyDecoder::addSequence(std::string_view bytes, TKeyCode code, uint8_t controlKeyState) {
  if (bytes.size() < 2 || bytes.size() > size_t(kMaxRaw) || uint8_t(bytes[0]) != 0x1B) return;
  for (const Extra& e : extras_)
    if (e.bytes == bytes) return;
  extras_.push_back({std::string(bytes), code, controlKeyState});
}

void TKeyDecoder::reset() {
  toGround();
  head_ = count_ = 0;
  buttons_ = 0;
  haveLastDown_ = false;
}

bool TKeyDecoder::next(TEvent& event) {
  if (count_ == 0) return false;
  event = queue_[head_];
  head_ = (head_ + 1) % kQueue;
  --count_;
  return true;
}

void TKeyDecoder::emit(const TEvent& event) {
  if (count_ == kQueue) return;  // the reader fell behind; drop the newest
  queue_[(head_ + count_) % kQueue] = event;
  ++count_;
}

void TKeyDecoder::emitKey(TKeyCode code, uint8_t state, uint8_t metaChar) {
  if (code == kbNoKey) return;
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = code;
  e.keyDown.controlKeyState = state;
  e.keyDown.metaChar = metaChar;
  emit(e);
}

void TKeyDecoder::emitChar(char32_t cp, uint8_t state) {
  if (cp < 0x80) {
    if (state & kbAltShift) {
      const TKeyDownEvent k = altKeyOf(uint8_t(cp));
      emitKey(k.keyCode, uint8_t(state | k.controlKeyState));
    } else {
      emitKey(charKeyCode(uint8_t(cp)), state);
    }
    return;
  }
  // U+00A0..U+00FE are also what a terminal in 8-bit meta mode sends for
  // Alt with a printable key (U+00F8 for Alt-x), in UTF-8 and in Latin-1.
  const uint8_t meta = (cp >= 0xA0 && cp < 0xFF && !(state & kbAltShift)) ? uint8_t(cp - 0x80) : 0;
  const uint8_t ch = unicodeToCp437(cp);
  // Characters outside the character set (and its control-range glyphs)
  // would only be mistaken for other keys; as meta forms they are Alt keys.
  if (ch < 0x20 || (ch == '?' && cp != '?')) {
    if (meta) emitChar(meta, kbAltShift);
    return;
  }
  emitKey(ch, state, meta);
}

void TKeyDecoder::emitAlt(uint8_t b) {
  if (b >= 0x20 && b < 0x7F) {
    emitChar(b, kbAltShift);
  } else if (b == 0x7F || b == 0x08) {
    emitKey(0x0E00, kbAltShift);  // Alt-Backspace
  } else if (b == 0x0D) {
    emitKey(0x1C00, kbAltShift);  // Alt-Enter
  } else if (b == 0x09) {
    emitKey(0xA500, kbAltShift);  // Alt-Tab
  } else if (b < 0x20) {
    emitKey(controlCode(b), uint8_t(isCtrlLetter(b) ? kbAltShift | kbCtrlShift : kbAltShift));
  }
}

void TKeyDecoder::feed(uint8_t b, uint64_t nowMs) {
  lastByteMs_ = nowMs;
  switch (state_) {
    case State::ground: ground(b); break;
    case State::esc:
    case State::escEsc: escape(b); break;
    case State::csi:
    case State::ss3:
    case State::linuxF:
    case State::x10: sequenceByte(b); break;
    case State::utf8:
      if ((b & 0xC0) == 0x80) {
        utfCp_ = (utfCp_ << 6) | (b & 0x3F);
        if (--utfLeft_ == 0) {
          state_ = State::ground;
          // Overlong forms and surrogates are not characters.
          if (utfCp_ >= 0x80 && utfCp_ <= 0x10FFFF && !(utfCp_ >= 0xD800 && utfCp_ < 0xE000))
            emitChar(utfCp_, alt_ ? kbAltShift : 0);
        }
      } else {
        state_ = State::ground;  // broken character: drop it, keep the byte
        ground(b);
      }
      break;
  }
}

void TKeyDecoder::ground(uint8_t b) {
  alt_ = false;
  if (b == 0x1B) {
    state_ = State::esc;
    rawLen_ = 0;
    raw_[rawLen_++] = b;
    rawOverflow_ = false;
    paramLen_ = 0;
  } else if (b < 0x20 || b == 0x7F) {
    emitKey(controlCode(b), isCtrlLetter(b) ? kbCtrlShift : 0);
  } else if (b < 0x80) {
    emitChar(b, 0);
  } else if (!utf8_) {
    if (b >= 0xA0) emitChar(b, 0);  // Latin-1 is the first 256 code points
  } else if (b >= 0xC2 && b <= 0xF4) {
    state_ = State::utf8;
    utfLeft_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    utfCp_ = b & (b >= 0xF0 ? 0x07 : b >= 0xE0 ? 0x0F : 0x1F);
  }
  // Other bytes of 0x80 and above cannot start a character: dropped.
}

void TKeyDecoder::escape(uint8_t b) {
  const bool twice = state_ == State::escEsc;
  if (b == '[' || b == 'O') {
    alt_ = twice;
    state_ = b == '[' ? State::csi : State::ss3;
    if (rawLen_ < kMaxRaw) raw_[rawLen_++] = b;
    return;
  }
  if (b == 0x1B) {
    if (twice) emitKey(kbEsc, 0);
    state_ = State::escEsc;
    return;
  }
  if (twice) emitKey(kbEsc, 0);
  toGround();
  if (utf8_ && b >= 0xC2 && b <= 0xF4) {
    ground(b);
    alt_ = true;  // Alt with a non-ASCII letter
  } else if (b >= 0x80) {
    ground(b);
  } else {
    emitAlt(b);
  }
}

void TKeyDecoder::sequenceByte(uint8_t b) {
  if (rawLen_ < kMaxRaw)
    raw_[rawLen_++] = b;
  else
    rawOverflow_ = true;

  if (state_ == State::linuxF) {
    toGround();
    if (b >= 'A' && b <= 'E') emitKey(namedCode(Named(nF1 + (b - 'A')), 0), 0);
    return;
  }
  if (state_ == State::x10) {
    if (rawLen_ >= 6 || rawOverflow_) {
      const int code = raw_[3] - 32;
      const int x = raw_[4] - 32, y = raw_[5] - 32;
      toGround();
      // Low bits 3 without motion or wheel: every button went up.
      const bool up = (code & 3) == 3 && !(code & (32 | 64));
      mouse(code, x, y, up, lastByteMs_);
    }
    return;
  }
  if (b >= 0x20 && b <= 0x3F) {  // parameter and intermediate bytes
    if (paramLen_ < kMaxRaw)
      param_[paramLen_++] = char(b);
    else
      rawOverflow_ = true;
    // rxvt ends its modified keys with '$' (Shift), which is an
    // intermediate byte in the grammar; accept it after plain digits.
    if (b == '$' && state_ == State::csi && paramLen_ > 1 && param_[0] >= '0' && param_[0] <= '9') {
      paramLen_--;
      dispatchCsi('$');
    }
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    if (state_ == State::csi)
      dispatchCsi(b);
    else
      dispatchSs3(b);
    return;
  }
  // A control character or a high byte breaks the sequence off: the
  // sequence is dropped, the byte itself still counts.
  toGround();
  ground(b);
}

int TKeyDecoder::msUntilTimeout(uint64_t nowMs) const {
  int wait = -1;
  if (state_ != State::ground) {
    const uint64_t due = lastByteMs_ + uint64_t(escDelayMs_);
    wait = due > nowMs ? int(due - nowMs) : 0;
  }
  return wait;
}

void TKeyDecoder::tick(uint64_t nowMs) {
  if (state_ != State::ground && nowMs - lastByteMs_ >= uint64_t(escDelayMs_)) {
    const State s = state_;
    const bool bare = paramLen_ == 0;
    if (s == State::esc) {
      toGround();
      emitKey(kbEsc, 0);
    } else if (s == State::escEsc) {
      toGround();
      emitKey(kbEsc, 0);
      emitKey(kbEsc, 0);
    } else if (s == State::csi && bare && rawLen_ == 2 && !alt_) {
      toGround();
      emitAlt('[');  // Esc then '[' typed by hand
    } else if (s == State::ss3 && bare && rawLen_ == 2 && !alt_) {
      toGround();
      emitAlt('O');
    } else if (s == State::csi || s == State::ss3) {
      dispatchUnknown();  // a terminfo key the grammar would wait on
    } else {
      toGround();
    }
  }
}

}  // namespace tv
