// The auto-reload the timers share.
#pragma once

// The counter's value `excess` counts past an overflow, reloaded from
// `reload` in a counter of `size` values: a reload this near the top
// overflows again within the same instruction, and is reloaded again, as
// often as the counts make it.
constexpr unsigned reloaded(unsigned reload, unsigned excess, unsigned size) {
  return reload + excess % (size - reload);
}
