// The block reader of event files against the piece reader it replaced
// (getc through stdio): the same pieces, the same counts and the same end
// of file, over the reader corpora and over generated inputs; and a comment
// stream that never ends stops the input with a bad line.
#include "events/event_line_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "events/event.h"
#include "events/text_fields.h"
#include "tests/arcnet/test_support.h"

namespace {

// Reads `path` to its end both ways and compares every piece.
void expect_same_pieces(const std::string& path, const std::string& what) {
  std::FILE* by_getc = std::fopen(path.c_str(), "r");
  std::FILE* by_block = std::fopen(path.c_str(), "r");
  ASSERT_NE(by_getc, nullptr);
  ASSERT_NE(by_block, nullptr);
  event_line_reader reader;
  reader.attach(fileno(by_block));
  char old_piece[80];
  char new_piece[80];
  for (int piece = 0;; ++piece) {
    std::memset(old_piece, 0x55, sizeof old_piece);
    std::memset(new_piece, 0x55, sizeof new_piece);
    std::size_t old_taken = 0;
    const bool old_got = read_piece(old_piece, 80, by_getc, old_taken) != nullptr;
    const std::size_t new_taken = reader.next_piece(new_piece, 80);
    ASSERT_EQ(new_taken != 0, old_got) << what << ", piece " << piece;
    ASSERT_EQ(new_taken, old_taken) << what << ", piece " << piece;
    ASSERT_EQ(reader.at_end(), std::feof(by_getc) != 0) << what << ", piece " << piece;
    if (!old_got) break;
    ASSERT_EQ(std::memcmp(old_piece, new_piece, old_taken + 1), 0) << what << ", piece " << piece;
  }
  std::fclose(by_getc);
  std::fclose(by_block);
}

TEST(EventLineReader, GivesThePiecesOfThePieceReader) {
  scratch_dir dir;
  for (const char* corpus :
       {"/tests/events/corpus/events_event_reader_fuzz", "/tests/arcnet/corpus/arcnet_event20010_fuzz"})
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVAN_SOURCE_DIR) + corpus))
      expect_same_pieces(entry.path().string(), entry.path().filename().string());

  // Generated: event-like lines, long lines, line ends of both kinds, zero
  // bytes, no line feed at the end, and sizes around the block's.
  std::mt19937 engine(26);
  auto random = [&engine] { return static_cast<unsigned>(engine()); };
  const char alphabet[] = "0123456789ABCDEFx,;\r\n\n\n";
  const std::size_t sizes[] = {0,
                               1,
                               79,
                               80,
                               81,
                               4000,
                               event_line_reader::kBlockSize - 1,
                               event_line_reader::kBlockSize,
                               event_line_reader::kBlockSize + 1,
                               3 * event_line_reader::kBlockSize + 17};
  for (std::size_t size : sizes) {
    for (int round = 0; round < 3; ++round) {
      std::string text;
      while (text.size() < size) {
        const unsigned pick = random() % 100;
        if (pick < 2)
          text += '\0';
        else if (pick < 5)
          text += std::string(random() % 300, 'y');
        else if (pick < 40)
          text += "1,00000010,90,55\n";
        else
          text += alphabet[random() % (sizeof alphabet - 1)];
      }
      text.resize(size);
      if (round == 2 && !text.empty()) text.back() = '\n';
      expect_same_pieces(dir.write("gen.inp", text), "generated, " + std::to_string(size) + " bytes");
    }
  }
}

// `yes '; heartbeat' > ev.fifo`: the reader gives up after so many comment
// lines with the bad line it reports, and the writer sees a closed pipe.
TEST(EventLineReader, EndlessCommentStreamEndsAsABadLine) {
  scratch_dir dir;
  const std::string fifo = dir.path("ev.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string lines = [] {
      std::string s;
      for (int i = 0; i < 400; ++i) s += "; heartbeat\n";
      return s;
    }();
    while (!stop && ::write(fd, lines.data(), lines.size()) > 0) {
    }
    ::close(fd);
  });
  event ev;
  ev.set_input(fifo.c_str());
  stop = true;
  writer.join();
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
  EXPECT_EQ(ev.bad_line_number, event::kCommentRunCap + 1);
  EXPECT_STREQ(ev.bad_line, "; heartbeat");
}

}  // namespace
