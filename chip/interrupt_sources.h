// The six interrupt sources, indexed by their bit number in IE: the vector,
// the TCON flag the entry clears, and the two texts the program shows of
// them (the log line of an entry and the processor status row).
#pragma once

#include <cstdint>

struct interrupt_source {
  uint16_t vector;
  uint8_t tcon_keep;  // AND mask that clears the flag on entry (0xFF: none)
  const char* log_format;
  const char* status_name;
};

inline constexpr interrupt_source kInterruptSources[6] = {
    {0x0003, 0xFD, "%08lX   External Interrupt 0 handler started\n", "       External interrupt 0"},
    {0x000B, 0xDF, "%08lX   Timer 0 Interrupt handler started\n", "       Timer interrupt 0"},
    {0x0013, 0xF7, "%08lX   External Interrupt 1 handler started\n", "       External interrupt 1"},
    {0x001B, 0x7F, "%08lX   Timer 1 Interrupt handler started\n", "       Timer interrupt 1"},
    {0x0023, 0xFF, "%08lX   Serial Interrupt handler started\n", "       Serial Port interrupt"},
    {0x002B, 0xFF, "%08lX   Timer 2 Interrupt handler started\n", "       Timer interrupt 2"},
};

// The source of a single-bit code without the priority bit, or none.
constexpr const interrupt_source* interrupt_source_of(uint8_t code) {
  for (int n = 0; n < 6; ++n)
    if (code == 1u << n) return &kInterruptSources[n];
  return nullptr;
}
