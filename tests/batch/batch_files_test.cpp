// The batch mode is strict about its files: an input it cannot read or an
// output it cannot append to stops it before the run (status 2), a write
// that fails during the run ends it with status 3, and a bad event line is
// reported while the run goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_korvan.h"

namespace {

// Runs the korvan program as a separate process and checks its exit status, its standard output
// and what it reports on standard error. A test lays out its files in a scratch directory, passes
// their paths as options and reads back what was written. Where a plain file is not enough, device
// files, shell redirections and FIFOs take its place. A FIFO needs a partner at its other end, so
// fed_fifo and one_shot_reader start theirs before korvan runs and clean it up when they go out of
// scope.
const std::string kCounter = std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";

using scratch = test_support::scratch_dir;

// An environment file with three names and free point records.
std::string environment(const std::string& hex, const std::string& input, const std::string& log) {
  std::string s = hex + "\n" + input + "\n" + log + "\n";
  for (int i = 0; i < 48; ++i) s += "0000 00\n";
  return s + "00";
}

// Runs korvan through the shell, for redirections run_korvan cannot make.
// Returns the exit status; standard error goes to `err_file`.
int run_in_shell(const std::string& args, const std::string& redirect, const std::string& err_file) {
  // The program and err_file are quoted here; args and redirect go in as they are, so the shell
  // can act on them and callers quote their own paths.
  const std::string command = std::string("'") + KORVAN_EXE + "' " + args + " " + redirect + " 2>'" + err_file + "'";
  const int status = std::system(command.c_str());
  // A run ended by a signal has no exit status; -1 matches none of the statuses the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct refused_case {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* what;
  // The arguments and the name the message must hold; "@" stands for the
  // scratch directory's path.
  std::vector<std::string> args;
  // Mostly given with its quotes, so that a longer path that merely contains the name does not
  // match.
  std::string named;
  std::string reason;
};

// Relies on s.path("") ending in a separator: "@gone.hex" then gives the same text as
// s.path("gone.hex"). An argument cannot hold a literal "@".
std::string expand(const std::string& text, const scratch& s) {
  std::string out;
  for (char c : text) out += c == '@' ? s.path("") : std::string(1, c);
  return out;
}

class BatchRefusesFile : public ::testing::TestWithParam<refused_case> {};

TEST_P(BatchRefusesFile, BeforeTheRunWithStatusTwo) {
  // All the files are made for each case, including those it does not use, so a case is no more
  // than a row in the table.
  scratch s;
  s.write("counter.env", environment(kCounter, "", ""));
  // This file and the next two can themselves be read; the refusal has to come from a name inside
  // them.
  s.write("missing_hex.env", environment(s.path("gone.hex"), "", ""));
  s.write("missing_input.env", environment(kCounter, s.path("gone.inp"), ""));
  s.write("bad_log.env", environment(kCounter, "", s.path("no/such/dir.out")));
  std::filesystem::create_directories(s.path("adir"));
  // The link exists but its target does not, nor does the target's directory.
  ASSERT_EQ(symlink(s.path("no/such/target").c_str(), s.path("dangling").c_str()), 0);
  // A valid program under a name with a line end: loading it works, and just saving that name in
  // an environment file is refused.
  std::filesystem::copy_file(kCounter, s.path("nl\nname.hex"));
  std::vector<std::string> args;
  for (const std::string& a : GetParam().args) args.push_back(expand(a, s));
  const korvan_result r = run_korvan(args);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "") << "nothing may run";
  const auto lines = lines_of(r.err);
  // Stops the test here, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find(expand(GetParam().named, s)), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(expand(GetParam().reason, s)), std::string::npos) << lines[0];
}

// The table is filled before any scratch directory exists, hence the "@" in its paths. Rows with
// two refused inputs rely on the one-line check above: a report on missing2.map would be a second
// line. That row has no fixed reason to look for, so it gives the name twice.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BatchRefusesFile,
    ::testing::Values(
        refused_case{"HexIsADirectory", {"--batch", "-h@adir", "--steps=1"}, "'@adir'", "is a directory"},
        refused_case{"HexMissing", {"--batch", "-h@gone.hex", "--steps=1"}, "'@gone.hex'", "No such file"},
        refused_case{"HexIsADevice", {"--batch", "-h/dev/zero", "--steps=1"}, "'/dev/zero'", "not a regular file"},
        refused_case{"InputMissing", {"--batch", "-h" + kCounter, "-i@gone.inp"}, "'@gone.inp'", "No such file"},
        refused_case{"EnvironmentIsADirectory", {"--batch", "-e@adir"}, "'@adir'", "is a directory"},
        refused_case{"EnvironmentNamesAMissingHex",
                     {"--batch", "-e@missing_hex.env"},
                     "'@gone.hex'",
                     "named in environment file '@missing_hex.env'"},
        refused_case{
            "EnvironmentNamesAMissingInput", {"--batch", "-e@missing_input.env"}, "'@gone.inp'", "No such file"},
        refused_case{
            "EnvironmentLogCannotBeOpened", {"--batch", "-e@bad_log.env"}, "'@no/such/dir.out'", "No such file"},
        refused_case{"ArcnetInputIsADirectory",
                     {"--batch", "-h" + kCounter, "--arcnet-input=@adir"},
                     "'@adir'",
                     "is a directory"},
        refused_case{"StrayPositional", {"--batch", "counter.hex"}, "'counter.hex'", "-hcounter.hex"},
        refused_case{"LogIsADirectory", {"--batch", "-h" + kCounter, "-o@adir"}, "'@adir'", "is a directory"},
        refused_case{"ArcnetOutputIsADirectory",
                     {"--batch", "-h" + kCounter, "--arcnet-output=@adir"},
                     "'@adir'",
                     "is a directory"},
        refused_case{"SaveEnvInAMissingDirectory",
                     {"--batch", "-h" + kCounter, "--save-env=@no/such.env"},
                     "'@no/such.env'",
                     "No such file"},
        // One check for every output: a link to nothing is refused by each.
        refused_case{"LogIsADanglingLink",
                     {"--batch", "-h" + kCounter, "-o@dangling"},
                     "'@dangling'",
                     "symbolic link to a missing file"},
        refused_case{"ArcnetOutputIsADanglingLink",
                     {"--batch", "-h" + kCounter, "--arcnet-output=@dangling"},
                     "'@dangling'",
                     "symbolic link to a missing file"},
        refused_case{"SaveEnvIsADanglingLink",
                     {"--batch", "-h" + kCounter, "--save-env=@dangling"},
                     "'@dangling'",
                     "symbolic link to a missing file"},
        refused_case{"SerialOutIsADanglingLink",
                     {"--batch", "-h" + kCounter, "--serial-out=@dangling"},
                     "'@dangling'",
                     "symbolic link to a missing file"},
        refused_case{"VcdIsADanglingLink",
                     {"--batch", "-h" + kCounter, "--vcd=@dangling"},
                     "'@dangling'",
                     "symbolic link to a missing file"},
        // Opened, then failing on the way: not read.
        refused_case{
            "HexReadFails", {"--batch", "-h/proc/self/mem", "--steps=5"}, "'/proc/self/mem'", "Input/output error"},
        refused_case{"InputReadFails",
                     {"--batch", "-h" + kCounter, "-i/proc/self/mem", "--steps=5"},
                     "'/proc/self/mem'",
                     "Input/output error"},
        // A name the saved file cannot hold on one line.
        refused_case{"SavedNameWithALineEnd",
                     {"--batch", "-h@nl\nname.hex", "--steps=5", "--save-env=@saved.env"},
                     "'@saved.env'",
                     "line end"},
        // Several refused inputs: the first is the one line.
        refused_case{"TwoMissingSymbolFiles",
                     {"--batch", "-h" + kCounter, "--symbols=@missing1.cdb", "--symbols=@missing2.map"},
                     "missing1.cdb",
                     "missing1.cdb"}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST(BatchFiles, AnEnvironmentWithEmptyNamesNeedsNoFiles) {
  scratch s;
  const std::string env = s.write("empty.env", environment("", "", ""));
  // The environment names no program, so -h supplies it, and the empty input and log names must
  // not be taken for files to open.
  const korvan_result r = run_korvan({"--batch", "-e" + env, "-h" + kCounter, "--steps=3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(BatchFiles, ALogWriteThatFailsEndsWithStatusThreeAndNoBell) {
  // /dev/full can be opened but refuses each write for lack of space, so the check before the run
  // passes and the failure falls within the run.
  const korvan_result r =
      run_korvan({"--batch", "-h" + program_path("timer0.hex"), "-o/dev/full", "--log-select=02", "--until-clock=400"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out.find('\a'), std::string::npos) << "the bell must not reach the results";
  // rfind with position 0 matches only at the start of the text: the results are still printed
  // although the log failed.
  EXPECT_EQ(r.out.rfind("stop: clock\n", 0), 0u) << r.out;
  const auto lines = lines_of(r.err);
  // One line, however many log writes fail.
  ASSERT_EQ(lines.size(), 1u) << "reported once: " << r.err;
  EXPECT_NE(lines[0].find("log file '/dev/full'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("No space left"), std::string::npos) << lines[0];
}

TEST(BatchFiles, SaveEnvOnAFullDeviceEndsWithStatusThree) {
  // The device opens, so this is not one of the refusals with status 2; the failure shows when the
  // file is written.
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--steps=2", "--save-env=/dev/full"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("'/dev/full'"), std::string::npos) << r.err;
}

TEST(BatchFiles, StandardOutputThatCannotBeWritten) {
  scratch s;
  const std::string err = s.path("err.txt");
  // Closed: refused before the run.
  EXPECT_EQ(run_in_shell("--batch -h'" + kCounter + "' --steps=2", ">&-", err), 2);
  // err.txt is written anew by each run_in_shell call, so this reads the message of the last run
  // alone.
  EXPECT_NE(read_file(err).find("cannot write standard output"), std::string::npos) << read_file(err);
  // Full: the results are lost, and the status says so.
  EXPECT_EQ(run_in_shell("--batch -h'" + kCounter + "' --steps=2", ">/dev/full", err), 3);
  EXPECT_NE(read_file(err).find("cannot write standard output: No space left"), std::string::npos) << read_file(err);
  // Listing a program instead of running it reports lost output with the same status.
  EXPECT_EQ(run_in_shell("--disasm -h'" + kCounter + "'", ">/dev/full", err), 3);
}

TEST(BatchFiles, ArcnetOutputTracesTheDeliveredEventsInTheInputFormat) {
  scratch s;
  const std::string in = s.write("net.arc",
                                 "; two events for node 1, then a repeat of the second\n"
                                 "1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00\n"
                                 "1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B\n"
                                 "2\n");
  // Not created here: the run makes the file itself.
  const std::string trace = s.path("trace.arc");
  korvan_result r = run_korvan({"--batch", "-h" + program_path("timer0.hex"), "--arcnet-input=" + in,
                                "--arcnet-output=" + trace, "--until-clock=40", "--dump=nodes"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string traced = read_file(trace);
  // The comment leaves no trace, and the "2" line comes out as the full event it repeats, so three
  // deliveries give three lines.
  EXPECT_EQ(traced,
            "1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00\n"
            "1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B\n"
            "1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B\n");
  // Fed back, the trace drives the nodes the same way.
  const std::string nodes = r.out;
  // r is used again, which is why the first run's output was copied to nodes before this.
  r = run_korvan(
      {"--batch", "-h" + program_path("timer0.hex"), "--arcnet-input=" + trace, "--until-clock=40", "--dump=nodes"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, nodes);
}

TEST(BatchFiles, ABadStimulusLineIsReportedAndTheRunGoesOn) {
  scratch s;
  // The second line is the bad one. The third is well formed and writes AA to the same address, so
  // it would show if reading went on.
  const std::string in = s.write("bad.inp", "1,00000004,70,55\n3,00000008,70,9,1\n1,0000000C,70,AA\n");
  const korvan_result r =
      run_korvan({"--batch", "-h" + kCounter, "-i" + in, "--until-clock=20", "--dump=iram:0070-0070"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto out = lines_of(r.out);
  // The dump row comes third, after the two lines that tell why and where the run stopped.
  ASSERT_EQ(out.size(), 3u) << r.out;
  // Nine characters are the address, three spaces and the first byte; the rest of the row is left
  // out of the comparison.
  EXPECT_EQ(out[2].substr(0, 9), "0070   55") << "the first event applied, none after the bad line";
  const auto err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  // Lines are counted from 1, and the report also quotes the text of the line.
  EXPECT_NE(err[0].find("'" + in + "', line 2"), std::string::npos) << err[0];
  EXPECT_NE(err[0].find("3,00000008,70,9,1"), std::string::npos) << err[0];
}

TEST(BatchFiles, ABadArcnetLineIsReportedToo) {
  scratch s;
  const std::string in = s.write("bad.arc", "; a comment\n1,00000010,01,00\n");
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--arcnet-input=" + in, "--steps=5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("'" + in + "', line 2"), std::string::npos) << r.err;
}

TEST(BatchFiles, AnEndlessEventLineEndsTheInputNotTheProgram) {
  // A FIFO fed from /dev/zero is a pipe the batch mode accepts; the line
  // cap stops the reader.
  scratch s;
  const std::string fifo = s.path("zero.inp");
  // The FIFO must exist before the fork; otherwise the shell's redirection could create a plain
  // file of that name and fill it without end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t feeder = fork();
  if (feeder == 0) {
    // exec puts cat in the place of the shell, so feeder is the pid of cat itself and the kill
    // below reaches it. Opening the FIFO for writing waits until korvan opens it for reading.
    execl("/bin/sh", "sh", "-c", ("exec cat /dev/zero > '" + fifo + "' 2>/dev/null").c_str(), nullptr);
    // Reached only if execl fails. _exit leaves the child without running the exit handlers or
    // flushing the buffers it copied from the test program.
    _exit(127);
  }
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "-i" + fifo, "--steps=3"});
  // Ends cat even if it is still waiting for a reader; waitpid then collects it so that no zombie
  // is left.
  kill(feeder, SIGTERM);
  waitpid(feeder, nullptr, 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
}

// A FIFO that `file` is written into once, by a process of its own.
class fed_fifo {
 public:
  // Returns without waiting for cat, which stays blocked until the FIFO is opened for reading. If
  // mkfifo fails, nothing is started and made() stays false.
  fed_fifo(const std::string& fifo, const std::string& file) {
    if (mkfifo(fifo.c_str(), 0600) != 0) return;
    feeder_ = fork();
    if (feeder_ == 0) {
      execl("/bin/sh", "sh", "-c", ("exec cat '" + file + "' > '" + fifo + "'").c_str(), nullptr);
      _exit(127);
    }
  }
  ~fed_fifo() {
    // kill with 0 or -1 would signal a whole group of processes rather than one child.
    if (feeder_ <= 0) return;
    // If cat has already finished, it has not been waited for yet, so the pid still belongs to it
    // and the signal does nothing.
    kill(feeder_, SIGTERM);
    waitpid(feeder_, nullptr, 0);
  }
  // To be asserted before the run: without a feeder, korvan would wait on the FIFO or find no
  // file.
  bool made() const { return feeder_ > 0; }

 private:
  pid_t feeder_ = -1;
};

TEST(BatchFiles, AnEnvironmentFromAPipeIsLoadedAndItsNamesChecked) {
  // The pipe is read once, by the loader: the program it names is loaded.
  scratch s;
  const std::string env = s.write("counter.env", environment(kCounter, "", ""));
  // The dump shows the first eight bytes of code, so equal output means the same program was
  // loaded, not just that the run ended well.
  const std::vector<std::string> run = {"--batch", "--steps=3", "--dump=code:0000-0007"};
  std::vector<std::string> from_file = run;
  from_file.push_back("-e" + env);
  const korvan_result expected = run_korvan(from_file);
  ASSERT_EQ(expected.status, 0) << expected.err;
  {
    // The inner block ends this feeder before the second pipe is set up.
    const std::string fifo = s.path("counter.fifo");
    fed_fifo feed(fifo, env);
    ASSERT_TRUE(feed.made());
    std::vector<std::string> from_pipe = run;
    from_pipe.push_back("-e" + fifo);
    const korvan_result r = run_korvan(from_pipe);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
  }
  // Its names are checked once it is loaded, before the run.
  const std::string missing = s.write("missing.env", environment(s.path("no.hex"), "", ""));
  const std::string fifo = s.path("missing.fifo");
  fed_fifo feed(fifo, missing);
  // The feeder hands over a readable environment, so the refusal can come only from the program
  // name in it.
  ASSERT_TRUE(feed.made());
  const korvan_result r = run_korvan({"--batch", "--steps=3", "-e" + fifo});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read HEX file '" + s.path("no.hex") + "'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A damaged environment file is refused before the run, from a file and
// from a pipe alike: one line, exit 2, nothing run.
TEST(BatchFiles, ADamagedEnvironmentFileIsRefused) {
  scratch s;
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // Ten takes in the nine characters written and the literal's closing zero.
  const std::string damaged = s.write("damaged.env", std::string("a.hex\n\0\0\n", 10));
  korvan_result r = run_korvan({"--batch", "--steps=3", "-e" + damaged});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read environment file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("control bytes"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string fifo = s.path("damaged.fifo");
  // The same bytes through a pipe, which cannot be rewound for a second look.
  fed_fifo feed(fifo, damaged);
  ASSERT_TRUE(feed.made());
  r = run_korvan({"--batch", "--steps=3", "-e" + fifo});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("control bytes"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A pipe with a reader that reads it once, to its end, as `cat fifo` does.
class one_shot_reader {
 public:
  explicit one_shot_reader(const std::string& fifo) {
    if (mkfifo(fifo.c_str(), 0600) != 0) return;
    // Opening the FIFO waits for a writer, so it is done in a thread while the test goes on to
    // start korvan. fifo is captured by value because the thread can outlive the constructor's
    // argument.
    reader_ = std::thread([this, fifo] {
      std::ifstream in(fifo, std::ios::binary);
      std::ostringstream all;
      // Reads until the last writer has closed. If korvan opened and closed the pipe once before
      // the real output, the reader would stop there and the text would come up short.
      all << in.rdbuf();
      text_ = all.str();
    });
  }
  // A std::thread destroyed while still joinable ends the program. The join waits until something
  // has opened the pipe for writing and closed it again.
  ~one_shot_reader() {
    if (reader_.joinable()) reader_.join();
  }
  // The thread holds this object's address, so the object must stay where it is.
  one_shot_reader(const one_shot_reader&) = delete;
  one_shot_reader& operator=(const one_shot_reader&) = delete;
  // What came through; waits for the end.
  const std::string& text() {
    // Joining first makes text_ complete and free of a race with the thread that fills it. A later
    // call finds nothing to join and returns the same text.
    if (reader_.joinable()) reader_.join();
    return text_;
  }

 private:
  std::thread reader_;
  std::string text_;
};

TEST(BatchFiles, AnOutputPipeWithAOneShotReaderGetsTheWholeOutput) {
  scratch s;
  const std::string net = s.write("net.arc",
                                  "1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00\n"
                                  "1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B\n");
  struct output_case {
    const char* what;
    std::string option;  // the name follows
    std::vector<std::string> run;
  };
  const std::string timer0 = "-h" + program_path("timer0.hex");
  // One row for each kind of output, with a run that produces some of it.
  const output_case cases[] = {
      {"log", "-o", {"--batch", timer0, "--log-select=02", "--until-clock=400"}},
      {"arcnet", "--arcnet-output=", {"--batch", timer0, "--arcnet-input=" + net, "--until-clock=40"}},
      {"serial", "--serial-out=", {"--batch", "-h" + program_path("serial.hex"), "--until-serial=A"}},
      {"vcd", "--vcd=", {"--batch", "-h" + program_path("serial.hex"), "--steps=40"}},
      {"env", "--save-env=", {"--batch", "-h" + kCounter, "--steps=3"}},
  };
  for (const output_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> to_file = c.run;
    to_file.push_back(c.option + s.path(std::string(c.what) + ".file"));
    // The run into a plain file sets what the pipe must deliver.
    const korvan_result expected = run_korvan(to_file);
    ASSERT_EQ(expected.status, 0) << expected.err;
    const std::string written = read_file(s.path(std::string(c.what) + ".file"));
    // With nothing written, an empty pipe would pass as equal.
    ASSERT_FALSE(written.empty());

    const std::string fifo = s.path(std::string(c.what) + ".fifo");
    // Must be there before run_korvan, because korvan's open for writing needs a reader at the
    // other end.
    one_shot_reader reader(fifo);
    std::vector<std::string> to_pipe = c.run;
    to_pipe.push_back(c.option + fifo);
    const korvan_result r = run_korvan(to_pipe);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
    if (std::string(c.what) == "vcd") {
      // The waveform file's header carries the time it was made.
      EXPECT_EQ(lines_of(reader.text()).size(), lines_of(written).size());
    } else {
      EXPECT_EQ(reader.text(), written);
    }
  }
}

TEST(BatchFiles, HelpAndVersionThatCannotBeWrittenEndWithStatusThree) {
  scratch s;
  const std::string err = s.path("err.txt");
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(run_in_shell(option, ">/dev/full", err), 3);
    EXPECT_NE(read_file(err).find("cannot write standard output: No space left"), std::string::npos) << read_file(err);
    // The same option with output that can be written ends with 0, so the 3 above comes from the
    // failed write.
    EXPECT_EQ(run_in_shell(option, ">/dev/null", err), 0);
    EXPECT_EQ(read_file(err), "");
  }
}

}  // namespace
