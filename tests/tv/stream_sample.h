// Streams the stream tests and the fuzz driver start from: a window with a
// frame, two scroll bars and a scroller; a dialog with linked controls and
// lists; a group of groups; and the bytes an object writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/menu_bar.h"
#include "tv/register_controls.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/streamable.h"
#include "tv/window.h"

namespace tv::test {

inline std::unique_ptr<TWindow> sampleWindow() {
  auto w = std::make_unique<TWindow>(TRect(3, 4, 40, 16), "Saved", 2);
  w->helpCtx = 33;
  w->options |= ofTileable;
  w->palette = wpCyanWindow;
  TScrollBar* h = w->standardScrollBar(sbHorizontal);
  TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
  auto* s = new TScroller(TRect(1, 1, 36, 11), h, v);
  w->insert(s);
  s->setLimit(80, 100);
  s->scrollTo(5, 30);
  return w;
}

inline std::unique_ptr<TDialog> sampleDialog() {
  auto d = std::make_unique<TDialog>(TRect(15, 3, 60, 14), "Set PC");
  auto* line = new TInputLine(TRect(9, 2, 17, 3), 5);
  d->insert(line);
  d->insert(new TLabel(TRect(1, 1, 35, 2), "Enter new ~P~C:", line));
  auto* boxes = new TCheckBoxes(TRect(1, 4, 20, 6), {"~E~nable", "~T~race"});
  d->insert(boxes);
  d->insert(new TLabel(TRect(1, 3, 20, 4), "~O~ptions", boxes));
  d->insert(new TRadioButtons(TRect(22, 4, 40, 6), {"~B~yte", "~W~ord"}));
  d->insert(new TStaticText(TRect(1, 7, 40, 8), "Some text that wraps in the dialog."));
  d->insert(new TButton(TRect(5, 8, 15, 10), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(20, 8, 30, 10), "~C~ancel", cmCancel, bfNormal));
  d->insert(new THistory(TRect(17, 2, 20, 3), line, 7));
  auto* bar = new TScrollBar(TRect(40, 1, 41, 7));
  d->insert(bar);
  auto* list = new TListBox(TRect(30, 1, 40, 4), 1, bar);
  d->insert(list);
  list->newList({"one", "two", "three", "four"});
  auto* sorted = new TSortedListBox(TRect(30, 4, 40, 7), 2, nullptr);
  d->insert(sorted);
  sorted->newList({"b", "a", "C"});
  line->setText("1A2B");
  line->select();
  return d;
}

// Lists and history: a list box and a sorted one with their scroll bars,
// an input line with its history icon.
inline std::unique_ptr<TDialog> sampleListDialog() {
  auto d = std::make_unique<TDialog>(TRect(5, 2, 60, 20), "Lists");
  auto* bar = new TScrollBar(TRect(30, 2, 31, 8));
  d->insert(bar);
  auto* box = new TListBox(TRect(2, 2, 30, 8), 2, bar);
  d->insert(box);
  box->newList({"one", "two", "three", "four", "five", "six", "seven"});
  box->focusItem(4);
  auto* sortedBar = new TScrollBar(TRect(2, 14, 30, 15));
  d->insert(sortedBar);
  auto* sorted = new TSortedListBox(TRect(2, 9, 30, 14), 1, sortedBar);
  d->insert(sorted);
  sorted->newList({"Beta", "alpha", "gamma"});
  auto* line = new TInputLine(TRect(33, 2, 50, 3), 20);
  d->insert(line);
  d->insert(new THistory(TRect(50, 2, 53, 3), line, 3));
  return d;
}

inline std::string streamBytes(const TStreamable* obj) {
  TMemoryOutStream out;
  out.writeObject(obj);
  return out.data();
}

// Whole streams as a loader reads them: objects, then a null object.
inline std::vector<std::string> sampleStreams() {
  TStreamableTypes::registerFramework();
  registerControls();
  std::vector<std::string> streams;
  {
    TMemoryOutStream out;
    const auto w = sampleWindow();
    const auto d = sampleDialog();
    out.writeObject(w.get());
    out.writeObject(d.get());
    out.writeObject(nullptr);
    streams.push_back(out.data());
  }
  {
    TMemoryOutStream out;
    out.writeObject(sampleListDialog().get());
    out.writeObject(nullptr);
    streams.push_back(out.data());
  }
  {
    // Groups in groups, a menu bar and a status line.
    TGroup outer(TRect(0, 0, 60, 20));
    auto* inner = new TGroup(TRect(1, 1, 30, 10));
    inner->insert(new TView(TRect(0, 0, 5, 1)));
    inner->insert(sampleWindow().release());
    outer.insert(inner);
    outer.insert(new TMenuBar(TRect(0, 0, 60, 1),
                              TSubMenu("~F~ile", kbAltF, 9) + TMenuItem("e~X~it", 129, kbAltX, 17, "Alt-X")));
    outer.insert(new TStatusLine(TRect(0, 19, 60, 20), TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp)));
    TMemoryOutStream out;
    out.writeObject(&outer);
    out.writeObject(inner);  // a reference to a finished object
    out.writeObject(nullptr);
    streams.push_back(out.data());
  }
  return streams;
}

}  // namespace tv::test
