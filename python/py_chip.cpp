/*
 * Runs one simulated chip for Python: builds a command line from the configuration, has the batch
 * parser and checks judge it, then sets up session, engine and serial line. A run works in slices
 * with the interpreter's lock released, and the watchers call back into ports_changed, clock_due
 * and serial_byte as the chip steps. Callbacks take the lock again and steer the run through
 * flags: request_stop ends it, request_repack makes it choose its watchers again. Bytes sent by
 * the chip gather in sent_, which expect and serial_read consume through the index read_from_.
 */
#include "python/py_chip.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "batch/batch_checks.h"
#include "batch/startup.h"
#include "python/run_watchers.h"

namespace {

// Standard heaps keep the greatest element in front, so ordering by "later" puts the earliest
// entry there. Equal clocks fall back to the order number, so two callbacks for clock 500 run in
// the order they were registered.
bool later(const auto& a, const auto& b) { return a.clock != b.clock ? a.clock > b.clock : a.order > b.order; }

}  // namespace

py_chip::py_chip(const chip_config& config) { start(config); }

py_chip::~py_chip() {
  // The quiet form, because close_vcd throws when a write failed, and an exception leaving a
  // destructor ends the process.
  close_vcd_quietly();
  // The engine before the chip it refers to; the network after the chip
  // that is connected to it.
  line_.reset();
  engine_.reset();
  session_.reset();
  if (own_log_) ::unlink(log_path_.c_str());
}

void py_chip::start(const chip_config& config) {
  // The batch mode's command line, so that its parser and its checks give
  // the same errors for the same values.
  argv_ = {"korvan", "--batch", "-h" + config.hex};
  if (config.stimulus) argv_.push_back("-i" + *config.stimulus);
  if (config.log) {
    log_path_ = *config.log;
  } else {
    // The logpoints' and the interrupt entries' lines land in a file of
    // our own that the log property reads.
    char name[] = "/tmp/korvan-log-XXXXXX";
    // mkstemp creates the file and replaces the X's in name in place. The descriptor is closed at
    // once, since the rest of the code works with the path.
    const int fd = ::mkstemp(name);
    if (fd < 0) throw korvan_error("korvan: cannot create a log file in /tmp");
    ::close(fd);
    log_path_ = name;
    // Makes the destructor delete the file. A log path given in the configuration leaves this
    // false, and that file stays.
    own_log_ = true;
  }
  argv_.push_back("-o" + log_path_);
  for (const std::string& s : config.symbols) argv_.push_back("--symbols=" + s);
  if (config.arcnet_input) argv_.push_back("--arcnet-input=" + *config.arcnet_input);
  if (config.arcnet_output) argv_.push_back("--arcnet-output=" + *config.arcnet_output);
  argv_.push_back("--serial-clock=" + config.serial_clock);
  argv_.push_back("--iram=" + std::to_string(config.iram));
  if (config.standard_8032) argv_.push_back("--standard-8032");  // last: it sets the serial clock too
  argv_.push_back("--crystal=" + std::to_string(config.crystal));
  std::vector<const char*> argv;
  // These pointers lead into the strings of argv_, so argv_ must not change while argv is in use.
  for (const std::string& a : argv_) argv.push_back(a.c_str());
  const int argc = static_cast<int>(argv.size());

  long_options options;
  std::string error;
  if (!parse_long_options(argc, argv.data(), options, error)) throw korvan_error(error);
  error = check_batch_inputs(options, nullptr);
  if (!error.empty()) throw korvan_error(error);
  crystal_ = options.crystal.value_or(vcd_writer::kDefaultCrystal);

  // As the batch mode's start-up: the session's chip and network, both reset.
  session_ = std::make_unique<session>(options.profile);
  chip_ = &session_->chip();
  network_ = &session_->network();
  chip_->serial_clock_overflow = options.serial_clock_overflow;
  chip_->reset();  // the port takes the flag at a reset
  engine_ = std::make_unique<batch_engine>(*chip_, stderr);
  engine_->symbols.extra_files = options.symbol_files;
  engine_->symbols.reload("");
  apply_classic_options(*engine_, options.classic);
  if (options.arcnet_input) network_->arcnet_events.set_input(options.arcnet_input->c_str());
  if (options.arcnet_output) network_->arcnet_events.set_output(options.arcnet_output->c_str());
  error = check_loaded_inputs(*engine_, options);
  if (!error.empty()) throw korvan_error(error);
  // The loop serves to pick the first error, if there is one: its body throws on the first pass.
  for (const std::string& e : engine_->symbols.errors) throw korvan_error("korvan: cannot read symbol file " + e);
  if (config.serial) line_ = std::make_unique<serial_line>(*chip_, this);
}

void py_chip::reset() {
  if (running_) throw korvan_error("korvan: the chip is running");
  engine_->command_program_reset();
  network_->reset();
  engine_->load_hex_name();
  if (line_) line_ = std::make_unique<serial_line>(*chip_, this);
  // The text and the read position must be cleared together: a position beyond the end of sent_
  // would make substr throw.
  sent_.clear();
  read_from_ = 0;
  // Pending callbacks and node images are dropped, while the port callbacks and their mask stay
  // registered. Clearing releases Python references, so the caller must hold the interpreter's
  // lock.
  schedule_.clear();
  next_due_ = UINT64_MAX;
}

void py_chip::request_stop() {
  // The flag lets run_watched tell this stop from a breakpoint or a repack, which also end a slice
  // as stopped.
  stop_requested_ = true;
  engine_->run_state = stopped;
}

void py_chip::request_repack() {
  // Outside a run there is nothing to interrupt: the next run chooses its watchers when it starts.
  if (!running_) return;
  repack_ = true;
  engine_->run_state = stopped;
}

uint16_t py_chip::code_address(py::handle where, const char* what) const {
  if (py::isinstance<py::int_>(where)) {
    const long long a = where.cast<long long>();
    // Checked before the narrowing cast, which would turn -1 into FFFF and 10000 hex into 0.
    if (a < 0 || a > 0xFFFF) throw korvan_error(std::string("korvan: ") + what + ": address out of range 0000-FFFF");
    return static_cast<uint16_t>(a);
  }
  const std::string word = where.cast<std::string>();
  std::string why;
  const auto a = resolve_code_word(symbols(), word, false, std::nullopt, why);
  if (!a) throw korvan_error(std::string("korvan: ") + what + "=" + word + ": " + why);
  return *a;
}

variable_place py_chip::variable(const std::string& name) const {
  const symbol_entry* s = symbols().find(name);
  if (s == nullptr) throw korvan_error("korvan: unknown symbol '" + name + "'");
  return {s->space, s->address, s->size, s->kind, s->is_signed};
}

// --- Running. ---

// --until-serial through the run loop: the line's sink has set the flag.
struct serial_text_seen {
  // A reference, so that a match set by serial_byte in the middle of a slice is seen at the next
  // look.
  const bool& matched;
  bool done() const { return matched; }
};

// Runs slices until something ends the run and returns the reason. An empty string means that the
// watchers must be chosen again. The count in steps belongs to the caller and carries on over such
// restarts, so the step limit holds for the whole run.
template <class... Watchers>
const char* py_chip::run_watched(const run_limits& limits, uint64_t& steps, Watchers&... watchers) {
  batch_engine& app = *engine_;
  app.targets = run_targets::till(limits.until_pc, limits.until_clock);
  const uint64_t step_limit = limits.steps.value_or(UINT64_MAX);
  // The interpreter looks at Ctrl-C between slices of this many steps.
  constexpr uint64_t kSlice = 1u << 16;
  for (;;) {
    // Tested before stepping, so a limit of 0 returns without running anything.
    if (steps >= step_limit) return "steps";
    // With a limit of 100000 the first slice gets 65536 steps and the second the remaining 34464.
    const uint64_t budget = std::min(kSlice, step_limit - steps);
    run_result r;
    if (limits.until_serial) {
      serial_text_seen seen{serial_matched_};
      r = app.run_slice(budget, watchers..., seen);
    } else {
      r = app.run_slice(budget, watchers...);
    }
    steps += r.steps;
    switch (r.end) {
      case run_end::budget: break;
      case run_end::pc: return "pc";
      case run_end::clock: return "clock";
      case run_end::watcher: return "serial";
      case run_end::stopped:
        // A requested stop wins over the other reasons. A repack restarts the run only if no stop
        // message came in the same slice; otherwise the message's reason is returned and the run
        // ends.
        if (stop_requested_) return "stop";
        if (repack_ && app.messages.empty()) return "";
        // Points into the engine's own string; run copies it into the stop record before a later
        // run clears it.
        return app.first_stop_text.c_str();
      default: return "steps";
    }
    py::gil_scoped_acquire lock;
    // A nonzero result leaves the Python exception pending, and run throws it on once the run
    // state is restored.
    if (PyErr_CheckSignals() != 0) return "interrupt";
  }
}

stop_record py_chip::run(const run_limits& limits, std::optional<size_t> serial_from) {
  // Also refuses a callback that tries to start a run inside the current one.
  if (running_) throw korvan_error("korvan: the chip is running");
  if (limits.until_serial) {
    if (!line_) throw korvan_error("korvan: until_serial: this chip has no serial line (serial=False)");
    if (limits.until_serial->empty()) throw korvan_error("korvan: bad value in until_serial (expected a text)");
  }
  until_serial_ = limits.until_serial.value_or("");
  // Python may have written the ARCNET registers' page or packet memory.
  chip().arcnet.mark_changed();
  serial_search_from_ = serial_from.value_or(sent_.size());
  serial_matched_ = false;
  stop_requested_ = false;
  callback_error_.reset();
  // The starting point for comparison, so that pins changed from Python between runs do not count
  // as firmware writes.
  ports_seen_ = ports_now();
  refresh_next_due();

  batch_engine& app = *engine_;
  // Cleared once per run and not in the loop below, so that a repack loses no message.
  app.messages.clear();
  app.first_stop_text.clear();
  running_ = true;
  uint64_t steps = 0;
  const char* reason = nullptr;
  {
    // Other Python threads can go on during the run. Code reached from here must take the lock
    // before it touches a Python object.
    py::gil_scoped_release unlocked;
    do {
      // Both are set anew on every pass: the request that ended the last pass left repack_ true
      // and the engine stopped.
      repack_ = false;
      app.run_state = running;
      reason = with_watchers(*this, line_.get(), vcd_.get(),
                             [&](auto&... present) { return run_watched(limits, steps, present...); });
    } while (*reason == '\0');
  }
  app.run_state = stopped;
  running_ = false;
  until_serial_.clear();
  stop_record r{reason, chip_->pc, chip_->software_clock, steps, app.messages};
  // Thrown after running_ is cleared, so the chip can be run again once Python has handled the
  // exception. The stop record is then lost.
  if (callback_error_) {
    py::error_already_set e = std::move(*callback_error_);
    callback_error_.reset();
    throw e;
  }
  // Takes up the exception that PyErr_CheckSignals left pending.
  if (r.reason == "interrupt") throw py::error_already_set();
  return r;
}

void py_chip::call_back(const py::object& fn, py::object arg) {
  py::gil_scoped_acquire lock;
  try {
    // Tests for a null object, not for the value: a port value of 0 is still passed as an
    // argument.
    if (arg)
      fn(arg);
    else
      fn();
  } catch (py::error_already_set& e) {
    // Keeps the first exception if several callbacks fail before the run ends.
    if (!callback_error_) callback_error_ = std::move(e);
    request_stop();
  }
}

uint32_t py_chip::ports_now() const {
  const uint8_t* s = chip_->sfr.data;
  // P0 is the lowest byte and P3 the highest: P0 = FF and P1 = 01 with the others 0 give 000001FF.
  return uint32_t{s[0x80]} | uint32_t{s[0x90]} << 8 | uint32_t{s[0xA0]} << 16 | uint32_t{s[0xB0]} << 24;
}

void py_chip::ports_changed(uint32_t now) {
  // If P1 goes from FF to FE, the difference is 00000100. With P1's byte in the mask, the loop
  // calls port_fn_[1] with FE and skips the other ports.
  const uint32_t changed = (now ^ ports_seen_) & port_mask_;
  ports_seen_ = now;
  for (int p = 0; p < 4; ++p) {
    if ((changed >> (8 * p) & 0xFF) == 0) continue;
    call_back(port_fn_[p], py::int_(now >> (8 * p) & 0xFF));
  }
  // The callbacks may have set pins themselves: those are no firmware write.
  ports_seen_ = ports_now();
}

// Passing None removes the callback. The port must be 0 to 3, as it picks both the array element
// and the byte of the mask; port 2 gives 00FF0000.
void py_chip::on_port_write(int port, py::object fn) {
  port_fn_[port] = std::move(fn);
  const uint32_t byte = 0xFFu << (8 * port);
  port_mask_ = port_fn_[port].is_none() ? port_mask_ & ~byte : port_mask_ | byte;
  request_repack();
}

// A clock already reached is allowed: the entry runs at the next clock_due. The function must not
// be None, which marks a node image in the schedule.
void py_chip::at(uint32_t clock, py::object fn) {
  schedule_.push_back({clock, schedule_order_++, std::move(fn)});
  std::push_heap(schedule_.begin(), schedule_.end(), [](const auto& a, const auto& b) { return later(a, b); });
  refresh_next_due();
  request_repack();
}

void py_chip::send_node_image(uint32_t clock, unsigned node, const std::vector<uint8_t>& image) {
  if (node > 1) throw korvan_error("korvan: remote node " + std::to_string(node) + ": the network has nodes 0 and 1");
  // The copy below takes its length from the image, so a wrong size must be refused before it.
  if (image.size() != kRegisterCount) throw korvan_error("korvan: a register image has 15 bytes");
  scheduled s{clock, schedule_order_++, py::none(), node};
  std::copy(image.begin(), image.end(), s.image);
  schedule_.push_back(std::move(s));
  std::push_heap(schedule_.begin(), schedule_.end(), [](const auto& a, const auto& b) { return later(a, b); });
  refresh_next_due();
  request_repack();
}

// Must follow each change of the schedule. An empty one gives UINT64_MAX, which a 32-bit clock
// cannot reach.
void py_chip::refresh_next_due() { next_due_ = schedule_.empty() ? UINT64_MAX : schedule_.front().clock; }

void py_chip::clock_due() {
  auto cmp = [](const auto& a, const auto& b) { return later(a, b); };
  while (!schedule_.empty() && schedule_.front().clock <= chip_->software_clock) {
    std::pop_heap(schedule_.begin(), schedule_.end(), cmp);
    // The entry leaves the heap before its callback runs, because the callback may call at and so
    // change schedule_. The loop then looks at the front again, so a new entry that is already due
    // runs in this same call.
    scheduled s = std::move(schedule_.back());
    schedule_.pop_back();
    if (s.fn.is_none()) {
      // As the network delivers an event of its file: the node takes the
      // image, then both nodes apply theirs.
      network_->nodes[s.node].set_next_image(s.image);
      network_->nodes[0].apply_next_image();
      network_->nodes[1].apply_next_image();
    } else {
      call_back(s.fn, py::object());
    }
    // The run has released the lock, and dropping a Python reference needs it. The reference is
    // cleared by hand because s is destroyed after lock.
    py::gil_scoped_acquire lock;
    s.fn = py::object();
  }
  refresh_next_due();
  ports_seen_ = ports_now();
}

// --- Serial line. ---

void py_chip::serial_write(const std::string& bytes) {
  if (!line_) throw korvan_error("korvan: this chip has no serial line (serial=False)");
  for (char c : bytes) line_->queue(static_cast<uint8_t>(c));
}

stop_record py_chip::expect(const std::string& text, run_limits limits, std::string& got) {
  if (!line_) throw korvan_error("korvan: this chip has no serial line (serial=False)");
  if (text.empty()) throw korvan_error("korvan: bad value in expect (expected a text)");
  // Text that is already there needs no run: the record then says "serial" with 0 steps.
  size_t at = sent_.find(text, read_from_);
  stop_record r{"serial", chip_->pc, chip_->software_clock, 0, {}};
  if (at == std::string::npos) {
    limits.until_serial = text;
    // The text may begin among the bytes already sent.
    const size_t keep = text.size() - 1;
    // For a text of three letters, at most two can have been sent already without a match. With 10
    // bytes sent and 4 read, the search starts at 8; with two or fewer unread, it starts at the
    // read position.
    r = run(limits, sent_.size() - read_from_ > keep ? sent_.size() - keep : read_from_);
    at = sent_.find(text, read_from_);
  }
  if (at == std::string::npos || r.reason != "serial") {
    // The read position stays, so a later expect or serial_read gets these bytes again.
    got = sent_.substr(read_from_);
    return r;
  }
  // With 4 bytes read and a three-letter text found at 7, got receives the bytes 4 to 9 and the
  // read position becomes 10.
  got = sent_.substr(read_from_, at + text.size() - read_from_);
  read_from_ = at + text.size();
  return r;
}

std::string py_chip::serial_read() {
  std::string r = sent_.substr(read_from_);
  read_from_ = sent_.size();
  return r;
}

void py_chip::serial_byte(uint8_t byte) {
  sent_.push_back(static_cast<char>(byte));
  // Bytes are collected in any case, but searched only while a run waits for a text not yet found.
  if (until_serial_.empty() || serial_matched_) return;
  if (sent_.find(until_serial_, serial_search_from_) != std::string::npos) serial_matched_ = true;
  if (sent_.size() >= until_serial_.size()) serial_search_from_ = sent_.size() - until_serial_.size() + 1;
}

void py_chip::serial_notice(const char* text) { notices.emplace_back(text); }

// --- Waveforms. ---

void py_chip::open_vcd(const std::string& path) {
  if (running_) throw korvan_error("korvan: the chip is running");
  // An earlier waveform is finished first; if its writing failed, this throws and the new file is
  // not opened.
  close_vcd();
  auto w = std::make_unique<vcd_writer>(*chip_);
  std::string why;
  // The writer is still local here, so a failed open leaves the chip without a waveform.
  if (!w->open(path.c_str(), crystal_, why)) throw korvan_error("korvan: " + why);
  vcd_ = std::move(w);
  vcd_name_ = path;
}

void py_chip::close_vcd() {
  if (!vcd_) return;
  const bool ok = vcd_->close();
  // Released before the throw, so that a second close after a failure does nothing.
  vcd_.reset();
  if (!ok) throw korvan_error("korvan: cannot write waveform file '" + vcd_name_ + "'");
}

void py_chip::close_vcd_quietly() {
  if (vcd_) vcd_->close();
  vcd_.reset();
}

std::vector<std::string> py_chip::log_lines() const {
  std::vector<std::string> lines;
  // Read from the beginning at each call. A file that cannot be opened gives an empty list, not an
  // error.
  std::ifstream in(log_path_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
