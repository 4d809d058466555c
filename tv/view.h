// TView: a rectangle of the screen that draws itself and handles events.
// Views live in groups (TGroup); the program (TProgram) is the top group and
// owns the screen buffer every view writes into, clipped to its owners and
// to the views in front of it. Coordinates of a view are relative to its
// owner; drawing coordinates are relative to the view.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/palette.h"
#include "tv/screen_buffer.h"
#include "tv/streamable.h"

namespace tv {

// State flags.
enum : uint16_t {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,  // block cursor
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
};

// Option flags.
enum : uint16_t {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,
  ofFramed = 0x0008,
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,
};

// Grow modes: which edges follow the owner's lower right corner on resize.
enum : uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,  // keep the position relative to the owner's size
};

// Drag modes.
enum : uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

enum : uint16_t { hcNoContext = 0, hcDragging = 1 };

// Event phases of a group's focused-event dispatch.
enum : uint8_t { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };

enum class TSelectMode : uint8_t { normalSelect, enterSelect, leaveSelect };

// Framework broadcasts and commands (50..69 here; the controls use 70..99).
enum : uint16_t {
  cmReceivedFocus = 50,  // infoPtr: the view that got the focus
  cmReleasedFocus = 51,  // infoPtr: the view that lost it
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,  // infoPtr: the scroll bar
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,  // infoPtr: the number, as intptr_t
  cmGrabDefault = 56,
  cmReleaseDefault = 57,
  cmRecordHistory = 58,
};

// The set of enabled commands. Every command starts enabled except the
// window commands, which a selected window enables.
class TCommandSet {
 public:
  bool has(uint16_t cmd) const { return bits_.test(cmd); }
  void enable(uint16_t cmd) { bits_.set(cmd); }
  void disable(uint16_t cmd) { bits_.reset(cmd); }
  void enable(const TCommandSet& s) { bits_ |= s.bits_; }
  void disable(const TCommandSet& s) { bits_ &= ~s.bits_; }
  void enableAll() { bits_.set(); }
  bool empty() const { return bits_.none(); }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<65536> bits_;
};

class TGroup;

class TView : public TStreamable {
 public:
  explicit TView(const TRect& bounds);
  explicit TView(TStreamableInit);
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // --- geometry
  TRect getBounds() const { return {origin, origin + size}; }
  TRect getExtent() const { return {{0, 0}, size}; }
  TRect getClipRect() const;  // the part not clipped by the owners, view-relative
  // Moves and sizes the view (within its size limits) and redraws.
  void locate(TRect bounds);
  virtual void changeBounds(const TRect& bounds);
  // New bounds after the owner's size changed by delta, by the grow mode,
  // reckoned from the view's own bounds (see ownBounds_); the size limits
  // cut the size, and a view they cut moves back into its owner.
  virtual void calcBounds(TRect& bounds, TPoint delta);
  virtual void sizeLimits(TPoint& min, TPoint& max);  // none by default
  void setBounds(const TRect& bounds);
  void moveTo(int x, int y);
  void growTo(int x, int y);
  TPoint makeGlobal(TPoint local) const;
  TPoint makeLocal(TPoint global) const;
  bool mouseInView(TPoint global) const;
  bool containsMouse(const TEvent& event) const;
  // Moves (dmDragMove) or sizes (dmDragGrow) the view following the mouse
  // while the button is held, or by the keyboard when the event is not a
  // mouse event: arrows move, Shift+arrows size, Enter keeps, Esc restores.
  void dragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // --- drawing
  virtual void draw();
  void drawView();  // draw() when the view is exposed
  bool exposed() const;  // some cell of it may reach the screen
  void hide();
  void show();
  // Cell writes, view-relative, clipped. Colours are attributes here.
  // The clipping (owners, the views in front and their shadows) is walked
  // once per view and kept as the runs of each row that reach the screen,
  // until some view's bounds, visibility, shadow, order or owner changes
  // (layoutChanged); with cachedClipping off every write walks.
  void writeBuf(int x, int y, int w, int h, const TScreenCell* cells);
  // The line's cells row after row; what does not fit the line is dropped.
  void writeBuf(int x, int y, int w, int h, const TDrawBuffer& b);
  void writeLine(int x, int y, int w, int h, const TDrawBuffer& b);  // the same line on h rows
  // These take a colour index of the view's palette.
  void writeChar(int x, int y, uint8_t c, uint8_t color, int count);
  void writeStr(int x, int y, std::string_view text, uint8_t color);

  // --- palettes
  virtual TPalette getPalette() const;  // empty: indices pass to the owner
  uint8_t mapColor(uint8_t index) const;
  // Low byte: normal colour index, high byte: highlight colour index.
  TAttrPair getColor(uint16_t colorPair) const;

  // --- cursor
  void setCursor(int x, int y);
  void showCursor() { setState(sfCursorVis, true); }
  void hideCursor() { setState(sfCursorVis, false); }
  void normalCursor() { setState(sfCursorIns, false); }
  void blockCursor() { setState(sfCursorIns, true); }

  // --- state, focus
  virtual void setState(uint16_t aState, bool enable);
  bool getState(uint16_t aState) const { return (state & aState) == aState; }
  void select();
  bool focus();
  void makeFirst();  // to the front of its owner
  void putInFrontOf(TView* target);  // nullptr: to the back
  TView* nextView() const;  // the view behind this one in the owner
  TView* prevView() const;  // the view in front of it
  TView* topView();  // the innermost modal view
  virtual bool valid(uint16_t command);
  virtual uint16_t getHelpCtx();

  // --- data records
  virtual size_t dataSize();
  virtual void getData(void* rec);
  virtual void setData(const void* rec);

  // --- events
  virtual void handleEvent(TEvent& event);
  virtual void getEvent(TEvent& event);
  virtual void putEvent(const TEvent& event);
  void clearEvent(TEvent& event);
  void keyEvent(TEvent& event);  // the next key-down event
  // The next mouse event of mask; false at the button's release (event
  // holds it). A key, a new press or a command also ends it (false, with a
  // release outside every view in event) and is put back to act.
  bool mouseEvent(TEvent& event, uint16_t mask);
  virtual void endModal(uint16_t command);
  virtual uint16_t execute();

  // --- commands
  static bool commandEnabled(uint16_t command) { return curCommandSet.has(command); }
  static void enableCommand(uint16_t command);
  static void disableCommand(uint16_t command);
  static void enableCommands(const TCommandSet& commands);
  static void disableCommands(const TCommandSet& commands);
  static void getCommands(TCommandSet& commands) { commands = curCommandSet; }
  static void setCommands(const TCommandSet& commands);
  static TCommandSet curCommandSet;
  static bool commandSetChanged;

  // Removes the view from its owner and deletes it. Inside a running
  // program the delete waits until the modal loop that was running comes
  // round again (or ends), so a view may destroy itself (or its window)
  // from its own event handler, even one that goes on to track the mouse
  // or to run a dialog.
  static void destroy(TView* view);
  // Deletes the destroyed views of modal loops at minLoopDepth or deeper.
  // Inline: every turn of a modal loop asks, and it is usually nothing.
  static void collectGarbage(int minLoopDepth = 0) {
    if (deepestGrave_ >= minLoopDepth) collectGraves(minLoopDepth);
  }
  static void setDeferredDeletes(bool on);  // the program turns it on
  static int enterLoop();  // a modal loop starts; answers its depth
  static void leaveLoop();
  static int currentLoopDepth();  // 0 outside every modal loop

  // The deepest loop depth among the views waiting to be deleted; -1: none.
  static inline int deepestGrave_ = -1;
  static void collectGraves(int minLoopDepth);

  static void layoutChanged() { ++layoutEpoch_; }
  static inline bool cachedClipping = true;

  static TPoint shadowSize;  // cells right and below a shadowed view
  static uint8_t shadowAttr;
  static constexpr uint8_t errorAttr = 0xCF;

  // --- streams: origin, size, cursor, grow and drag mode, help context,
  // state, options and event mask.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TView";
  // A link to a view of the same owner, as its position there. Reading
  // checks, once the owner has read all its views, that the view at the
  // position is a T (a scroll bar for a scroll-bar link): anything else
  // damages the stream.
  void writePeerViewPtr(opstream& os, const TView* peer) const;
  template <class T>
  void readPeerViewPtr(ipstream& is, T** slot) {
    is.addPeerFixup(slot, is.readInt(), this);
  }

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

  // The top group answers the buffer it writes into (the program does,
  // marking it changed); null for views outside a program.
  virtual TScreenBuffer* screenBufferForWrite() { return nullptr; }

  // Where the cursor shows on the screen; false when hidden or covered.
  bool cursorVisibleOnScreen(TPoint& where) const;

 private:
  // The bounds the view had, with its owner's size then, before the owner's
  // size last moved or sized it. Every later change of the owner's size
  // starts from them, so a view squeezed by a small owner (a dialog on a
  // shrunk terminal) regains its own size and place when there is room
  // again. Bounds changed any other way become the view's own.
  TRect ownBounds_;
  TPoint ownOwnerSize_;
  TRect givenBounds_;  // what the owner's size gave it last
  bool haveOwnBounds_ = false;

  // h rows of w cells, row r at cells + r * stride.
  void writeRows(int x, int y, int w, int h, const TScreenCell* cells, size_t stride);
  struct TClipMap;
  TClipMap* clipMap();  // null when no screen buffer takes the writes
  std::unique_ptr<TClipMap> clipMap_;
  static inline uint64_t layoutEpoch_ = 1;
};

template <class T>
bool ipstream::assignPeer(void* slot, TView* view) {
  T* peer = dynamic_cast<T*>(view);
  *static_cast<T**>(slot) = peer;
  return peer != nullptr;
}

// Sends an event to a view; answers the infoPtr after handling when the
// view cleared the event (the handler usually puts itself there), else null.
void* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

}  // namespace tv
