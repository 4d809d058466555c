/*
 * Passes each step on to a short list of watchers, kept without gaps so that after_step can call
 * the first count_ entries in order.
 */
#include "serial/step_watchers.h"

bool step_watchers::add(step_watcher* w) {
  if (w == nullptr || count_ == kMax) return false;
  for (int i = 0; i < count_; ++i)
    if (list_[i] == w) return true;
  list_[count_++] = w;
  return true;
}

void step_watchers::remove(step_watcher* w) {
  for (int i = 0; i < count_; ++i)
    if (list_[i] == w) {
      // Shifted down rather than swapped with the last, to keep the calling order.
      for (int j = i; j + 1 < count_; ++j) list_[j] = list_[j + 1];
      list_[--count_] = nullptr;
      return;
    }
}

void step_watchers::after_step() {
  for (int i = 0; i < count_; ++i) list_[i]->after_step();
}
