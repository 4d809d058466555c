// THelpViewer: shows one topic of a help file in a scroller: the title, a
// blank line, then the body, paragraphs wrapped to the viewer's width and
// verbatim lines as they are (wider ones scroll sideways). A context
// without a topic shows "No help available in this context.".
//
// Keys: the scroll bars' keys scroll; Tab and Shift-Tab select the next and
// previous cross-reference (round the end), shown in the selected colour
// and scrolled into view; Enter follows the selected one; Backspace goes
// back to the topic shown before (the last kMaxHistory of them). Mouse: the
// wheel scrolls; a left click on a cross-reference selects it and follows
// it when the button is released over it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/scroller.h"

namespace tv {

class THelpFile;
class THelpTopic;

inline constexpr const char* kNoHelpText = "No help available in this context.";

class THelpViewer : public TScroller {
 public:
  static constexpr size_t kMaxHistory = 32;

  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              std::shared_ptr<const THelpFile> file, uint16_t context);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  // 1 text, 2 cross-reference, 3 selected cross-reference.
  TPalette getPalette() const override;

  // Shows the topic at index (a negative index: the no-help text),
  // scrolled to the top, its first cross-reference selected; the topic
  // shown until now goes on the back history when remember is set.
  void switchToTopic(int index, bool remember);
  void followSelected();  // the selected cross-reference, if any
  bool goBack();  // false when there is nothing to go back to

  int topicIndex() const { return topic_; }
  const THelpTopic* topic() const;
  int crossRefCount() const { return int(refs_.size()); }
  int selected() const { return selected_; }
  void select(int ref);  // selects the ref'th cross-reference and scrolls to it
  size_t historySize() const { return history_.size(); }

 private:
  // One screen line: a stretch of a text of the topic (or of the no-help
  // text) with the block it came from (-1 for the title and blank lines).
  struct Line {
    const std::string* text = nullptr;
    uint32_t start = 0;
    uint32_t length = 0;
    int block = -1;
  };
  // A cross-reference in display order: its block and its place there, and
  // the line and column where it starts.
  struct RefPlace {
    int block = 0;
    int ref = 0;
    int line = 0;
    int column = 0;
  };
  struct Visit {
    int topic = -1;
    TPoint delta;
    int selected = -1;
  };

  void layout();  // lines and cross-reference places for the current width
  int refAt(TPoint local) const;  // -1 when no cross-reference is there
  void scrollToRef(int ref);

  std::shared_ptr<const THelpFile> file_;
  int topic_ = -1;
  std::vector<Line> lines_;
  std::vector<RefPlace> refs_;
  int selected_ = -1;
  int layoutWidth_ = -1;
  std::vector<Visit> history_;
};

}  // namespace tv
