/*
 * Lays a help topic out as screen lines and moves between its cross-references. layout turns the
 * current topic into lines_ and refs_, which drawing, hit testing and selection then index, so it
 * must run again when the topic or the width changes. switchToTopic and goBack set topic_, call
 * layout, and then choose the selection and the scroll position, because both depend on the new
 * layout. handleEvent maps keys and clicks onto these methods.
 */
#include "tv/help_viewer.h"

#include <algorithm>

#include "tv/help_file.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {
const uint8_t cpHelpViewer[3] = {6, 7, 8};
// A std::string because a Line points to one; as a constant of the file it outlives the lines that
// refer to it.
const std::string kNoHelp = kNoHelpText;
constexpr int kMargin = 1;  // blank column left and right of the text
}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::shared_ptr<const THelpFile> file, uint16_t context)
    : TScroller(bounds, aHScrollBar, aVScrollBar), file_(std::move(file)) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofFirstClick;  // a click on a cross-reference acts at once
  // Without a file the index is -1, which brings up the no-help text. Nothing goes on the history,
  // since no topic was shown before.
  switchToTopic(file_ ? file_->topicIndex(context) : -1, false);
}

TPalette THelpViewer::getPalette() const { return TPalette(cpHelpViewer); }

// Null stands for the no-help state, so callers test the result before they reach into blocks.
const THelpTopic* THelpViewer::topic() const {
  return (file_ && topic_ >= 0) ? file_->topicAt(size_t(topic_)) : nullptr;
}

void THelpViewer::layout() {
  lines_.clear();
  refs_.clear();
  // At least one column, even in a view narrower than its margins: with a width of 0, wrap would
  // never advance.
  const size_t width = size_t(std::max(1, size.x - 2 * kMargin));
  layoutWidth_ = size.x;

  // Greedy wrap at blanks; a word longer than the line is cut.
  auto wrap = [&](const std::string& text, int block) {
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n && text[pos] == ' ') ++pos;
    while (pos < n) {
      size_t end;
      if (n - pos <= width) {
        end = n;
      } else {
        // The search starts one past the last column, so a word that just fills the line stays
        // whole: at width 5, "hello world" finds the blank at 5 and breaks there.
        end = text.rfind(' ', pos + width);
        if (end == std::string::npos || end <= pos) end = pos + width;
      }
      size_t next = end;
      while (end > pos && text[end - 1] == ' ') --end;
      // The line keeps a pointer and a range, not a copy, so the text must stay in place until the
      // next layout.
      lines_.push_back({&text, uint32_t(pos), uint32_t(end - pos), block});
      pos = next;
      while (pos < n && text[pos] == ' ') ++pos;
    }
  };

  const THelpTopic* t = topic();
  if (!t) {
    wrap(kNoHelp, -1);
  } else {
    if (!t->title.empty()) {
      wrap(t->title, -1);
      lines_.push_back({});
    }
    for (size_t b = 0; b < t->blocks.size(); ++b) {
      const THelpBlock& block = t->blocks[b];
      const size_t first = lines_.size();
      if (block.kind == THelpBlock::verbatim)
        lines_.push_back({&block.text, 0, uint32_t(block.text.size()), int(b)});
      else
        wrap(block.text, int(b));
      // Each cross-reference starts on the first line that reaches past
      // its first character.
      size_t line = first;
      // References come in text order, so line carries on from the previous one instead of
      // starting again at first.
      for (size_t r = 0; r < block.refs.size(); ++r) {
        const uint32_t at = block.refs[r].offset;
        while (line + 1 < lines_.size() && lines_[line].start + lines_[line].length <= at) ++line;
        if (line >= lines_.size()) break;  // an empty block has no lines
        const Line& l = lines_[line];
        // A reference at 13 on a line that starts at 10 gets column 1 + 3 = 4. One that begins on
        // a blank dropped at the wrap lies before l.start and gets the margin column.
        const int column = kMargin + int(at > l.start ? std::min(at - l.start, l.length) : 0);
        refs_.push_back({int(b), int(r), int(line), column});
      }
    }
  }

  int widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, int(l.length) + 2 * kMargin);
  // The lock holds back drawing while the limits change, and the pending request is then dropped:
  // the callers draw themselves once selection and position are set.
  ++drawLock;
  setLimit(std::max(widest, size.x), int(lines_.size()));
  --drawLock;
  drawFlag = false;
}

void THelpViewer::draw() {
  const uint8_t normal = mapColor(1);
  const uint8_t refColor = mapColor(2);
  const uint8_t selColor = mapColor(3);
  const THelpTopic* t = topic();
  const RefPlace* sel = (selected_ >= 0 && selected_ < int(refs_.size())) ? &refs_[size_t(selected_)] : nullptr;
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', normal, size.x);
    const int index = delta.y + y;
    if (index >= 0 && index < int(lines_.size())) {
      const Line& l = lines_[size_t(index)];
      // Cells of characters [from, to) of the line's text, on screen.
      auto paint = [&](uint32_t from, uint32_t to, uint8_t attr) {
        for (uint32_t i = from; i < to; ++i) {
          // With the line starting at 10 and delta.x at 2, character 15 lands in column 1 + 5 - 2
          // = 4.
          const int x = kMargin + int(i - l.start) - delta.x;
          if (x < 0) continue;
          if (x >= size.x) break;
          b.putChar(x, uint8_t((*l.text)[i]));
          b.putAttribute(x, attr);
        }
      };
      if (l.text) paint(l.start, l.start + l.length, normal);
      if (t && l.block >= 0) {
        const auto& refs = t->blocks[size_t(l.block)].refs;
        for (size_t r = 0; r < refs.size(); ++r) {
          // The reference is clipped to this line, so one that wraps is painted in part on each
          // line it touches: 8 to 14 on a line covering 10 to 20 paints 10 to 14.
          const uint32_t from = std::max(refs[r].offset, l.start);
          const uint32_t to = std::min(refs[r].offset + refs[r].length, l.start + l.length);
          if (from >= to) continue;
          const bool isSel = sel && sel->block == l.block && sel->ref == int(r);
          paint(from, to, isSel ? selColor : refColor);
        }
      }
    }
    writeBuf(0, y, size.x, 1, b);
  }
}

void THelpViewer::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  const TPoint keep = delta;
  // Wrapping depends on the width alone; when only the height changes the lines stay valid and the
  // limits are just set again for the new size.
  if (size.x != layoutWidth_)
    layout();
  else {
    ++drawLock;
    setLimit(limit.x, limit.y);
    --drawLock;
  }
  scrollTo(keep.x, keep.y);
  drawFlag = false;
  drawView();
}

void THelpViewer::switchToTopic(int index, bool remember) {
  if (remember) {
    // The visit is stored before topic_, delta and selected_ change, so goBack can restore the
    // place as it was left.
    history_.push_back({topic_, delta, selected_});
    if (history_.size() > kMaxHistory) history_.erase(history_.begin());
  }
  // An index past the last topic, as a cross-reference may hold, becomes -1 and shows the no-help
  // text.
  topic_ = (file_ && index >= 0 && size_t(index) < file_->topicCount()) ? index : -1;
  layout();
  selected_ = refs_.empty() ? -1 : 0;
  scrollTo(0, 0);
  drawView();
}

bool THelpViewer::goBack() {
  if (history_.empty()) return false;
  const Visit v = history_.back();
  history_.pop_back();
  topic_ = v.topic;
  layout();
  // The stored selection is checked against the rebuilt refs_; if it does not fit, the first
  // reference is taken, or -1 when there are none.
  selected_ = (v.selected >= 0 && v.selected < int(refs_.size())) ? v.selected : (refs_.empty() ? -1 : 0);
  scrollTo(v.delta.x, v.delta.y);
  drawView();
  return true;
}

void THelpViewer::followSelected() {
  const THelpTopic* t = topic();
  if (!t || selected_ < 0 || selected_ >= int(refs_.size())) return;
  const RefPlace& p = refs_[size_t(selected_)];
  // The target is passed by value, so it survives switchToTopic rebuilding refs_, into which p
  // refers.
  switchToTopic(int(t->blocks[size_t(p.block)].refs[size_t(p.ref)].target), true);
}

void THelpViewer::select(int ref) {
  if (ref < 0 || ref >= int(refs_.size())) return;
  selected_ = ref;
  scrollToRef(ref);
  drawView();
}

void THelpViewer::scrollToRef(int ref) {
  const RefPlace& p = refs_[size_t(ref)];
  TPoint d = delta;
  if (p.line < d.y) d.y = p.line;
  if (p.line >= d.y + size.y) d.y = p.line - size.y + 1;
  if (p.column < d.x) d.x = std::max(0, p.column - kMargin);
  if (p.column >= d.x + size.x) d.x = p.column - size.x + 1;
  if (d != delta) scrollTo(d.x, d.y);
}

// Turns a cell into a character offset in the block's text and looks for a reference covering it.
// The result indexes refs_, as select expects, not the block's own list.
int THelpViewer::refAt(TPoint local) const {
  const THelpTopic* t = topic();
  const int index = delta.y + local.y;
  if (!t || local.x < 0 || local.y < 0 || local.x >= size.x || local.y >= size.y || index >= int(lines_.size()))
    return -1;
  const Line& l = lines_[size_t(index)];
  const int column = local.x + delta.x - kMargin;
  if (l.block < 0 || column < 0 || column >= int(l.length)) return -1;
  const uint32_t at = l.start + uint32_t(column);
  for (size_t i = 0; i < refs_.size(); ++i) {
    if (refs_[i].block != l.block) continue;
    const THelpCrossRef& r = t->blocks[size_t(l.block)].refs[size_t(refs_[i].ref)];
    if (at >= r.offset && at < r.offset + r.length) return int(i);
  }
  return -1;
}

void THelpViewer::handleEvent(TEvent& event) {
  TScroller::handleEvent(event);
  const int n = int(refs_.size());
  if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbTab:
        if (n) select((selected_ + 1) % n);
        break;
      case kbShiftTab:
        // Adding n keeps the remainder from going negative: from 0 with 3 references, (0 - 1 + 3)
        // % 3 selects 2.
        if (n) select((selected_ - 1 + n) % n);
        break;
      case kbEnter: followSelected(); break;
      case kbBack: goBack(); break;
      default: return;
    }
    // Reached for the keys listed above even when they had nothing to do, such as Tab in a topic
    // without references.
    clearEvent(event);
  } else if (event.what == evMouseDown && (event.mouse.buttons & mbLeftButton)) {
    const int r = refAt(makeLocal(event.mouse.where));
    if (r < 0) return;
    select(r);
    // Follow it when the button comes up over the same cross-reference.
    TEvent e = event;
    while (mouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    if (refAt(makeLocal(e.mouse.where)) == r) followSelected();
    clearEvent(event);
  }
}

}  // namespace tv
