#include "batch/batch_mode.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>

#include "batch/batch_checks.h"
#include "batch/batch_serial.h"
#include "batch/batch_symbols.h"
#include "batch/trace_writer.h"
#include "engine/indirect_alias_hint.h"
#include "engine/memory_dump.h"
#include "arcnet/simulatie_netwerk_manager.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void on_interrupt(int) { interrupted = 1; }

// Ctrl-C ends the run between two steps; the summary is still printed.
class interrupt_guard {
 public:
  interrupt_guard() {
    interrupted = 0;
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &saved_);
  }
  ~interrupt_guard() { sigaction(SIGINT, &saved_, nullptr); }
  interrupt_guard(const interrupt_guard&) = delete;
  interrupt_guard& operator=(const interrupt_guard&) = delete;

 private:
  struct sigaction saved_ {};
};

// The memory space a dump shows rows of; none for the node images.
const DATA_MEM* dump_memory(const chip_type& chip, dump_space space) {
  switch (space) {
    case dump_space::iram: return &chip.internal_data;
    case dump_space::sfr: return &chip.sfr;
    case dump_space::xram: return &chip.external_data;
    case dump_space::code: return &chip.code;
    case dump_space::arcnet: return &chip.arcnet.page_memory;
    case dump_space::nodes: return nullptr;
  }
  return nullptr;
}

// Every dump's range lies inside its space; else the one line of the first
// that does not.
bool dumps_in_range(const chip_type& chip, const std::vector<dump_request>& dumps, std::string& error) {
  for (const dump_request& d : dumps) {
    const DATA_MEM* space = dump_memory(chip, d.space);
    if (!d.has_range || space == nullptr || dump_range_valid(*space, d.from, d.to)) continue;
    char text[128];
    std::snprintf(text, sizeof text, "korvan: --dump=%s:%04X-%04X: outside %s, which is %04X-%04X",
                  dump_space_name_of(d.space), d.from, d.to, dump_space_name_of(d.space), space->low, space->high);
    error = text;
    return false;
  }
  return true;
}

void write_dump(std::FILE* out, chip_type& chip, const dump_request& d) {
  if (d.space == dump_space::arcnet) write_register_image(out, chip.arcnet.regs);
  if (const DATA_MEM* space = dump_memory(chip, d.space)) {
    write_dump_rows(out, *space, d.has_range ? d.from : space->low, d.has_range ? d.to : space->high);
  } else if (chip.network != nullptr) {
    for (const auto& node : chip.network->nodes) write_register_image(out, node.next_image);
  }
}

// A batch run without a HEX or an environment file would run empty code
// memory for ever.
bool has_program(const long_options& options) {
  for (const classic_option& o : options.classic)
    if (o.letter == 'h' || o.letter == 'H' || o.letter == 'e' || o.letter == 'E') return true;
  return false;
}

// Puts the --break addresses into free breakpoint records.
bool add_breakpoints(chip_type& chip, const std::vector<uint16_t>& addresses, std::string& error) {
  for (uint16_t address : addresses) {
    int free_record = -1;
    for (int i = 0; i < kPointCount && free_record < 0; ++i)
      if (chip.breakpoints[i].in_use() == 0) free_record = i;
    if (free_record < 0) {
      char text[80];
      std::snprintf(text, sizeof text, "korvan: no free breakpoint left for --break=%04X", address);
      error = text;
      return false;
    }
    chip.breakpoints.set(free_record, address);
  }
  return true;
}

// A short log write rings no bell in batch mode: the bell would land in
// the standard output, among the results; the failure is reported instead.
class quiet_bell {
 public:
  quiet_bell() : saved_(event::bell) {
    event::bell = [] {};
  }
  ~quiet_bell() { event::bell = saved_; }
  quiet_bell(const quiet_bell&) = delete;
  quiet_bell& operator=(const quiet_bell&) = delete;

 private:
  void (*saved_)();
};

}  // namespace

void batch_engine::ui_warning(const char* text) {
  if (messages.empty()) first_stop_text = run_state_text;
  messages.emplace_back(text);
}

void batch_engine::ui_error(const char* text) { std::fprintf(err_, "korvan: %s\n", text); }

void batch_engine::ui_set_run_state_text(const char* text) { copy_name(run_state_text, text); }

namespace {

// A label row before the instruction that starts a label, and names for
// the targets of jumps and calls; nothing without symbols.
void name_code(std::FILE* out, const symbol_table& symbols, const chip_type& chip, uint16_t address,
               char* disassembly) {
  if (symbols.empty()) return;
  if (const symbol_entry* s = symbols.code_label_at(address)) std::fprintf(out, "%s:\n", s->name.c_str());
  name_code_target(symbols, chip.code.data, address, disassembly, kDisassemblyLineSize);
}

// The symbol files named with --symbols must have been read.
bool symbols_read(const program_symbols& symbols, std::FILE* err) {
  // A refused input is one line, the first; its warnings would only crowd it.
  if (!symbols.errors.empty()) {
    std::fprintf(err, "korvan: cannot read symbol file %s\n", symbols.errors.front().c_str());
    return false;
  }
  for (const std::string& w : symbols.warnings) std::fprintf(err, "korvan: warning: %s\n", w.c_str());
  return true;
}

// --trace as a watcher of the run loop: the label row before the step, the
// instruction's line after it.
struct trace_watch {
  trace_writer& writer;
  chip_type& chip;
  uint32_t clock_before = 0;
  void before_step() {
    clock_before = chip.software_clock;
    writer.before_step(chip);
  }
  void after_step() { writer.after_step(chip, clock_before); }
};

// A line step without a step limit of the run's own stops here rather than
// run for ever.
constexpr uint64_t kStepsPerLineStep = 10000000;

const char* stop_reason(run_end end, const batch_engine& app) {
  switch (end) {
    case run_end::budget: return "steps";
    case run_end::interrupted: return "interrupt";
    case run_end::pc: return "pc";
    case run_end::clock: return "clock";
    case run_end::line: return "line";
    case run_end::no_line: return "no line";
    case run_end::stopped: return app.first_stop_text.c_str();
    case run_end::watcher: return "serial";
  }
  return "steps";
}

}  // namespace

int batch_run(batch_engine& app, const long_options& options, std::FILE* out, std::FILE* err) {
  chip_type& chip = app.chip();
  std::string error = check_loaded_inputs(app, options);
  if (!error.empty()) {
    std::fprintf(err, "%s\n", error.c_str());
    return kExitBadInput;
  }
  if (!symbols_read(app.symbols, err)) return kExitBadInput;
  resolved_words words;
  if (!resolve_batch_words(app.symbols.table, options, words, error)) {
    std::fprintf(err, "%s\n", error.c_str());
    return kExitBadInput;
  }
  if (!dumps_in_range(chip, words.dumps, error) || !add_breakpoints(chip, words.breaks, error)) {
    std::fprintf(err, "%s\n", error.c_str());
    return kExitBadInput;
  }
  quiet_bell bell;
  if (options.log_select) chip.log_selection = *options.log_select;
  if (options.stop_at_nop) app.stop_at_nop = true;
  if (options.stop_at_stack_overflow) app.stop_at_stack_overflow = true;

  // The serial line and the waveforms only when asked for: without them the
  // loop below has no watcher to call and tests a flag that stays false.
  std::unique_ptr<batch_serial> serial;
  if (batch_serial::wanted(options)) {
    serial = std::make_unique<batch_serial>(chip, out, err);
    if (!serial->start(options, error)) {
      std::fprintf(err, "%s\n", error.c_str());
      return kExitBadInput;
    }
  }

  interrupt_guard guard;
  app.messages.clear();
  app.run_state = running;
  app.interrupt_flag = &interrupted;
  run_targets& t = app.targets;
  t = run_targets::till(words.until_pc, options.until_clock);
  t.lines = options.line_steps.value_or(0);
  t.lines_over = !options.line_steps_into;
  t.steps_per_line = options.steps ? 0 : kStepsPerLineStep;
  if (t.lines != 0) app.begin_line_step(t.lines_over);
  // Serial bytes sent to standard output come between the trace lines.
  std::unique_ptr<trace_writer> tracer;
  if (options.trace)
    tracer = std::make_unique<trace_writer>(out, app.symbols.table, options.serial_out && *options.serial_out == "-");
  std::optional<trace_watch> trace;
  if (tracer) trace.emplace(trace_watch{*tracer, chip});
  // The watchers asked for, in their order: the serial line before the
  // waveform writer, so the waveform shows the RXD level the line has just
  // set; the --until-serial test; the trace line last.
  const std::tuple<serial_line*, vcd_writer*, batch_serial*, trace_watch*> watchers{
      serial ? serial->line() : nullptr, serial ? serial->vcd() : nullptr,
      serial && options.until_serial ? serial.get() : nullptr, trace ? &*trace : nullptr};
  const run_result result = run_watch::with_present(
      [&](auto&... present) { return app.run_slice(options.steps.value_or(UINT64_MAX), present...); }, watchers);
  const char* const reason = stop_reason(result.end, app);
  app.interrupt_flag = nullptr;
  app.run_state = stopped;
  if (tracer) tracer->flush();

  std::fprintf(out, "stop: %s\n", reason);
  for (const std::string& m : app.messages) std::fprintf(out, "%s\n", m.c_str());
  std::fprintf(out, "PC=%04X SC=%08lX\n", chip.pc, static_cast<unsigned long>(chip.software_clock));
  for (const dump_request& d : words.dumps) write_dump(out, chip, d);

  bool failed = report_after_run(app, err);
  if (serial && !serial->finish(error)) {
    std::fprintf(err, "%s\n", error.c_str());
    failed = true;
  }
  if (!output_written(out, err)) failed = true;
  if (options.save_env && !app.save_environment(options.save_env->c_str())) {
    std::fprintf(err, "korvan: cannot write environment file '%s'\n", options.save_env->c_str());
    failed = true;
  }
  return failed ? kExitWriteFailed : 0;
}

int disasm_run(debugger_engine& app, const long_options& options, std::FILE* out, std::FILE* err) {
  chip_type& chip = app.chip();
  const std::string error = check_loaded_inputs(app, options);
  if (!error.empty()) {
    std::fprintf(err, "%s\n", error.c_str());
    return kExitBadInput;
  }
  if (!symbols_read(app.symbols, err)) return kExitBadInput;
  char line[kDisassemblyLineSize];
  // One instruction per line; the listing ends at the range's end or at the
  // top of code memory, never wrapping round.
  for (uint32_t a = options.disasm_from; a <= options.disasm_to;) {
    const uint8_t length = proc20051::disassemble(line, chip.code.data, static_cast<uint16_t>(a));
    name_code(out, app.symbols.table, chip, static_cast<uint16_t>(a), line);
    std::fprintf(out, "%s\n", line);
    a += length;
  }
  return output_written(out, err) ? 0 : kExitWriteFailed;
}

int korvan_main(int argc, const char* const* argv, const startup_services& services,
                const std::function<int(const long_options&)>& interactive, std::FILE* out, std::FILE* err) {
  long_options options;
  std::string error;
  if (!parse_long_options(argc, argv, options, error)) {
    std::fprintf(err, "%s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    print_usage(out);
    return output_written(out, err) ? 0 : kExitWriteFailed;
  }
  if (options.version) {
    std::fprintf(out, "%s\n", kVersionText);
    return output_written(out, err) ? 0 : kExitWriteFailed;
  }
  if (options.list_options) {
    print_option_list(out);
    return output_written(out, err) ? 0 : kExitWriteFailed;
  }
  if (!options.batch && !options.disasm) {
    // The run options belong to the batch mode.
    if (const option_descriptor* d = option_outside_mode(options, mode_interactive)) {
      std::fprintf(err, "korvan: option '--%s' works only with --batch (see korvan --help)\n", d->name);
      return 2;
    }
    return interactive(options);
  }

  held_pipes pipes;  // to the end of the run
  error = check_batch_inputs(options, out, &pipes);
  if (error.empty() && options.batch && !options.disasm && !has_program(options))
    error = "korvan: --batch needs a program: -hFILE or an environment file -eFILE";
  if (!error.empty()) {
    std::fprintf(err, "%s\n", error.c_str());
    return 2;
  }
  batch_engine* engine = nullptr;
  std::unique_ptr<indirect_alias_hint> hint;
  return run_program(
      options, services,
      [&](session& s) {
        hint = std::make_unique<indirect_alias_hint>(
            s.chip(), [err](const std::string& text) { std::fprintf(err, "%s\n", text.c_str()); });
        auto app = std::make_unique<batch_engine>(s.chip(), err);
        // Symbols only when asked for, so that runs without them stay as they were.
        app->symbols.extra_files = options.symbol_files;
        app->symbols.reload("");
        engine = app.get();
        return app;
      },
      [&](debugger_engine& app) {
        return options.disasm ? disasm_run(app, options, out, err) : batch_run(*engine, options, out, err);
      });
}
