// The serial line and the waveforms in batch runs of the korvan binary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "../serial/vcd_reader.h"
#include "run_korvan.h"

namespace {

const std::string kEcho = std::string(KORVAN_SOURCE_DIR) + "/examples/echo.hex";
const std::string kBanner = "echo: type a line, Enter sends it back\n";

std::string temp_path(const std::string& suffix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return "/tmp/korvan_" + std::to_string(getpid()) + "_" + info->name() + suffix;
}

// The echo example's input arrives once the banner is out (SBUF reads the
// last byte received, and the port cannot send the value SBUF holds).
TEST(SerialBatch, TheEchoExampleAnswersALineOnSerialOut) {
  const std::string in = temp_path(".in");
  const std::string out = temp_path(".out");
  write_file(in, "hello\r");
  const korvan_result r = run_korvan({"--batch", "-h" + kEcho, "--serial-in=" + in, "--serial-in-at=40000",
                                      "--serial-out=" + out, "--until-serial=hello\n", "--steps=5000000"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(out), kBanner + "hello\n");
  EXPECT_EQ(lines_of(r.out).at(0), "stop: serial");
  EXPECT_EQ(r.err, "");

  // The same on standard output, before the report.
  const korvan_result s = run_korvan({"--batch", "-h" + kEcho, "--serial-in=" + in, "--serial-in-at=40000",
                                      "--serial-out=-", "--until-serial=PASS", "--steps=3000000"});
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_EQ(s.out.rfind(kBanner + "hello\nstop: steps\n", 0), 0u) << s.out;
  std::remove(in.c_str());
  std::remove(out.c_str());
}

// A regular file takes the bytes in blocks, a pipe one by one: both get the
// same bytes, also when --until-serial ends the run, and a signal that ends
// the program leaves what was sent in the file.
TEST(SerialBatch, ARegularFileInBlocksGetsWhatThePipeGetsByteByByte) {
  const std::string hex = program_path("stream.hex");
  const std::string out = temp_path(".out");
  const korvan_result piped =
      run_korvan({"--batch", "-h" + hex, "--serial-clock=overflow", "--serial-out=-", "--steps=3000000"});
  const korvan_result filed =
      run_korvan({"--batch", "-h" + hex, "--serial-clock=overflow", "--serial-out=" + out, "--steps=3000000"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  ASSERT_EQ(filed.status, 0) << filed.err;
  const std::string sent = read_file(out);
  EXPECT_GT(sent.size(), 200u);
  EXPECT_EQ(piped.out, sent + filed.out);

  const korvan_result until = run_korvan({"--batch", "-h" + hex, "--serial-clock=overflow", "--serial-out=" + out,
                                          "--until-serial=xyz{|}~\x7F !\"#", "--steps=30000000"});
  ASSERT_EQ(until.status, 0) << until.err;
  EXPECT_EQ(lines_of(until.out).at(0), "stop: serial");
  EXPECT_EQ(read_file(out), sent.substr(0, 96 + 4)) << "the bytes up to the text's end";

  // SIGTERM half way through a long run, before a block is full.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string serial_out = "--serial-out=" + out;
    execl(KORVAN_EXE, KORVAN_EXE, "--batch", ("-h" + hex).c_str(), "--serial-clock=overflow", serial_out.c_str(),
          "--steps=2000000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  const std::string at_signal = read_file(out);
  EXPECT_FALSE(at_signal.empty()) << "the bytes sent before the signal";
  for (std::size_t i = 0; i < at_signal.size(); ++i)
    ASSERT_EQ(static_cast<unsigned char>(at_signal[i]), 0x20 + i % 96) << "byte " << i;
  std::remove(out.c_str());
}

TEST(SerialBatch, UntilSerialStopsWhenTheTextHasBeenSent) {
  const std::string in = temp_path(".in");
  write_file(in, "all PASS\r");
  const korvan_result r = run_korvan({"--batch", "-h" + kEcho, "--serial-in=" + in, "--serial-in-at=40000",
                                      "--until-serial=PASS", "--steps=50000000"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "stop: serial");
  std::remove(in.c_str());
}

// Timer 1 as baud generator with TF1 never cleared: silent, with one
// notice naming the option, under the flag-edge clock; "Hello" under
// --serial-clock=overflow.
TEST(SerialBatch, TheBaudGeneratorIdiomSendsOnlyUnderTheOverflowClock) {
  const std::string hex = program_path("hello_tf1.hex");
  const korvan_result stalled = run_korvan({"--batch", "-h" + hex, "--serial-out=-", "--steps=400000"});
  EXPECT_EQ(stalled.status, 0);
  EXPECT_EQ(stalled.out.rfind("stop: steps\n", 0), 0u) << stalled.out;
  const auto notes = lines_of(stalled.err);
  ASSERT_EQ(notes.size(), 1u) << stalled.err;
  EXPECT_EQ(notes[0].rfind("korvan: notice: ", 0), 0u);
  EXPECT_NE(notes[0].find("--serial-clock=overflow"), std::string::npos);

  const korvan_result sent =
      run_korvan({"--batch", "-h" + hex, "--serial-out=-", "--serial-clock=overflow", "--steps=400000"});
  EXPECT_EQ(sent.status, 0);
  EXPECT_EQ(sent.out.rfind("Hellostop: steps\n", 0), 0u) << sent.out;
  EXPECT_EQ(sent.err, "");
}

TEST(SerialBatch, TheVcdOfAShortRunShowsTheFirstByteOnTxd) {
  const std::string vcd = temp_path(".vcd");
  const korvan_result r = run_korvan({"--batch", "-h" + program_path("hello_tf1.hex"), "--serial-clock=overflow",
                                      "--vcd=" + vcd, "--crystal=24000000", "--until-serial=H"});
  ASSERT_EQ(r.status, 0) << r.err;
  vcd_file f;
  std::string error;
  ASSERT_TRUE(read_vcd(vcd, f, error)) << error;
  EXPECT_EQ(f.timescale, "100 ns");
  const auto& txd = f.signals.at("TXD");
  ASSERT_GE(txd.size(), 2u);
  EXPECT_EQ(txd[1].value, 0u);
  // 'H' = 0x48, least significant bit first, then the stop bit: the level
  // at the middle of each bit. The timer overflows every 3 cycles, 16
  // overflows a bit, 5 units of 100 ns a cycle.
  const uint64_t bit = 3 * 16 * 5;
  unsigned byte = 0;
  for (unsigned k = 0; k < 8; ++k)
    byte |= static_cast<unsigned>(f.at("TXD", txd[1].time + bit * (k + 1) + bit / 2)) << k;
  EXPECT_EQ(byte, 0x48u);
  EXPECT_EQ(f.at("TXD", txd[1].time + bit * 9 + bit / 2), 1u);
  EXPECT_EQ(f.signals.at("TI").back().value, 1u);
  std::remove(vcd.c_str());
}

struct bad_serial_case {
  const char* what;
  std::vector<std::string> args;
  const char* message_part;
  friend void PrintTo(const bad_serial_case& c, std::ostream* os) { *os << c.what; }
};

class SerialBatchRefuses : public ::testing::TestWithParam<bad_serial_case> {};

// Unopenable files stop the run before it starts; bad values are refused.
TEST_P(SerialBatchRefuses, WithOneLineAndStatusTwo) {
  std::vector<std::string> args = {"--batch", "-h" + kEcho, "--steps=10"};
  for (const std::string& a : GetParam().args) args.push_back(a);
  const korvan_result r = run_korvan(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const auto lines = lines_of(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find(GetParam().message_part), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, SerialBatchRefuses,
    ::testing::Values(
        bad_serial_case{"SerialOutInMissingDir", {"--serial-out=/nonexistent-dir/out"}, "cannot write serial output"},
        bad_serial_case{"SerialOutIsADirectory", {"--serial-out=/tmp"}, "cannot write serial output"},
        bad_serial_case{"SerialInMissing", {"--serial-in=/nonexistent-dir/in"}, "cannot read serial input file"},
        bad_serial_case{"SerialInIsADirectory", {"--serial-in=/tmp"}, "serial input"},
        bad_serial_case{"VcdInMissingDir", {"--vcd=/nonexistent-dir/x.vcd"}, "cannot write waveform"},
        bad_serial_case{"SerialInAtNotHex", {"--serial-in-at=12G"}, "bad value"},
        bad_serial_case{"SerialClockUnknown", {"--serial-clock=fast"}, "bad value"},
        bad_serial_case{"CrystalZero", {"--crystal=0"}, "bad value"},
        bad_serial_case{"UntilSerialEmpty", {"--until-serial="}, "bad value"}));

// A write that fails during the run is reported, with the status of a
// failed write; a waveform header that cannot be written stops the run
// before it starts.
TEST(SerialBatch, AFullDeviceForSerialOutOrVcdFailsTheRun) {
  const korvan_result r = run_korvan({"--batch", "-h" + program_path("hello_tf1.hex"), "--serial-clock=overflow",
                                      "--serial-out=/dev/full", "--steps=100000"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("cannot write serial output file '/dev/full'"), std::string::npos) << r.err;

  const korvan_result v = run_korvan({"--batch", "-h" + kEcho, "--vcd=/dev/full", "--steps=10"});
  EXPECT_EQ(v.status, 2);
  EXPECT_NE(v.err.find("cannot write waveform file '/dev/full'"), std::string::npos) << v.err;
}

// A serial input past 16 MiB is refused, from a file before the run and
// from a pipe (which has no size to look at) as it is read: an endless
// pipe cannot fill the memory.
TEST(SerialBatch, ASerialInputPastItsCapIsRefusedFromAFileAndFromAPipe) {
  constexpr long kCap = 16L * 1024 * 1024;
  const std::string big = temp_path(".big");
  {
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kCap + 1), 0);  // sparse: no 16 MiB written
    ::close(fd);
  }
  const korvan_result r = run_korvan({"--batch", "-h" + kEcho, "--serial-in=" + big, "--steps=10"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read serial input file '" + big + "': larger than 16384 KiB"), std::string::npos)
      << r.err;
  ::unlink(big.c_str());

  const std::string fifo = temp_path(".fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // korvan stops reading before the writer is done
  std::thread writer([&] {
    int fd = -1;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fd < 0 && std::chrono::steady_clock::now() < give_up) {
      fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO until korvan opens it
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd < 0) return;
    fcntl(fd, F_SETFL, 0);
    const std::vector<char> chunk(64 * 1024, 'x');
    for (long sent = 0; sent <= kCap;) {
      const ssize_t n = ::write(fd, chunk.data(), chunk.size());
      if (n <= 0) break;
      sent += n;
    }
    ::close(fd);
  });
  const korvan_result p = run_korvan({"--batch", "-h" + kEcho, "--serial-in=" + fifo, "--steps=10"});
  writer.join();
  ::unlink(fifo.c_str());
  EXPECT_EQ(p.status, 2);
  EXPECT_NE(p.err.find("larger than 16384 KiB"), std::string::npos) << p.err;
  EXPECT_EQ(p.out, "");
}

}  // namespace
