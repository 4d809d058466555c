#include "tv/key_decoder.h"

#include <cstdlib>
#include <cstring>

#include "tv/cp437.h"

namespace tv {

namespace {

// PC keyboard scan codes of the printable ASCII characters (US layout).
constexpr uint8_t kScanOfAscii[0x60] = {
    //  sp    !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    //  0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    //  @     A-O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  P-Z                                                        [     \     ]     ^     _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    //  `     a-o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  p-z                                                        {     |     }     ~     DEL
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x00,
};

// Keys that come as escape sequences, with their code plain and with Shift,
// Ctrl and Alt (the BIOS has one code per key and modifier; Alt wins over
// Ctrl, Ctrl over Shift).
enum Named : uint8_t { nUp, nDown, nRight, nLeft, nHome, nEnd, nPgUp, nPgDn, nIns, nDel,
                       nF1, nF2, nF3, nF4, nF5, nF6, nF7, nF8, nF9, nF10, nF11, nF12, nNone };
struct NamedCodes { TKeyCode plain, shift, ctrl, alt; };
constexpr NamedCodes kNamed[] = {
    {kbUp, kbUp, kbCtrlUp, 0x9800},         {kbDown, kbDown, kbCtrlDown, 0xA000},
    {kbRight, kbRight, kbCtrlRight, 0x9D00}, {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},   {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},   {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200}, {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},   {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},   {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},   {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},   {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},   {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

// The xterm modifier parameter (1 + bits: 1 Shift, 2 Alt, 4 Ctrl) as our
// modifier state.
uint8_t modifierState(int param) {
  if (param < 2) return 0;
  const int bits = (param - 1) & 7;
  uint8_t s = 0;
  if (bits & 1) s |= kbShift;
  if (bits & 2) s |= kbAltShift;
  if (bits & 4) s |= kbCtrlShift;
  return s;
}

TKeyCode namedCode(Named n, uint8_t state) {
  const NamedCodes& c = kNamed[n];
  if (state & kbAltShift) return c.alt;
  if (state & kbCtrlShift) return c.ctrl;
  if (state & kbShift) return c.shift;
  return c.plain;
}

// The number of a "CSI n ~" key.
Named tildeKey(int n) {
  switch (n) {
    case 1: case 7: return nHome;
    case 2: return nIns;
    case 3: return nDel;
    case 4: case 8: return nEnd;
    case 5: return nPgUp;
    case 6: return nPgDn;
    case 11: case 12: case 13: case 14: case 15: return Named(nF1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21: return Named(nF6 + (n - 17));
    case 23: return nF11;
    case 24: return nF12;
    default: return nNone;
  }
}

// "CSI n ~" keys numbered past F12 the VT220 way (rxvt, the linux
// console): F13 to F20 are what Shift-F3 to Shift-F10 send.
Named vt220ShiftedKey(int n) {
  switch (n) {
    case 25: return nF3;
    case 26: return nF4;
    case 28: return nF5;
    case 29: return nF6;
    case 31: return nF7;
    case 32: return nF8;
    case 33: return nF9;
    case 34: return nF10;
    default: return nNone;
  }
}

// The final letter of "CSI 1;m X" and "SS3 X" keys.
Named letterKey(uint8_t f) {
  switch (f) {
    case 'A': return nUp;
    case 'B': return nDown;
    case 'C': return nRight;
    case 'D': return nLeft;
    case 'H': return nHome;
    case 'F': return nEnd;
    case 'P': return nF1;
    case 'Q': return nF2;
    case 'R': return nF3;
    case 'S': return nF4;
    default: return nNone;
  }
}

// Alt with a printable character: the BIOS codes of Alt+digit, -, = and
// space differ from "scan code, no character".
TKeyCode altCode(uint8_t c) {
  if (c >= '1' && c <= '9') return TKeyCode(kbAlt1 + ((c - '1') << 8));
  switch (c) {
    case '0': return kbAlt0;
    case '-': return kbAltMinus;
    case '=': return kbAltEqual;
    case ' ': return kbAltSpace;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) return TKeyCode(kScanOfAscii[c - 0x20] << 8);
  return kbNoKey;
}

// A control character typed alone.
TKeyCode controlCode(uint8_t b) {
  switch (b) {
    case 0x00: return 0x0300;  // Ctrl-Space / Ctrl-@
    case 0x08: case 0x7F: return kbBack;
    case 0x09: return kbTab;
    case 0x0A: return kbCtrlEnter;
    case 0x0D: return kbEnter;
    case 0x1B: return kbEsc;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    default: return ctrlKey(char('a' + b - 1));
  }
}

bool isCtrlLetter(uint8_t b) { return b >= 1 && b <= 26 && b != 8 && b != 9 && b != 10 && b != 13; }

}  // namespace

TKeyCode charKeyCode(uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return TKeyCode((kScanOfAscii[ch - 0x20] << 8) | ch);
  return ch;
}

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

void TKeyDecoder::emitKey(TKeyCode code, uint8_t state) {
  if (code == kbNoKey) return;
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = code;
  e.keyDown.controlKeyState = state;
  emit(e);
}

void TKeyDecoder::emitChar(char32_t cp, uint8_t state) {
  if (cp < 0x80) {
    if (state & kbAltShift) {
      const uint8_t lower = (cp >= 'A' && cp <= 'Z') ? uint8_t(cp - 'A' + 'a') : uint8_t(cp);
      if (lower != cp) state |= kbShift;
      emitKey(altCode(lower), state);
    } else {
      emitKey(charKeyCode(uint8_t(cp)), state);
    }
    return;
  }
  const uint8_t ch = unicodeToCp437(cp);
  // Characters outside the character set (and its control-range glyphs)
  // would only be mistaken for other keys.
  if (ch < 0x20 || (ch == '?' && cp != '?')) return;
  emitKey(ch, state);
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
  if (rawLen_ < kMaxRaw) raw_[rawLen_++] = b;
  else rawOverflow_ = true;

  if (state_ == State::linuxF) {
    toGround();
    if (b >= 'A' && b <= 'E') emitKey(kNamed[nF1 + (b - 'A')].plain, 0);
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
    if (paramLen_ < kMaxRaw) param_[paramLen_++] = char(b);
    else rawOverflow_ = true;
    // rxvt ends its modified keys with '$' (Shift), which is an
    // intermediate byte in the grammar; accept it after plain digits.
    if (b == '$' && state_ == State::csi && paramLen_ > 1 && param_[0] >= '0' && param_[0] <= '9') {
      paramLen_--;
      dispatchCsi('$');
    }
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    if (state_ == State::csi) dispatchCsi(b);
    else dispatchSs3(b);
    return;
  }
  // A control character or a high byte breaks the sequence off: the
  // sequence is dropped, the byte itself still counts.
  toGround();
  ground(b);
}

int TKeyDecoder::params(int* out, int max) const {
  int n = 0;
  int i = 0;
  if (paramLen_ > 0 && param_[0] >= '<' && param_[0] <= '?') i = 1;  // private marker
  long cur = -1;
  for (; i < paramLen_; ++i) {
    const char c = param_[i];
    if (c >= '0' && c <= '9') {
      if (cur < 0) cur = 0;
      if (cur < 100000) cur = cur * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      if (n < max) out[n] = cur < 0 ? 0 : int(cur);
      ++n;
      cur = -1;
    } else {
      return -1;  // intermediates: not a key
    }
  }
  if (paramLen_ > 0) {
    if (n < max) out[n] = cur < 0 ? 0 : int(cur);
    ++n;
  }
  return n;
}

void TKeyDecoder::dispatchCsi(uint8_t f) {
  const bool priv = paramLen_ > 0 && param_[0] >= '<' && param_[0] <= '?';
  const bool sgrMouse = paramLen_ > 0 && param_[0] == '<';
  const bool empty = paramLen_ == 0;
  const bool alt = alt_;
  if (empty && f == 'M') {  // legacy mouse report: three raw bytes follow
    state_ = State::x10;
    return;
  }
  if (empty && f == '[') {  // linux console F1..F5
    state_ = State::linuxF;
    return;
  }
  int p[4] = {0, 0, 0, 0};
  const int n = rawOverflow_ ? -1 : params(p, 4);
  if (n < 0) {
    dispatchUnknown();
    return;
  }
  if (sgrMouse) {
    toGround();
    if ((f == 'M' || f == 'm') && n == 3) mouse(p[0], p[1], p[2], f == 'm', lastByteMs_);
    return;
  }
  if (priv) {  // replies to queries we never sent
    dispatchUnknown();
    return;
  }
  uint8_t state = 0;
  Named key = nNone;
  TKeyCode code = kbNoKey;
  if (f == '~' || f == '^' || f == '@' || f == '$') {
    if (n >= 3 && p[0] == 27) {  // xterm modifyOtherKeys: CSI 27;m;c~
      const uint8_t s = modifierState(p[1]);
      toGround();
      if (p[2] > 0 && p[2] < 0x80) {
        if ((s & kbCtrlShift) && p[2] == 9) emitKey(0x9400, s);       // Ctrl-Tab
        else if ((s & kbCtrlShift) && p[2] == 13) emitKey(kbCtrlEnter, s);
        else if ((s & kbShift) && p[2] == 9) emitKey(kbShiftTab, s);
        else if ((s & kbCtrlShift) && ((p[2] | 0x20) >= 'a' && (p[2] | 0x20) <= 'z'))
          emitKey(ctrlKey(char(p[2] | 0x20)), s);
        else if (s & kbAltShift) emitAlt(uint8_t(p[2]));
        else if (p[2] < 0x20 || p[2] == 0x7F) emitKey(controlCode(uint8_t(p[2])), s);
        else emitKey(charKeyCode(uint8_t(p[2])), s);
      }
      return;
    }
    key = tildeKey(n >= 1 ? p[0] : 0);
    state = n >= 2 ? modifierState(p[1]) : 0;
    if (key == nNone && (key = vt220ShiftedKey(n >= 1 ? p[0] : 0)) != nNone) state |= kbShift;
    if (f == '$') state |= kbShift;
    if (f == '^') state |= kbCtrlShift;
    if (f == '@') state |= kbCtrlShift | kbShift;
  } else if (f == 'u') {  // CSI c;m u: the same, in the newer form
    const uint8_t s = n >= 2 ? modifierState(p[1]) : 0;
    toGround();
    if (p[0] == 27) emitKey(kbEsc, s);
    else if ((s & kbCtrlShift) && p[0] == 9) emitKey(0x9400, s);
    else if ((s & kbShift) && p[0] == 9) emitKey(kbShiftTab, s);
    else if ((s & kbCtrlShift) && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z'))
      emitKey(ctrlKey(char(p[0] | 0x20)), s);
    else if ((s & kbAltShift) && p[0] > 0 && p[0] < 0x80) emitAlt(uint8_t(p[0]));
    else if (p[0] > 0 && p[0] < 0x80) emitKey(p[0] < 0x20 || p[0] == 0x7F ? controlCode(uint8_t(p[0])) : charKeyCode(uint8_t(p[0])), s);
    return;
  } else if (f == 'Z') {
    code = kbShiftTab;
    state = kbShift;
  } else {
    key = letterKey(f);
    // CSI 1;5P and CSI 5P both carry the modifier last.
    if (n >= 1) state = modifierState(p[n - 1]);
  }
  if (alt) state |= kbAltShift;
  if (key != nNone) code = namedCode(key, state);
  if (code == kbNoKey) {
    dispatchUnknown();
    return;
  }
  toGround();
  emitKey(code, state);
}

void TKeyDecoder::dispatchSs3(uint8_t f) {
  int p[4] = {0, 0, 0, 0};
  const int n = rawOverflow_ ? -1 : params(p, 4);
  if (n < 0) {
    dispatchUnknown();
    return;
  }
  uint8_t state = n >= 1 ? modifierState(p[n - 1]) : 0;
  if (alt_) state |= kbAltShift;
  const Named key = letterKey(f);
  if (key != nNone) {
    toGround();
    emitKey(namedCode(key, state), state);
    return;
  }
  // The keypad in application mode.
  static constexpr char kKeypad[] = "*+,-./0123456789";  // SS3 j..y
  TKeyCode code = kbNoKey;
  if (f == 'M') code = kbEnter;
  else if (f == 'X') code = charKeyCode('=');
  else if (f >= 'j' && f <= 'y') code = charKeyCode(uint8_t(kKeypad[f - 'j']));
  if (code == kbNoKey) {
    dispatchUnknown();
    return;
  }
  toGround();
  emitKey(code, state);
}

bool TKeyDecoder::matchExtra() {
  if (rawOverflow_) return false;
  const std::string_view seq(reinterpret_cast<const char*>(raw_), size_t(rawLen_));
  for (const Extra& e : extras_) {
    if (e.bytes == seq) {
      emitKey(e.code, e.state);
      return true;
    }
  }
  return false;
}

void TKeyDecoder::dispatchUnknown() {
  matchExtra();  // else swallowed whole
  toGround();
}

void TKeyDecoder::mouse(int code, int x, int y, bool release, uint64_t nowMs) {
  TEvent e;
  e.mouse.where = {x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0};
  uint8_t ctrl = 0;
  if (code & 4) ctrl |= kbShift;
  if (code & 8) ctrl |= kbAltShift;
  if (code & 16) ctrl |= kbCtrlShift;
  e.mouse.controlKeyState = ctrl;
  mouseWhere_ = e.mouse.where;
  mouseCtrl_ = ctrl;
  if (code & 128) return;  // buttons 8 to 11: nothing to do with them
  const int low = code & 3;
  if (code & 64) {
    if (low > 1 || release) return;  // horizontal wheel
    e.what = evMouseWheel;
    e.mouse.wheel = low == 0 ? -1 : 1;
    e.mouse.buttons = buttons_;
    emit(e);
    return;
  }
  static constexpr uint8_t kButton[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
  const uint8_t button = kButton[low];
  if (code & 32) {  // motion
    e.what = evMouseMove;
    e.mouse.eventFlags = meMouseMoved;
    e.mouse.buttons = buttons_;
    nextAutoMs_ = nowMs + kAutoFirstMs;
    emit(e);
    return;
  }
  if (release) {
    const uint8_t released = button ? button : buttons_;
    if (!(buttons_ & released)) return;  // a release we never saw pressed
    buttons_ &= uint8_t(~released);
    e.what = evMouseUp;
    e.mouse.buttons = buttons_;
    emit(e);
    return;
  }
  if (!button) {  // legacy "all released"
    if (!buttons_) return;
    buttons_ = 0;
    e.what = evMouseUp;
    emit(e);
    return;
  }
  if (haveLastDown_ && lastDownButton_ == button && lastDownWhere_ == e.mouse.where &&
      nowMs - lastDownMs_ <= uint64_t(kDoubleClickMs)) {
    e.mouse.eventFlags = meDoubleClick;
    haveLastDown_ = false;  // a third click starts over
  } else {
    haveLastDown_ = true;
    lastDownButton_ = button;
    lastDownWhere_ = e.mouse.where;
    lastDownMs_ = nowMs;
  }
  buttons_ |= button;
  e.what = evMouseDown;
  e.mouse.buttons = buttons_;
  nextAutoMs_ = nowMs + kAutoFirstMs;
  emit(e);
}

int TKeyDecoder::msUntilTimeout(uint64_t nowMs) const {
  int wait = -1;
  if (state_ != State::ground) {
    const uint64_t due = lastByteMs_ + uint64_t(escDelayMs_);
    wait = due > nowMs ? int(due - nowMs) : 0;
  }
  if (buttons_) {
    const int w = nextAutoMs_ > nowMs ? int(nextAutoMs_ - nowMs) : 0;
    if (wait < 0 || w < wait) wait = w;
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
  if (buttons_ && state_ == State::ground && nowMs >= nextAutoMs_) {
    TEvent e;
    e.what = evMouseAuto;
    e.mouse.where = mouseWhere_;
    e.mouse.buttons = buttons_;
    e.mouse.controlKeyState = mouseCtrl_;
    nextAutoMs_ = nowMs + kAutoRepeatMs;
    emit(e);
  }
}

}  // namespace tv
