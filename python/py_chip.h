// One simulated chip for Python: the chip, its network, the engine with the
// batch mode's stop texts, the serial line and the waveform writer, started
// the way the batch mode starts them, and the callbacks a board model
// registers. Runs release the interpreter's lock; callbacks take it back.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arcnet/simulatie_netwerk_manager.h"
#include "batch/batch_mode.h"
#include "engine/session.h"
#include "serial/serial_line.h"
#include "serial/vcd_writer.h"

namespace py = pybind11;

// A bad option, file or name: the message is the batch mode's.
class korvan_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct chip_config {
  std::string hex;
  std::vector<std::string> symbols;
  unsigned iram = 129;
  bool standard_8032 = false;
  std::string serial_clock = "flag";
  uint64_t crystal = vcd_writer::kDefaultCrystal;
  std::optional<std::string> stimulus;
  std::optional<std::string> arcnet_input;
  std::optional<std::string> arcnet_output;
  std::optional<std::string> log;
  bool serial = true;
};

struct run_limits {
  std::optional<uint64_t> steps;
  std::optional<uint16_t> until_pc;
  std::optional<uint32_t> until_clock;
  std::optional<std::string> until_serial;
};

// How a run ended: the batch mode's reason ("steps", "pc", "clock",
// "serial", "interrupt", "BREAKPOINT", "WATCHPOINT", "NOP !!!", "STACK !!"),
// or "stop" when a callback asked for it.
struct stop_record {
  std::string reason;
  uint16_t pc = 0;
  uint32_t clock = 0;
  uint64_t steps = 0;
  std::vector<std::string> messages;  // the stop boxes' texts
};

// What a symbol names: a variable's space, address and size.
struct variable_place {
  symbol_space space = symbol_space::idata;
  uint16_t address = 0;
  uint16_t size = 0;
  c_kind kind = c_kind::unknown;
  bool is_signed = false;
};

class py_chip final : public serial_sink {
 public:
  explicit py_chip(const chip_config& config);
  ~py_chip() override;
  py_chip(const py_chip&) = delete;
  py_chip& operator=(const py_chip&) = delete;

  chip_type& chip() { return *chip_; }
  batch_engine& engine() { return *engine_; }
  simulatie_netwerk_manager& network() { return *network_; }
  const symbol_table& symbols() const { return engine_->symbols.table; }

  // Program Reset with the program loaded again, as a new batch run has it.
  void reset();
  // until_serial is looked for in what is sent from `serial_from` on (by
  // default: in this run).
  stop_record run(const run_limits& limits, std::optional<size_t> serial_from = std::nullopt);
  bool busy() const { return running_; }
  // From a callback: the run ends after this step with reason "stop".
  void request_stop();
  // A callback registered another one: the run goes on with the watchers chosen anew.
  void request_repack();

  // A code address from an int or a name (symbol or FILE:LINE); `what`
  // names the argument in the message.
  uint16_t code_address(py::handle where, const char* what) const;
  variable_place variable(const std::string& name) const;

  // --- Serial line. ---
  bool has_serial() const { return line_ != nullptr; }
  void serial_write(const std::string& bytes);
  std::string serial_read();  // what was sent since the last read
  // Runs until what was sent since the last read contains `text` (not at
  // all when it does already); `got` is what was read, up to its end.
  stop_record expect(const std::string& text, run_limits limits, std::string& got);
  const std::string& serial_sent() const { return sent_; }
  std::vector<std::string> notices;  // the line's notices
  void serial_byte(uint8_t byte) override;
  void serial_notice(const char* text) override;

  // --- Waveforms. ---
  void open_vcd(const std::string& path);
  void close_vcd();  // raises when a write failed
  void close_vcd_quietly();

  // --- Board models. ---
  void on_port_write(int port, py::object fn);
  void at(uint32_t clock, py::object fn);
  // A remote node takes `image` at `clock`, as an ARCNET event line would give it.
  void send_node_image(uint32_t clock, unsigned node, const std::vector<uint8_t>& image);

  // The log file's lines, without their line ends.
  std::vector<std::string> log_lines() const;
  const std::string& log_path() const { return log_path_; }

  // The slow paths of the watchers (see run_watchers.h).
  void ports_changed(uint32_t now);
  void clock_due();

  uint32_t port_mask() const { return port_mask_; }
  uint64_t next_due() const { return next_due_; }
  uint32_t ports_now() const;
  const uint32_t& ports_seen() const { return ports_seen_; }

 private:
  struct scheduled {
    uint64_t clock;
    uint64_t order;
    py::object fn;  // none: a node image
    unsigned node = 0;
    register_image image = {};
  };

  void start(const chip_config& config);
  template <class... Watchers>
  const char* run_watched(const run_limits& limits, uint64_t& steps, Watchers&... watchers);
  // Calls Python with the lock held; a raised exception ends the run.
  void call_back(const py::object& fn, py::object arg);
  void refresh_next_due();

  std::vector<std::string> argv_;
  std::unique_ptr<session> session_;
  proc20051* chip_ = nullptr;  // the session's
  simulatie_netwerk_manager* network_ = nullptr;  // the session's
  std::unique_ptr<batch_engine> engine_;
  std::unique_ptr<serial_line> line_;
  std::unique_ptr<vcd_writer> vcd_;
  std::string vcd_name_;
  uint64_t crystal_ = vcd_writer::kDefaultCrystal;
  std::string log_path_;
  bool own_log_ = false;

  std::string sent_;
  size_t read_from_ = 0;
  std::string until_serial_;
  size_t serial_search_from_ = 0;
  bool serial_matched_ = false;

  bool running_ = false;
  bool stop_requested_ = false;
  bool repack_ = false;
  std::optional<py::error_already_set> callback_error_;

  py::object port_fn_[4];
  uint32_t port_mask_ = 0;
  uint32_t ports_seen_ = 0;
  std::vector<scheduled> schedule_;  // a heap, earliest first
  uint64_t schedule_order_ = 0;
  uint64_t next_due_ = UINT64_MAX;
};

// The port numbers and SFR addresses of P0..P3.
inline constexpr uint16_t kPortAddress[4] = {0x80, 0x90, 0xA0, 0xB0};
