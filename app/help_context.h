// The application's help context while a dialog runs modally; the context
// in force before comes back when it ends.
#pragma once

#include <cstdint>

#include "help/help_contexts.h"
#include "tv/program.h"

class help_context_scope {
 public:
  explicit help_context_scope(uint16_t context) : app_(tv::TProgram::application), saved_(app_->helpCtx) {
    app_->helpCtx = context;
  }
  ~help_context_scope() { app_->helpCtx = saved_; }
  help_context_scope(const help_context_scope&) = delete;
  help_context_scope& operator=(const help_context_scope&) = delete;

 private:
  tv::TProgram* app_;
  uint16_t saved_;
};

// Runs `view` modally on the desktop under the help context `context`.
inline uint16_t exec_with_help(tv::TView* view, uint16_t context) {
  help_context_scope scope(context);
  return tv::TProgram::deskTop->execView(view);
}
