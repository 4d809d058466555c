#include "batch/batch_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "batch/batch_serial.h"
#include "engine/debugger_engine.h"
#include "engine/file_check.h"
#include "arcnet/simulatie_netwerk_manager.h"
#include "core/environment_line.h"
#include "events/text_fields.h"

namespace {

struct named_file {
  const char* what;  // "HEX file", ...
  std::string name;
  std::string source;  // the environment file that names it; empty for the command line
};

// A name as one line of a message: its line ends written out.
std::string shown(const std::string& name) {
  std::string s;
  for (char c : name) s += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  return s;
}

std::string describe(const named_file& f) {
  std::string s = std::string(f.what) + " '" + shown(f.name) + "'";
  if (!f.source.empty()) s += " (named in environment file '" + shown(f.source) + "')";
  return s;
}

long cap_of(const char* what) {
  if (std::strcmp(what, "HEX file") == 0) return kHexFileCap;
  if (std::strcmp(what, "environment file") == 0) return kEnvironmentFileCap;
  if (std::strcmp(what, "serial input file") == 0) return kSerialInputCap;
  return 0;  // event files may be long
}

// As the batch mode takes the input `what`: pipes too, and every regular
// input read through once before the run; an event file, which may be
// long, only as far as its first block: its reader tells a failure further
// on itself, during the run, which then ends with status 3.
std::string unreadable(const std::string& name, const char* what) {
  constexpr long kEventFileReadCheck = 64 * 1024;
  const long cap = cap_of(what);
  return input_file_problem(
      name.c_str(),
      {.special = true, .size_cap = cap, .read_through = true, .read_limit = cap > 0 ? 0 : kEventFileReadCheck});
}

std::string unappendable(const std::string& name) { return output_file_problem(name.c_str(), {.special = true}); }

// The names an environment file gives, read as the loaders read it; the
// reason in `damage` when the loaders would refuse it. A file that cannot be
// read at all is reported with the other inputs.
std::vector<std::string> environment_names(const std::string& file_name, std::string& damage) {
  std::string text;
  std::string error;
  if (!read_environment_file(file_name.c_str(), text, error)) return {};
  const std::optional<environment_text> parsed = parse_environment(text, damage);
  return parsed ? parsed->names : std::vector<std::string>{};
}

bool is_pipe(const std::string& name) {
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

held_pipes::~held_pipes() {
  for (int fd : fds_) close(fd);
}

bool held_pipes::hold(const std::string& name) {
  // Waits for the reader, as any writer of a pipe does.
  int fd;
  do fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  fds_.push_back(fd);
  return true;
}

std::string check_batch_inputs(const long_options& options, std::FILE* out, held_pipes* pipes) {
  const int out_fd = out != nullptr ? fileno(out) : -1;
  if (out_fd >= 0) {
    const int flags = fcntl(out_fd, F_GETFL);
    if (flags == -1) return std::string("korvan: cannot write standard output: ") + std::strerror(errno);
    if ((flags & O_ACCMODE) == O_RDONLY) return "korvan: cannot write standard output: opened for reading only";
  }

  std::vector<named_file> inputs;
  std::vector<named_file> outputs;
  for (const classic_option& o : options.classic) {
    if (o.letter == 0) {
      return "korvan: unexpected argument '" + o.text + "' (a file name follows its option letter: -h" + o.text + ")";
    }
    const char* what = nullptr;
    switch (o.letter) {
      case 'h': what = "HEX file"; break;
      case 'e': what = "environment file"; break;
      case 'i': what = "input event file"; break;
      case 'o': what = "log file"; break;
      default: continue;
    }
    const std::string& name = o.text;
    if (name.size() > kNameFieldSize - 1)
      return std::string("korvan: ") + what + " name longer than " + std::to_string(kNameFieldSize - 1) +
             " characters: '" + shown(name) + "'";
    if (o.letter == 'o') {
      if (!name.empty()) outputs.push_back({what, name, {}});
      continue;
    }
    inputs.push_back({what, name, {}});
    if (o.letter == 'e') {
      // The loader goes on to load its HEX file and open its event files.
      if (!unreadable(name, "environment file").empty()) continue;  // reported below
      // A pipe can be read once, and that reading is the loader's: the
      // names it gives are checked once loaded (check_loaded_inputs).
      if (is_pipe(name)) continue;
      std::string damage;
      const std::vector<std::string> names = environment_names(name, damage);
      if (!damage.empty()) return "korvan: cannot read " + describe({"environment file", name, {}}) + ": " + damage;
      static const char* const kWhat[3] = {"HEX file", "input event file", "log file"};
      for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k].empty()) continue;  // an empty name means none
        (k < 2 ? inputs : outputs).push_back({kWhat[k], names[k], name});
      }
    }
  }
  if (options.arcnet_input) inputs.push_back({"ARCNET input event file", *options.arcnet_input, {}});
  if (options.arcnet_output) outputs.push_back({"ARCNET output file", *options.arcnet_output, {}});
  if (options.save_env) outputs.push_back({"environment file", *options.save_env, {}});
  if (options.serial_in) inputs.push_back({"serial input file", *options.serial_in, {}});
  if (options.serial_out && *options.serial_out != "-")
    outputs.push_back({"serial output file", *options.serial_out, {}});
  if (options.vcd) outputs.push_back({"waveform file", *options.vcd, {}});

  for (const named_file& f : inputs) {
    const std::string why = unreadable(f.name, f.what);
    if (!why.empty()) return "korvan: cannot read " + describe(f) + ": " + why;
  }
  for (const named_file& f : outputs) {
    const std::string why = unappendable(f.name);
    if (!why.empty()) return "korvan: cannot write " + describe(f) + ": " + why;
  }
  for (const named_file& f : outputs) {
    if (pipes != nullptr && is_pipe(f.name) && !pipes->hold(f.name))
      return "korvan: cannot write " + describe(f) + ": " + std::strerror(errno);
  }
  return {};
}

std::string check_loaded_inputs(debugger_engine& app, const long_options& options) {
  // An environment file from a pipe is read only by the loader.
  if (!app.environment_error.empty()) return "korvan: cannot read environment file: " + app.environment_error;
  if (app.chip().hex_too_large)
    return std::string("korvan: cannot read HEX file '") + app.hex_name + "': larger than " + size_text(kHexFileCap);
  // The names in force are the ones --save-env writes, one to a line.
  if (options.save_env) {
    const named_file saved[] = {
        {"HEX file", app.hex_name, {}}, {"input event file", app.input_name, {}}, {"log file", app.log_name, {}}};
    for (const named_file& f : saved) {
      if (f.name.find_first_of("\r\n") != std::string::npos)
        return "korvan: cannot write environment file '" + *options.save_env + "': the " + describe(f) +
               " has a line end in it";
    }
  }
  // The names in force, an environment file from a pipe's among them (an
  // empty name means none).
  const named_file inputs[] = {{"HEX file", app.hex_name, {}}, {"input event file", app.input_name, {}}};
  for (const named_file& f : inputs) {
    if (f.name.empty()) continue;
    const std::string why = unreadable(f.name, f.what);
    if (!why.empty()) return "korvan: cannot read " + describe(f) + ": " + why;
  }
  const named_file log{"log file", app.log_name, {}};
  if (!log.name.empty()) {
    const std::string why = unappendable(log.name);
    if (!why.empty()) return "korvan: cannot write " + describe(log) + ": " + why;
  }
  return {};
}

namespace {

void warn_bad_line(const event& manager, const char* what, std::FILE* err) {
  if (manager.bad_line_number == 0) return;
  std::fprintf(err, "korvan: warning: %s '%s', line %lu: bad event line, no later event is delivered: %s\n", what,
               manager.input_event_file, static_cast<unsigned long>(manager.bad_line_number), manager.bad_line);
}

// A read that failed during the run, after the check before it had read the
// file's start: the input ended early, so the run is not the one asked for.
bool report_read_error(const event& manager, const char* what, std::FILE* err) {
  if (manager.read_error == 0) return false;
  std::fprintf(err, "korvan: cannot read %s '%s': %s\n", what, manager.input_event_file,
               std::strerror(manager.read_error));
  return true;
}

bool report_write_error(const event& manager, const char* what, std::FILE* err) {
  if (manager.write_error == 0) return false;
  std::fprintf(err, "korvan: cannot write %s '%s': %s\n", what, manager.output_event_file,
               std::strerror(manager.write_error));
  return true;
}

}  // namespace

bool output_written(std::FILE* out, std::FILE* err) {
  // Not cleared first: the failed write may have come before the flush,
  // while the text was put out, and its errno is the reason.
  if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
  std::fprintf(err, "korvan: cannot write standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return false;
}

bool report_after_run(debugger_engine& app, std::FILE* err) {
  const event& events = app.chip().event_manager;
  warn_bad_line(events, "input event file", err);
  bool failed = report_read_error(events, "input event file", err);
  failed = report_write_error(events, "log file", err) || failed;
  if (const simulatie_netwerk_manager* network = app.chip().network) {
    warn_bad_line(network->arcnet_events, "ARCNET input event file", err);
    failed = report_read_error(network->arcnet_events, "ARCNET input event file", err) || failed;
    failed = report_write_error(network->arcnet_events, "ARCNET output file", err) || failed;
  }
  return failed;
}
