// THelpWindow: the help window, titled "Help", centred on its owner: a
// THelpViewer over the help file with both scroll bars, showing the topic
// of a help context. It runs modally; Esc, the close box and cmClose end it
// (cmCancel). It is valid only over a help file that was read without error.
//
//   tv::THelpWindow::execute(help, context);  // above the menus and dialogs
#pragma once

#include <cstdint>
#include <memory>

#include "tv/window.h"

namespace tv {

class THelpFile;
class THelpViewer;

class THelpWindow : public TWindow {
 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 18;

  THelpWindow(std::shared_ptr<const THelpFile> file, uint16_t context);

  // Shows the context's topic modally above every other view, an open
  // drop-down menu or a dialog included; they are as they were after it.
  // False when the file cannot be shown.
  static bool execute(std::shared_ptr<const THelpFile> file, uint16_t context);

  void handleEvent(TEvent& event) override;
  bool valid(uint16_t command) override;
  // The help entries after the application's 63 (64..71): frame passive,
  // frame active, frame icons, scroll bar page, scroll bar controls, text,
  // cross-reference, selected cross-reference.
  TPalette getPalette() const override;

  THelpViewer* viewer() const { return viewer_; }

 private:
  std::shared_ptr<const THelpFile> file_;
  THelpViewer* viewer_ = nullptr;
};

}  // namespace tv
