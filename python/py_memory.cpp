/*
 * Gives Python code indexed access to one memory space of the chip. A single key goes through
 * address, which turns a name or a number into an address, and a slice goes through slice_range,
 * which works out its two ends. The functions bound in bind_memory then read or store at data plus
 * that address. Bad keys and values leave as Python exceptions, raised before the store they
 * belong to.
 */
#include "python/py_memory.h"

#include <cstring>

#include "python/py_chip.h"

uint32_t py_memory::address(py::handle key) const {
  if (py::isinstance<py::str>(key)) {
    const std::string word = key.cast<std::string>();
    // Names are searched from low upward, so if two addresses share a name the lower one wins. A
    // space without names turns down every string key.
    if (names != nullptr)
      for (uint32_t a = low; a <= high; ++a)
        if (names[a] != nullptr && word == names[a]) return a;
    throw py::key_error("korvan: no " + name + " named '" + word + "'");
  }
  const long long a = key.cast<long long>();
  // Compared as long long, before narrowing, so -1 is refused here instead of becoming a large
  // unsigned address. A negative index does not count from the end, as it would in a Python list.
  if (a < low || a > high) {
    char text[96];
    std::snprintf(text, sizeof text, "korvan: %s address %llX outside %04X-%04X", name.c_str(), a, low, high);
    throw py::index_error(text);
  }
  return static_cast<uint32_t>(a);
}

namespace {

// A slice's addresses, with the space's bounds in place of the missing ends.
void slice_range(const py_memory& m, const py::slice& s, uint32_t& from, uint32_t& to) {
  py::object start = s.attr("start"), stop = s.attr("stop"), step = s.attr("step");
  if (!step.is_none() && step.cast<long long>() != 1) throw py::value_error("korvan: memory slices take no step");
  // The ends are half open, as in Python: with low 0x80 and high 0xFF, a slice without ends gives
  // 0x80 to 0x100, which is 128 bytes. The LL widens the sum so that high + 1 cannot wrap.
  const long long f = start.is_none() ? m.low : start.cast<long long>();
  const long long t = stop.is_none() ? m.high + 1LL : stop.cast<long long>();
  // Ends outside the space raise an error, where a Python list would clamp them. Equal ends pass
  // and give an empty slice, even at high + 1.
  if (f < m.low || t > m.high + 1LL || f > t) {
    char text[96];
    std::snprintf(text, sizeof text, "korvan: %s slice %llX:%llX outside %04X-%04X", m.name.c_str(), f, t, m.low,
                  m.high);
    throw py::index_error(text);
  }
  from = static_cast<uint32_t>(f);
  to = static_cast<uint32_t>(t);
}

uint8_t byte_value(py::handle v) {
  const long long b = v.cast<long long>();
  if (b < 0 || b > 0xFF) throw py::value_error("korvan: a byte is 0 to 255");
  return static_cast<uint8_t>(b);
}

// The caller has already checked from. An expected of UINT32_MAX means that any length will do;
// otherwise the data must fill the slice exactly, since a memory space cannot grow or shrink.
void write_bytes(py_memory& m, uint32_t from, const py::buffer& data, uint32_t expected) {
  const py::buffer_info info = data.request();
  // Counted in bytes, not items: three 16-bit items make 6.
  const auto n = static_cast<uint32_t>(info.size * info.itemsize);
  if (expected != UINT32_MAX && n != expected)
    throw py::value_error("korvan: " + std::to_string(n) + " bytes for a slice of " + std::to_string(expected));
  if (from + n > m.high + 1u) throw py::index_error("korvan: " + m.name + " write past its end");
  std::memcpy(m.data + from, info.ptr, n);
}

}  // namespace

void bind_memory(py::module_& m) {
  py::class_<py_memory>(m, "Memory", py::buffer_protocol(), R"(A memory space of the chip.

Indexes and slices are addresses (``low`` to ``high``); SFRs also by name
(``chip.sfr["P1"]``). ``bytes(space)`` and ``memoryview(space)`` start at
``low``; writes through either are plain stores, as the memory editors make.)")
      .def_buffer([](py_memory& s) {
        // The view is over the chip's own bytes, not a copy, so a store through a memoryview
        // changes the memory itself. It begins at data + low because data is indexed by address.
        return py::buffer_info(s.data + s.low, 1, py::format_descriptor<uint8_t>::format(), 1, {s.size()}, {1});
      })
      .def_property_readonly("low", [](const py_memory& s) { return s.low; })
      .def_property_readonly("high", [](const py_memory& s) { return s.high; })
      .def_property_readonly("name", [](const py_memory& s) { return s.name; })
      .def("__len__", &py_memory::size)
      .def("__getitem__",
           [](py_memory& s, py::object key) -> py::object {
             if (py::isinstance<py::slice>(key)) {
               uint32_t from = 0, to = 0;
               slice_range(s, key, from, to);
               // A slice comes back as a copy, which later steps of the chip do not change.
               return py::bytes(reinterpret_cast<const char*>(s.data + from), to - from);
             }
             return py::int_(s.data[s.address(key)]);
           })
      .def("__setitem__",
           [](py_memory& s, py::object key, py::object value) {
             if (py::isinstance<py::slice>(key)) {
               uint32_t from = 0, to = 0;
               slice_range(s, key, from, to);
               write_bytes(s, from, value, to - from);
               return;
             }
             // Both the address and the value are checked before the byte is stored, so a failed
             // assignment leaves the memory as it was.
             s.data[s.address(key)] = byte_value(value);
           })
      .def("__bytes__",
           [](const py_memory& s) { return py::bytes(reinterpret_cast<const char*>(s.data + s.low), s.size()); })
      .def(
          "read",
          [](py_memory& s, py::object address, uint32_t count) {
            // A name is accepted here too, while the ends of a slice must be numbers.
            const uint32_t from = s.address(address);
            if (from + count > s.high + 1u) throw py::index_error("korvan: " + s.name + " read past its end");
            return py::bytes(reinterpret_cast<const char*>(s.data + from), count);
          },
          py::arg("address"), py::arg("count"), "The bytes at address and after it.")
      .def(
          "write",
          [](py_memory& s, py::object address, py::buffer data) {
            write_bytes(s, s.address(address), data, UINT32_MAX);
          },
          py::arg("address"), py::arg("data"), "Stores the bytes at address and after it.")
      .def("__repr__", [](const py_memory& s) {
        char text[64];
        std::snprintf(text, sizeof text, "<korvan.Memory %s %04X-%04X>", s.name.c_str(), s.low, s.high);
        return std::string(text);
      });
}
