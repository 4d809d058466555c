// A memory space, a register image or the register bank as a Python object:
// indexes and slices are addresses from `low` to `high`; the buffer (bytes(),
// memoryview) starts at `low`. Writes are plain stores, as the memory
// editors make them.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

namespace py = pybind11;

struct py_memory {
  py::object owner;  // the Chip, alive while this object is
  uint8_t* data;  // indexed by the address itself
  uint32_t low;
  uint32_t high;
  std::string name;
  // Names of addresses (the SFR space), or null.
  const char* const* names = nullptr;

  uint32_t size() const { return high - low + 1; }
  uint32_t address(py::handle key) const;
};

void bind_memory(py::module_& m);
