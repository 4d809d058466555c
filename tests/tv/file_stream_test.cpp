// Object streams over files: a window through a file and back, and the
// paths and devices where writing or reading fails.
#include "tv/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/tv/stream_sample.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::sampleWindow;
using test::streamBytes;

class FileStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    TStreamableTypes::registerFramework();
    dir = fs::temp_directory_path() /
          ("korvan_tvfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(FileStreams, AWindowWrittenToAFileIsReadBackEqual) {
  const auto w = sampleWindow();
  const std::string file = path("desk.dst");
  std::ofstream(file) << "an older, longer file that the stream replaces entirely";
  {
    ofpstream out(file);
    ASSERT_TRUE(out.isOpen());
    out.writeObject(w.get());
    out.writeObject(nullptr);
    out.close();
    EXPECT_TRUE(out.good());
    EXPECT_FALSE(out.isOpen());
  }
  EXPECT_EQ(fs::file_size(file), streamBytes(w.get()).size() + 1);

  ifpstream in(file);
  ASSERT_TRUE(in.isOpen());
  std::unique_ptr<TStreamable> back(in.readObject());
  EXPECT_EQ(in.readObject(), nullptr);
  ASSERT_TRUE(in.good());
  auto* bw = dynamic_cast<TWindow*>(back.get());
  ASSERT_NE(bw, nullptr);
  // Written again, it gives the same bytes: every field came back.
  EXPECT_EQ(streamBytes(bw), streamBytes(w.get()));
  ASSERT_NE(bw->frame, nullptr);
  EXPECT_EQ(bw->frame->owner, bw);
  // Past the end, reading fails.
  in.readByte();
  EXPECT_FALSE(in.good());
}

TEST_F(FileStreams, AWriteTheSystemRefusesIsAnError) {
  // A full disk: the buffered bytes fail at the latest when closing.
  {
    ofpstream out("/dev/full");
    ASSERT_TRUE(out.isOpen());
    const auto w = sampleWindow();
    out.writeObject(w.get());
    out.close();
    EXPECT_FALSE(out.good());
  }
  {
    ofpstream out("/dev/full");
    out.writeByte(1);
    out.flush();
    EXPECT_FALSE(out.good());
  }
  // More than any buffer holds fails while writing.
  {
    ofpstream out("/dev/full");
    const std::string big(1 << 20, 'x');
    out.writeBytes(big.data(), big.size());
    EXPECT_FALSE(out.good());
  }
  // Paths that cannot be files, even for root.
  std::ofstream(path("plain")) << "x";
  for (const std::string& p : {dir.string(), path("plain") + "/under", path("gone") + "/x"}) {
    ofpstream out(p);
    EXPECT_FALSE(out.isOpen()) << p;
    out.writeByte(7);
    out.close();
    EXPECT_FALSE(out.good()) << p;
  }
}

TEST_F(FileStreams, AMissingDirectoryOrShortFileIsAnError) {
  std::ofstream(path("plain")) << "x";
  for (const std::string& p : {path("none"), dir.string(), path("plain") + "/under"}) {
    ifpstream in(p);
    EXPECT_FALSE(in.isOpen()) << p;
    EXPECT_FALSE(in.good()) << p;
    EXPECT_EQ(in.readObject(), nullptr) << p;
  }
  // A cut file: the error shows while reading.
  const auto w = sampleWindow();
  const std::string bytes = streamBytes(w.get());
  std::ofstream(path("cut"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  ifpstream in(path("cut"));
  ASSERT_TRUE(in.isOpen());
  EXPECT_TRUE(in.good());
  std::unique_ptr<TStreamable> back(in.readObject());
  EXPECT_FALSE(in.good());
  // A length field larger than the file is refused before any buffer.
  {
    TMemoryOutStream out;
    out.writeLong(4000);
    out.writeBytes("abc", 3);
    std::ofstream(path("long"), std::ios::binary) << out.data();
    ifpstream lin(path("long"));
    EXPECT_EQ(lin.readString(), "");
    EXPECT_FALSE(lin.good());
  }
}

}  // namespace
}  // namespace tv
