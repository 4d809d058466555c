// The sequences after Esc: CSI and SS3 keys, terminfo extras, mouse reports.
#include "tv/key_decoder.h"

#include "tv/key_map.h"

namespace tv {

using namespace keymap;

// Splits param_ at ';' or ':' into out and returns the number of fields, 0 for no bytes at all, or
// -1 when the bytes cannot be a key. An empty field counts as 0, so "1;5" gives {1, 5} and ";5"
// gives {0, 5}.
int TKeyDecoder::params(int* out, int max) const {
  int n = 0;
  int i = 0;
  if (paramLen_ > 0 && param_[0] >= '<' && param_[0] <= '?') i = 1;  // private marker
  long cur = -1;
  for (; i < paramLen_; ++i) {
    const char c = param_[i];
    if (c >= '0' && c <= '9') {
      if (cur < 0) cur = 0;
      // Growth stops once cur reaches 100000, so a long run of digits cannot overflow: the largest
      // result is 999999.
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
    // The last field has no separator behind it and is stored here. Fields beyond max are counted
    // but not written.
    if (n < max) out[n] = cur < 0 ? 0 : int(cur);
    ++n;
  }
  return n <= max ? n : -1;  // more parameters than any key has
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
  if (n == 0 && (f == 'I' || f == 'O')) {  // the terminal gained or lost the focus
    toGround();
    if (f == 'O') focusLost();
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
        if ((s & kbCtrlShift) && p[2] == 9)
          emitKey(0x9400, s);  // Ctrl-Tab
        else if ((s & kbCtrlShift) && p[2] == 13)
          emitKey(kbCtrlEnter, s);
        else if ((s & kbShift) && p[2] == 9)
          emitKey(kbShiftTab, s);
        else if ((s & kbCtrlShift) && ((p[2] | 0x20) >= 'a' && (p[2] | 0x20) <= 'z'))
          emitKey(ctrlKey(char(p[2] | 0x20)), s);
        else if (s & kbAltShift)
          emitAlt(uint8_t(p[2]));
        else if (p[2] < 0x20 || p[2] == 0x7F)
          emitKey(controlCode(uint8_t(p[2])), s);
        else
          emitKey(charKeyCode(uint8_t(p[2])), s);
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
    if (p[0] == 27)
      emitKey(kbEsc, s);
    else if ((s & kbCtrlShift) && p[0] == 9)
      emitKey(0x9400, s);
    else if ((s & kbShift) && p[0] == 9)
      emitKey(kbShiftTab, s);
    else if ((s & kbCtrlShift) && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z'))
      emitKey(ctrlKey(char(p[0] | 0x20)), s);
    else if ((s & kbAltShift) && p[0] > 0 && p[0] < 0x80)
      emitAlt(uint8_t(p[0]));
    else if (p[0] > 0 && p[0] < 0x80)
      emitKey(p[0] < 0x20 || p[0] == 0x7F ? controlCode(uint8_t(p[0])) : charKeyCode(uint8_t(p[0])), s);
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
  if (f == 'M')
    code = kbEnter;
  else if (f == 'X')
    code = charKeyCode('=');
  else if (f >= 'j' && f <= 'y')
    code = charKeyCode(uint8_t(kKeypad[f - 'j']));
  if (code == kbNoKey) {
    dispatchUnknown();
    return;
  }
  toGround();
  emitKey(code, state);
}

bool TKeyDecoder::matchExtra() {
  // After an overflow raw_ no longer holds the whole sequence, so a comparison would mean nothing.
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
  // This has to run before toGround(), which sets rawLen_ to 0 and so forgets the bytes to
  // compare.
  matchExtra();  // else swallowed whole
  toGround();
}

// A button held while the focus goes elsewhere is released where the
// terminal does not report it: it ends here, nowhere, so that nothing goes on
// repeating.
void TKeyDecoder::focusLost() {
  if (!buttons_) return;
  buttons_ = 0;
  TEvent e;
  e.what = evMouseUp;
  e.mouse.where = kNowhere;
  emit(e);
}

void TKeyDecoder::mouse(int code, int x, int y, bool release, uint64_t nowMs) {
  TEvent e;
  e.mouse.where = {x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0};
  uint8_t ctrl = 0;
  if (code & 4) ctrl |= kbShift;
  if (code & 8) ctrl |= kbAltShift;
  if (code & 16) ctrl |= kbCtrlShift;
  e.mouse.controlKeyState = ctrl;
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
  emit(e);
}

}  // namespace tv
