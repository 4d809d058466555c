// TGroup: a view made of views. It owns its views (deleting them with
// itself), keeps them in front-to-back order, dispatches events to them and
// runs modal loops.
//
// Order: views()[0] is the front (topmost); insert() puts a view in front.
// The tab order is insertion order (back to front): selectNext(false) moves
// to the view inserted after the current one (Tab), selectNext(true) to the
// one before (Shift-Tab). Inserting makes the front-most selectable view
// current; a dialog calls selectNext(false) after its last insert to start
// at its first control.
#pragma once

#include <vector>

#include "tv/view.h"

namespace tv {

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStreamableInit);
  ~TGroup() override;  // deletes the views

  void insert(TView* p);  // in front of all
  void insertBefore(TView* p, TView* target);  // in front of target; nullptr: at the back
  void remove(TView* p);  // releases it, does not delete
  const std::vector<TView*>& views() const { return views_; }
  TView* first() const { return views_.empty() ? nullptr : views_.front(); }
  TView* last() const { return views_.empty() ? nullptr : views_.back(); }
  int indexOf(const TView* p) const;  // -1 when not ours
  // The front-most visible view containing the owner-relative point.
  TView* viewAt(TPoint local) const;

  // --- drawing
  // Draws the views back to front; a view with ofFramed gets a single-line
  // border one cell outside its bounds, drawn here under it.
  void draw() override;
  void redraw() { drawView(); }

  // --- focus
  void selectNext(bool backwards);
  bool focusNext(bool backwards);  // as selectNext, through the validity checks
  void setCurrent(TView* p, TSelectMode mode);
  void resetCurrent();  // the first selectable view becomes current
  TView* current = nullptr;

  // --- events
  void handleEvent(TEvent& event) override;
  virtual void eventError(TEvent& event);  // an event nobody took
  void endModal(uint16_t command) override;
  uint16_t execute() override;
  // Runs p modally in this group (inserting it for the time) and answers
  // the command that ended it.
  uint16_t execView(TView* p);
  uint8_t phase = phFocused;
  uint16_t endState = 0;

  // --- the rest of the view protocol, applied to the views
  void changeBounds(const TRect& bounds) override;
  void setState(uint16_t aState, bool enable) override;
  bool valid(uint16_t command) override;
  uint16_t getHelpCtx() override;
  // Data records: the views' records one after the other, in insertion order.
  size_t dataSize() override;
  void getData(void* rec) override;
  void setData(const void* rec) override;

  // Streams: the view fields, the views (back to front) and the current one.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TGroup";

  // Whether a visible view of the group has the framed option.
  bool hasFramedView() const;

 private:
  friend class TView;
  void dispatch(TView* p, TEvent& event);
  void drawBorder(const TRect& r);
  std::vector<TView*> views_;
};

}  // namespace tv
