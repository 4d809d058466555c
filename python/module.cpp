// The extension korvan._korvan: the chip for Python. The package korvan
// (korvan/__init__.py) adds the pure-Python parts around it.
#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/names.h"
#include "python/py_chip.h"
#include "python/py_memory.h"

namespace {

using chip_ptr = std::shared_ptr<py_chip>;

// A view carries the raw data pointer together with the Python object it was reached through,
// because that pointer is good only as long as the chip behind the object lives. The bounds are
// the space's own `low` and `high`; `names` stays null for a space without register names.
py_memory space_of(py::object owner, DATA_MEM& space, const char* name, const char* const* names = nullptr) {
  return py_memory{std::move(owner), space.data, space.low, space.high, name, names};
}

// The same for a plain register array, which has no DATA_MEM to take bounds from: both bounds are
// inclusive, so the last index is one less than the register count.
py_memory image_of(py::object owner, uint8_t* image, const char* name) {
  return py_memory{std::move(owner), image, 0, kRegisterCount - 1, name};
}

// "P0".."P3": the port number.
int port_number(const std::string& name) {
  // The length is tested before the characters are, so an empty name is refused without being
  // indexed. Lower case and "P4" end in the KeyError too.
  if (name.size() == 2 && name[0] == 'P' && name[1] >= '0' && name[1] <= '3') return name[1] - '0';
  throw py::key_error("korvan: no port named '" + name + "' (P0 to P3)");
}

// "P3.2": the port and the bit; "P1": the port and -1.
std::pair<int, int> pin_of(const std::string& name) {
  // Only the dot and the bit digit are checked here; port_number checks the "P3" part. "P3.8"
  // fails the digit test, goes on as a whole name and is refused there, so the error shows the
  // name as the user wrote it.
  if (name.size() == 4 && name[2] == '.' && name[3] >= '0' && name[3] <= '7')
    return {port_number(name.substr(0, 2)), name[3] - '0'};
  // -1 cannot be a bit number, so the callers tell a whole port from a pin by the sign.
  return {port_number(name), -1};
}

// Bit variables must be dealt with before this call, as both callers do: they have no byte of
// their own, and the default branch would take their bit address for an internal data address.
DATA_MEM& variable_space(chip_type& chip, symbol_space space) {
  switch (space) {
    case symbol_space::xdata: return chip.external_data;
    case symbol_space::code: return chip.code;
    case symbol_space::sfr: return chip.sfr;
    default: return chip.internal_data;
  }
}

// A variable's bytes: low byte first, as the C compiler stores them; signed
// when its type is; a pointer as the address it holds (its first two
// bytes; a generic pointer's third byte names the space); an array, a
// structure or a variable of more than four bytes as bytes.
py::object read_variable(py_chip& c, const std::string& name) {
  const variable_place v = c.variable(name);
  chip_type& chip = c.chip();
  if (v.space == symbol_space::bit) return py::int_(chip.test_bit(static_cast<uint8_t>(v.address)) ? 1 : 0);
  DATA_MEM& space = variable_space(chip, v.space);
  // A symbol of size 0 is handled as a single byte, so the loops below run at least once and the
  // sign shift never gets a negative count.
  const uint16_t size = v.size == 0 ? 1 : v.size;
  // The sum is cut back to 16 bits, so a variable that starts near FFFF goes on at 0000.
  auto byte = [&](uint16_t i) { return space.byte_at(static_cast<uint16_t>(v.address + i)); };
  // This must come before the integer path, whose 32-bit value holds four bytes at most.
  if (v.kind == c_kind::array || v.kind == c_kind::other || size > 4) {
    std::string bytes;
    for (uint16_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(byte(i)));
    return py::bytes(bytes);
  }
  // A three-byte pointer is cut to its two address bytes, so the value read can be compared with
  // an address.
  const uint16_t used = v.kind == c_kind::pointer ? std::min<uint16_t>(size, 2) : size;
  uint32_t value = 0;
  // The byte at the lowest address gets the lowest weight: 34 12 in memory gives 0x1234.
  for (uint16_t i = 0; i < used; ++i) value |= uint32_t{byte(i)} << (8 * i);
  // The sign is the top bit of the bytes used, not of the 32-bit value. One byte FE gives 254, its
  // bit 7 is set, and 254 - 256 = -2. The subtraction is done in 64 bits because with four bytes
  // the span is 2^32.
  if (v.is_signed && v.kind != c_kind::pointer && (value >> (8 * used - 1) & 1) != 0)
    return py::int_(static_cast<int64_t>(value) - (int64_t{1} << (8 * used)));
  return py::int_(value);
}

// The counterpart of read_variable, with the same choice between bit, bytes and integer, so a
// value read from a variable can be written back in the same form. The value is checked completely
// before the first store, so a refused one leaves the memory as it was.
void write_variable(py_chip& c, const std::string& name, py::object value) {
  const variable_place v = c.variable(name);
  chip_type& chip = c.chip();
  if (v.space == symbol_space::bit) {
    // Any non-zero number sets the bit; there is no range check as for the integers below.
    if (value.cast<long long>() != 0)
      chip.set_bit(static_cast<uint8_t>(v.address));
    else
      chip.clear_bit(static_cast<uint8_t>(v.address));
    return;
  }
  DATA_MEM& space = variable_space(chip, v.space);
  const uint16_t size = v.size == 0 ? 1 : v.size;
  // The lambda returns a reference so the loops can assign through it. The stores go straight to
  // the space's bytes and not through write_direct, so writing IE or IP by name does not touch the
  // mark that check_interrupts looks at.
  auto byte = [&](uint16_t i) -> uint8_t& { return space.byte_at(static_cast<uint16_t>(v.address + i)); };
  if (v.kind == c_kind::array || v.kind == c_kind::other || size > 4) {
    const std::string bytes = value.cast<std::string>();
    // The length must match exactly: a shorter value is not padded and a longer one is not cut.
    if (bytes.size() != size) throw py::value_error("korvan: '" + name + "' has " + std::to_string(size) + " bytes");
    for (uint16_t i = 0; i < size; ++i) byte(i) = static_cast<uint8_t>(bytes[i]);
    return;
  }
  // For a three-byte pointer only the address is stored; the third byte, which names the space,
  // keeps its value.
  const uint16_t used = v.kind == c_kind::pointer ? std::min<uint16_t>(size, 2) : size;
  const long long n = value.cast<long long>();
  // At most four bytes get here, so the span is 2^32 at the largest and the shift stays well
  // inside a long long.
  const long long span = 1LL << (8 * used);
  // One signed byte takes -128 to 127, one unsigned byte 0 to 255. A symbol of unknown kind has no
  // reliable sign, so the test below lets it take both ranges together, -128 to 255.
  const bool fits = v.is_signed ? n >= -(span / 2) && n < span / 2 : n >= 0 && n < span;
  if (!fits && !(v.kind == c_kind::unknown && n >= -(span / 2) && n < span))
    throw py::value_error("korvan: " + std::to_string(n) + " does not fit '" + name + "'");
  // The conversion to unsigned gives the two's complement pattern, so negative numbers need no
  // case of their own: -2 in a two-byte variable is stored as FE, then FF.
  const auto bits = static_cast<uint64_t>(n);
  for (uint16_t i = 0; i < used; ++i) byte(i) = static_cast<uint8_t>(bits >> (8 * i));
}

// The watch and log records come in groups of four, one per space.
int watch_group(const std::string& space) {
  // The position in this list is the group number. group_space and the list in armed use the same
  // order, and the record index is computed from it, so the three must change together.
  static const char* const kSpaces[4] = {"iram", "sfr", "xram", "code"};
  for (int g = 0; g < 4; ++g)
    if (space == kSpaces[g]) return g;
  throw korvan_error("korvan: bad space '" + space + "' (expected iram, sfr, xram or code)");
}

// The counterpart of watch_group: the space whose bytes the records of a group watch. The numbers
// follow the order of the names there.
DATA_MEM& group_space(chip_type& chip, int group) {
  switch (group) {
    case 0: return chip.internal_data;
    case 1: return chip.sfr;
    case 2: return chip.external_data;
    default: return chip.code;
  }
}

// A watched address from an int and a space, or a variable's name (and its space).
std::pair<int, uint16_t> watched(py_chip& c, py::handle where, std::optional<std::string> space) {
  if (py::isinstance<py::str>(where)) {
    const std::string name = where.cast<std::string>();
    const variable_place v = c.variable(name);
    // Indexed by the value of symbol_space, so the order must be that of the enumeration. It
    // differs from the group order, which is why the name is passed through watch_group instead of
    // the index being used directly.
    static const char* const kOf[] = {"code", "iram", "xram", "bit", "sfr"};
    const std::string own = kOf[static_cast<int>(v.space)];
    if (own == "bit") throw korvan_error("korvan: '" + name + "' is a bit; watch the byte that holds it");
    // A variable already has its space, so a space given with a name can only confirm it. Without
    // this test a wrong one would be ignored silently.
    if (space && *space != own) throw korvan_error("korvan: '" + name + "' is in " + own + ", not in " + *space);
    return {watch_group(own), v.address};
  }
  // Taken as a long long and tested before it is narrowed; otherwise 0x10000 would quietly become
  // address 0. A bare number says nothing about its space, so it means internal data unless one is
  // given.
  const long long a = where.cast<long long>();
  if (a < 0 || a > 0xFFFF) throw korvan_error("korvan: address out of range 0000-FFFF");
  return {watch_group(space.value_or("iram")), static_cast<uint16_t>(a)};
}

// Takes the first free one of the four records that belong to the address's space; free records of
// other spaces are not used. An address armed twice occupies two records.
void arm(py_chip& c, watch_table& table, const char* kind, py::handle where, std::optional<std::string> space) {
  const auto [group, address] = watched(c, where, space);
  // Group g owns the records 4g to 4g + 3, so external data, group 2, has the records 8 to 11.
  for (int i = group * 4; i < group * 4 + 4; ++i) {
    if (table[i].in_use() == 0) {
      table.arm(i, &group_space(c.chip(), group), address);
      return;
    }
  }
  throw korvan_error(std::string("korvan: all 4 ") + kind + " records of that space are in use");
}

// Goes through all four records without stopping at a match, so an address armed more than once is
// released completely. An address that is not armed is passed over without an error.
void disarm(py_chip& c, watch_table& table, py::handle where, std::optional<std::string> space) {
  const auto [group, address] = watched(c, where, space);
  for (int i = group * 4; i < group * 4 + 4; ++i)
    if (table[i].in_use() != 0 && table[i].address == address) table.disarm(i);
}

// Builds a new list of (space, address) pairs in record order. Dividing the record index by 4
// undoes the group * 4 of arm: record 9 belongs to group 2, "xram".
py::list armed(watch_table& table) {
  static const char* const kSpaces[4] = {"iram", "sfr", "xram", "code"};
  py::list out;
  for (int i = 0; i < watch_table::kSize; ++i)
    if (table[i].in_use() != 0) out.append(py::make_tuple(kSpaces[i / 4], table[i].address));
  return out;
}

// Nothing given stays nothing, meaning no limit. A given value either comes back or throws, so the
// callers that always pass a number may dereference the result directly.
std::optional<uint32_t> clock_arg(std::optional<long long> clock) {
  if (!clock) return std::nullopt;
  if (*clock < 0 || *clock > 0xFFFFFFFFLL) throw korvan_error("korvan: a clock value is 0 to FFFFFFFF");
  return static_cast<uint32_t>(*clock);
}

// The view holds a shared pointer, so it keeps the chip alive even after Python has dropped its
// Chip object. The same goes for the other views below.
struct registers {
  chip_ptr c;
  uint8_t& at(int i) {
    // Negative indexes are refused, not counted from the end. The IndexError at 8 also ends a
    // Python loop over the object, which has no iterator of its own and is read by index.
    if (i < 0 || i > 7) throw py::index_error("korvan: registers R0 to R7");
    // The bank is looked up at each access, so a view kept in a variable follows the program when
    // it switches banks. With PSW 0x10 the bank is 2, and R1 is internal data byte 2 * 8 + 1 =
    // 0x11.
    const int bank = (c->chip().sfr.data[0xD0] >> 3) & 3;
    return c->chip().internal_data.data[bank * 8 + i];
  }
};

struct pins {
  chip_ptr c;
};
struct variables {
  chip_ptr c;
};
struct serial_view {
  chip_ptr c;
};
struct arcnet_view {
  chip_ptr c;
};
// `node` indexes the network's node table without a check of its own; Arcnet.nodes creates these
// views, with 0 and 1 only.
struct node_view {
  chip_ptr c;
  unsigned node;
};

void no_bell() {}

// A file name from a str or a path object.
std::string path_arg(py::handle p) { return py::module_::import("os").attr("fspath")(p).cast<std::string>(); }

std::optional<std::string> optional_path(py::handle p) {
  if (p.is_none()) return std::nullopt;
  return path_arg(p);
}

}  // namespace

PYBIND11_MODULE(_korvan, m) {
  m.doc() = "The Korvan simulator of the COM20051 chip (8032 core and ARCNET controller) for firmware tests.";
  // The bell would land among the output; a failed log write is reported instead.
  event::bell = no_bell;
  // Static because the translator below has no captures and is called long after this function has
  // returned, whenever a bound call throws.
  static py::exception<korvan_error> error(m, "Error");
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      // An exception of another type leaves this handler again, and pybind11 then offers it to the
      // translators registered before, so the py::key_error and py::value_error thrown above keep
      // their Python types.
      if (p) std::rethrow_exception(p);
    } catch (const korvan_error& e) {
      error(e.what());
    }
  });

  // Registers the py_memory type. Without it the properties that return a view could not convert
  // their result to a Python object.
  bind_memory(m);

  py::class_<stop_record>(m, "Stop", "How a run ended: the batch mode's reason, the PC, the clock, the steps run.")
      .def_readonly("reason", &stop_record::reason)
      .def_readonly("pc", &stop_record::pc)
      .def_readonly("clock", &stop_record::clock)
      .def_readonly("steps", &stop_record::steps)
      .def_readonly("messages", &stop_record::messages)
      .def("__eq__",
           [](const stop_record& r, py::object other) -> py::object {
             // Comparing with a string looks at the reason alone, so a test can write chip.run()
             // == "stop".
             if (py::isinstance<py::str>(other)) return py::bool_(r.reason == other.cast<std::string>());
             if (py::isinstance<stop_record>(other)) {
               const stop_record& o = other.cast<const stop_record&>();
               return py::bool_(r.reason == o.reason && r.pc == o.pc && r.clock == o.clock && r.steps == o.steps &&
                                r.messages == o.messages);
             }
             // NotImplemented, not False, lets Python ask the other operand before it falls back
             // to comparing identity.
             return py::reinterpret_borrow<py::object>(Py_NotImplemented);
           })
      .def("__repr__", [](const stop_record& r) {
        // snprintf bounds the text to the buffer: a very long reason would be cut, and the fields
        // after it with it.
        char text[96];
        std::snprintf(text, sizeof text, "Stop(reason=%s, pc=0x%04X, clock=0x%08lX, steps=%llu)", r.reason.c_str(),
                      r.pc, static_cast<unsigned long>(r.clock), static_cast<unsigned long long>(r.steps));
        return std::string(text);
      });

  py::class_<registers>(m, "Registers", "R0 to R7 of the bank PSW selects.")
      .def("__getitem__", [](registers& r, int i) { return r.at(i); })
      .def("__setitem__", [](registers& r, int i, uint8_t v) { r.at(i) = v; })
      .def("__len__", [](const registers&) { return 8; });

  py::class_<pins>(m, "Pins", "Port pins: pins['P3.2'] is one bit, pins['P1'] the whole port.")
      .def("__getitem__",
           [](pins& p, const std::string& name) {
             const auto [port, bit] = pin_of(name);
             const uint8_t v = p.c->chip().sfr.data[kPortAddress[port]];
             // With P3 at 0x04, 'P3.2' reads 1 and 'P3.3' reads 0; the whole port reads 4.
             return bit < 0 ? v : (v >> bit & 1);
           })
      .def("__setitem__", [](pins& p, const std::string& name, int value) {
        const auto [port, bit] = pin_of(name);
        // The byte is changed in place, without write_direct. check_interrupts reads P3 at the end
        // of a step, so raising P3.2 sets the external interrupt flag in TCON at the next step,
        // unless that step itself overwrites the port.
        uint8_t& b = p.c->chip().sfr.data[kPortAddress[port]];
        if (bit < 0) {
          if (value < 0 || value > 0xFF) throw py::value_error("korvan: a port takes 0 to 255");
          b = static_cast<uint8_t>(value);
        } else {
          // Only the named bit changes, and any non-zero value counts as 1: with P1 at 0xF0,
          // setting 'P1.0' gives 0xF1.
          b = static_cast<uint8_t>(value ? b | (1u << bit) : b & ~(1u << bit));
        }
      });

  // The `in` test asks the symbol table and gives False for an unknown name, while reading,
  // writing and `address` resolve the name through py_chip::variable.
  py::class_<variables>(m, "Variables", "The firmware's variables by name, from its symbol files.")
      .def("__getitem__", [](variables& v, const std::string& name) { return read_variable(*v.c, name); })
      .def("__setitem__", [](variables& v, const std::string& name,
                             py::object value) { write_variable(*v.c, name, std::move(value)); })
      .def("__contains__", [](variables& v, const std::string& name) { return v.c->symbols().find(name) != nullptr; })
      .def(
          "address", [](variables& v, const std::string& name) { return v.c->variable(name).address; },
          "The variable's address in its space.");

  py::class_<serial_view>(m, "Serial", "The chip's serial line: bytes to its receiver, the bytes it sent.")
      .def(
          "write", [](serial_view& s, const py::bytes& data) { s.c->serial_write(data); }, py::arg("data"),
          "Queues bytes for the receiver, sent at its own bit timing as it can take them.")
      .def(
          "read", [](serial_view& s) { return py::bytes(s.c->serial_read()); },
          "The bytes sent since the last read or expect.")
      .def_property_readonly(
          "sent", [](serial_view& s) { return py::bytes(s.c->serial_sent()); }, "Every byte sent since the start.")
      .def_property_readonly("notices", [](serial_view& s) { return s.c->notices; })
      .def_property_readonly("chip", [](serial_view& s) { return s.c; })
      .def(
          "_expect",
          [](serial_view& s, const py::bytes& text, std::optional<uint64_t> steps, std::optional<long long> clock) {
            // Both limits are optional and stay unset when None; the text itself is passed to
            // expect as its own argument, not as a serial limit.
            run_limits limits;
            limits.steps = steps;
            limits.until_clock = clock_arg(clock);
            std::string got;
            stop_record r = s.c->expect(text, limits, got);
            // The received bytes are returned next to the Stop whatever its reason was, so the
            // caller can show what did arrive when the text did not.
            return py::make_tuple(r, py::bytes(got));
          },
          py::arg("text"), py::arg("steps") = py::none(), py::arg("clock") = py::none());

  py::class_<node_view>(m, "Node", "A remote ARCNET node.")
      .def_property_readonly("regs",
                             [](py::object self) {
                               // The property takes `self` as a Python object and not as a
                               // node_view, because the object itself is needed as the owner. The
                               // memory view then refers to the Node, the Node to the chip, and
                               // the register array stays valid through that chain.
                               node_view& n = self.cast<node_view&>();
                               return image_of(self, n.c->network().nodes[n.node].regs, "node registers");
                             })
      .def_property_readonly("image",
                             [](py::object self) {
                               node_view& n = self.cast<node_view&>();
                               return image_of(self, n.c->network().nodes[n.node].next_image, "node image");
                             })
      .def_property_readonly("memory", [](py::object self) {
        node_view& n = self.cast<node_view&>();
        return space_of(self, n.c->network().nodes[n.node].page_memory, "node packet memory");
      });

  py::class_<arcnet_view>(m, "Arcnet", "The local ARCNET controller and the network's two remote nodes.")
      .def_property_readonly("regs",
                             [](py::object self) {
                               return image_of(self, self.cast<arcnet_view&>().c->chip().arcnet.regs,
                                               "ARCNET registers");
                             })
      .def_property_readonly("memory",
                             [](py::object self) {
                               return space_of(self, self.cast<arcnet_view&>().c->chip().arcnet.page_memory,
                                               "ARCNET packet memory");
                             })
      .def_property_readonly("nodes",
                             [](arcnet_view& a) {
                               return py::make_tuple(node_view{a.c, 0}, node_view{a.c, 1});
                             })
      .def(
          "send",
          [](arcnet_view& a, unsigned node, const py::bytes& image, long long at) {
            // The conversion keeps the length of the bytes object, so zero bytes inside the image
            // are not taken for its end.
            const std::string b = image;
            a.c->send_node_image(*clock_arg(at), node, std::vector<uint8_t>(b.begin(), b.end()));
          },
          py::arg("node"), py::arg("image"), py::arg("at"),
          "At the clock `at`, remote node `node` takes the 15-byte register image, as an ARCNET event line gives it.");

  // The shared pointer is the holder type, which lets the properties below take the chip as a
  // chip_ptr and put a share of its ownership into the view they return.
  py::class_<py_chip, chip_ptr> chip_class(m, "Chip", R"(A simulated COM20051 with a program loaded.

The options are the batch mode's, with its meanings and its errors:
symbols (a file or a list: .cdb, .map, as31 .lst), serial_clock ("flag" or
"overflow"), crystal (Hz, for waveforms), stimulus (input event file),
arcnet_input (ARCNET event file). log names the log file (a file of the
chip's own otherwise, read through `log`); serial=False runs without the
serial line.)");
  chip_class
      .def(py::init([](py::object hex_path, py::object symbols, unsigned iram, bool standard_8032,
                       const std::string& serial_clock, uint64_t crystal, py::object stimulus, py::object arcnet_input,
                       py::object arcnet_output, py::object log, bool serial) {
             chip_config c;
             c.hex = path_arg(hex_path);
             // A str must be recognised before the loop, since Python can iterate over it too:
             // "a.lst" would otherwise be taken as five files of one letter each.
             if (py::isinstance<py::str>(symbols) || py::hasattr(symbols, "__fspath__"))
               c.symbols.push_back(path_arg(symbols));
             else if (!symbols.is_none())
               for (py::handle s : symbols) c.symbols.push_back(path_arg(s));
             c.iram = iram;
             c.standard_8032 = standard_8032;
             c.serial_clock = serial_clock;
             c.crystal = crystal;
             c.stimulus = optional_path(stimulus);
             c.arcnet_input = optional_path(arcnet_input);
             c.arcnet_output = optional_path(arcnet_output);
             c.log = optional_path(log);
             c.serial = serial;
             return std::make_shared<py_chip>(c);
           }),
           py::arg("hex_path"), py::kw_only(), py::arg("symbols") = py::none(), py::arg("iram") = 129,
           py::arg("standard_8032") = false, py::arg("serial_clock") = "flag", py::arg("crystal") = 12000000,
           py::arg("stimulus") = py::none(), py::arg("arcnet_input") = py::none(),
           py::arg("arcnet_output") = py::none(), py::arg("log") = py::none(), py::arg("serial") = true)
      .def("reset", &py_chip::reset, "Program Reset, with the program loaded again; the points stay.")
      .def(
          "run",
          [](py_chip& c, std::optional<uint64_t> steps, py::object until_pc, std::optional<long long> until_clock,
             std::optional<py::bytes> until_serial) {
            // Limits that are None stay unset, and several may be given together.
            run_limits limits;
            limits.steps = steps;
            // A name is resolved before the run begins, so an unknown one cannot leave a
            // half-finished run behind.
            if (!until_pc.is_none()) limits.until_pc = c.code_address(until_pc, "until_pc");
            limits.until_clock = clock_arg(until_clock);
            if (until_serial) limits.until_serial = std::string(*until_serial);
            return c.run(limits);
          },
          py::arg("steps") = py::none(), py::arg("until_pc") = py::none(), py::arg("until_clock") = py::none(),
          py::arg("until_serial") = py::none(),
          R"(Runs until a limit or a stop condition; returns the Stop.

until_pc (an address or a name) is tested before each step, until_clock
after it; until_serial stops once the bytes sent in this run contain it.
Ctrl-C ends the run with KeyboardInterrupt.)")
      .def(
          "step",
          [](py_chip& c, uint64_t n) {
            // A step is a run with a step limit, so it goes through the same py_chip::run and
            // returns the same kind of Stop.
            run_limits limits;
            limits.steps = n;
            return c.run(limits);
          },
          py::arg("n") = 1, "Runs n instructions (fewer when a stop condition ends the run).")
      .def("stop", &py_chip::request_stop, "From a callback: ends the run after this step (reason 'stop').")
      .def_property(
          "pc", [](py_chip& c) { return c.chip().pc; }, [](py_chip& c, uint16_t pc) { c.chip().pc = pc; })
      .def_property_readonly("clock", [](py_chip& c) { return c.chip().software_clock; })
      .def_property(
          "a", [](py_chip& c) { return c.chip().sfr.data[0xE0]; },
          [](py_chip& c, uint8_t v) { c.chip().sfr.data[0xE0] = v; })
      .def_property(
          "b", [](py_chip& c) { return c.chip().sfr.data[0xF0]; },
          [](py_chip& c, uint8_t v) { c.chip().sfr.data[0xF0] = v; })
      .def_property(
          "psw", [](py_chip& c) { return c.chip().sfr.data[0xD0]; },
          [](py_chip& c, uint8_t v) { c.chip().sfr.data[0xD0] = v; })
      .def_property(
          "sp", [](py_chip& c) { return c.chip().sfr.data[0x81]; },
          [](py_chip& c, uint8_t v) { c.chip().sfr.data[0x81] = v; })
      .def_property(
          "dptr", [](py_chip& c) { return c.chip().sfr.data[0x83] << 8 | c.chip().sfr.data[0x82]; },
          [](py_chip& c, uint16_t v) {
            // DPTR is kept as two registers, the high byte at 0x83 and the low byte at 0x82:
            // 0x1234 is stored as 0x12 and 0x34.
            c.chip().sfr.data[0x83] = static_cast<uint8_t>(v >> 8);
            c.chip().sfr.data[0x82] = static_cast<uint8_t>(v);
          })
      .def_property_readonly("r", [](chip_ptr c) { return registers{c}; })
      .def_property_readonly(
          "iram",
          [](py::object self) { return space_of(self, self.cast<py_chip&>().chip().internal_data, "internal data"); })
      .def_property_readonly(
          "sfr", [](py::object self) { return space_of(self, self.cast<py_chip&>().chip().sfr, "SFR", direct_names); })
      .def_property_readonly(
          "xram",
          [](py::object self) { return space_of(self, self.cast<py_chip&>().chip().external_data, "external data"); })
      .def_property_readonly("code",
                             [](py::object self) { return space_of(self, self.cast<py_chip&>().chip().code, "code"); })
      .def_property_readonly("pins", [](chip_ptr c) { return pins{c}; })
      .def_property_readonly("var", [](chip_ptr c) { return variables{c}; })
      .def_property_readonly("serial", [](chip_ptr c) { return serial_view{c}; })
      .def_property_readonly("arcnet", [](chip_ptr c) { return arcnet_view{c}; })
      .def(
          "address", [](py_chip& c, py::object where) { return c.code_address(where, "address"); }, py::arg("name"),
          "The code address of a label, a function or FILE:LINE.")
      .def("_label", [](py_chip& c, uint16_t pc) { return code_name(c.symbols(), pc); })
      .def(
          "on_port_write",
          [](py_chip& c, const std::string& port, py::object fn) { c.on_port_write(port_number(port), std::move(fn)); },
          py::arg("port"), py::arg("fn"),
          "fn(value) after each step in which the port's byte changed (None: no callback).")
      .def(
          "at", [](py_chip& c, long long clock, py::object fn) { c.at(*clock_arg(clock), std::move(fn)); },
          py::arg("clock"), py::arg("fn"), "fn() after the first step that brings the clock to `clock` or past it.")
      .def(
          "add_breakpoint",
          [](py_chip& c, py::object where) {
            // Resolved before the table is touched, so a name that cannot be resolved takes no
            // entry.
            const uint16_t a = c.code_address(where, "breakpoint");
            auto& t = c.chip().breakpoints;
            for (int i = 0; i < kPointCount; ++i)
              if (t[i].in_use() == 0) {
                // The first free entry is taken and the search ends; the error below is reached
                // only when the whole table is in use. An address added twice takes two entries.
                t.set(i, a);
                return;
              }
            char text[64];
            std::snprintf(text, sizeof text, "korvan: no free breakpoint left for %04X", a);
            throw korvan_error(text);
          },
          py::arg("where"), "A breakpoint at an address, a label or FILE:LINE.")
      .def(
          "remove_breakpoint",
          [](py_chip& c, py::object where) {
            const uint16_t a = c.code_address(where, "breakpoint");
            auto& t = c.chip().breakpoints;
            // No early exit: all entries that hit the address are cleared, including those of a
            // breakpoint added twice, and an address without one is no error.
            for (int i = 0; i < kPointCount; ++i)
              if (t[i].hit(a)) t.clear(i);
          },
          py::arg("where"))
      .def_property_readonly("breakpoints",
                             [](py_chip& c) {
                               // A copy in table order, so changing the list in Python does not
                               // change the chip's breakpoints.
                               std::vector<uint16_t> out;
                               for (const break_point& b : c.chip().breakpoints)
                                 if (b.in_use() != 0) out.push_back(b.address);
                               return out;
                             })
      .def_property(
          "stop_at_nop", [](py_chip& c) { return c.engine().stop_at_nop; },
          [](py_chip& c, bool on) { c.engine().stop_at_nop = on; })
      .def_property(
          "stop_at_stack_overflow", [](py_chip& c) { return c.engine().stop_at_stack_overflow; },
          [](py_chip& c, bool on) { c.engine().stop_at_stack_overflow = on; })
      .def_property(
          "log_select", [](py_chip& c) { return c.chip().log_selection; },
          [](py_chip& c, uint8_t v) { c.chip().log_selection = v; }, "Interrupt starts written to the log (bits 0-5).")
      .def_property_readonly("log", &py_chip::log_lines, "The log file's lines.")
      .def_property_readonly("log_path", &py_chip::log_path)
      .def(
          "vcd",
          [](py_chip& c, py::object path) {
            if (!path.is_none())
              c.open_vcd(path_arg(path));
            else
              c.close_vcd();
          },
          py::arg("path"), "Writes a waveform file from now on (None: closes it).")
      .def("close", &py_chip::close_vcd, "Finishes the waveform file; raises when a write failed.");
  // Watchpoints and logpoints: the same three operations on their tables.
  const auto points = [&](const char* kind, watch_table proc20051::*table, const char* doc) {
    // `k` is needed only while the names are registered, as pybind11 keeps its own copies. The
    // lambdas run much later and capture `kind` as a bare pointer, so it must be a string literal.
    const std::string k = kind;
    chip_class
        .def(("add_" + k).c_str(),
             [kind, table](py_chip& c, py::object where, std::optional<std::string> space) {
               // The table is a pointer to a member, applied to the chip of the call, so one
               // registration serves all Chip objects.
               arm(c, c.chip().*table, kind, where, std::move(space));
             },
             py::arg("where"), py::arg("space") = py::none(), doc)
        .def(("remove_" + k).c_str(),
             [table](py_chip& c, py::object where, std::optional<std::string> space) {
               disarm(c, c.chip().*table, where, std::move(space));
             },
             py::arg("where"), py::arg("space") = py::none())
        .def_property_readonly((k + "s").c_str(), [table](py_chip& c) { return armed(c.chip().*table); });
  };
  // Defines add_watchpoint, remove_watchpoint and the read-only list watchpoints; the call below
  // does the same for logpoints.
  points("watchpoint", &proc20051::watchpoints,
         "A watchpoint on a variable, or on an address of space 'iram' (default), 'sfr', 'xram' or 'code'.");
  points("logpoint", &proc20051::logpoints, "A logpoint, named as add_watchpoint names a watchpoint.");
}
