#include "core/processor.h"

#include <cstdlib>
#include <cstring>
#include <new>

using namespace sfr_address;

namespace {

uint8_t* allocate_store(std::size_t size) {
  uint8_t* store = new (std::nothrow) uint8_t[size];
  if (store == nullptr) std::exit(10);
  std::memset(store, 0, size);
  return store;
}

void set_bounds(DATA_MEM& space, uint16_t low, uint16_t high) {
  space.low = low;
  space.high = high;
}

}  // namespace

processor::processor() : internal_memory(internal_data, sfr), iip(*this) {
  internal_data.data = allocate_store(256);
  sfr.data = allocate_store(256);
  external_data.data = allocate_store(65536);
  code.data = allocate_store(65536);
  // Give the spaces their bounds at once so that a processor that has not
  // been reset yet still answers every address from its own range.
  set_bounds(internal_data, 0x00, profile.iram_high);
  set_bounds(sfr, 0x80, 0xFF);
  set_bounds(external_data, 0x0000, 0xFFFF);
  set_bounds(code, 0x0000, 0xFFFF);
  sfr.ie_ip_written = 0x00;
  event_manager.bind_memory(&internal_data, &sfr, sfr.low);
}

processor::~processor() {
  delete[] internal_data.data;
  delete[] sfr.data;
  delete[] external_data.data;
  delete[] code.data;
}

void processor::reset() {
  std::memset(internal_data.data, 0, 256);
  std::memset(sfr.data, 0, 256);
  std::memset(external_data.data, 0, 65536);
  std::memset(code.data, 0, 65536);

  set_bounds(internal_data, 0x00, profile.iram_high);
  set_bounds(sfr, 0x80, 0xFF);
  set_bounds(external_data, 0x0000, 0xFFFF);
  set_bounds(code, 0x0000, 0xFFFF);

  pc_history.clear();
  pc = 0x0000;
  software_clock = 0;

  // Through write_direct, like the program would; the last write (P3) leaves
  // ie_ip_written at 0x00.
  for (const sfr_info* r : sfr_reset_writes) write_direct(r->address, r->reset_value);

  p3_before = read_direct(P3);
}
