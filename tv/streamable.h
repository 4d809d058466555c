// Object streams: every view class has a stream name, a build function that
// makes an empty object for the reader to fill, and read/write of its fields.
// The byte layout is ours: little-endian integers, length-prefixed strings,
// objects as a tag, then the registered name and the fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace tv {

class opstream;
class ipstream;
class TView;

// Constructor tag for build functions: make the object without its parts;
// read() fills it.
struct TStreamableInit {};
inline constexpr TStreamableInit streamableInit{};

class TStreamable {
 public:
  virtual ~TStreamable() = default;
  virtual const char* streamableName() const = 0;
  virtual void write(opstream& os) const = 0;
  virtual void read(ipstream& is) = 0;
};

using TStreamableBuilder = TStreamable* (*)();

// The registry name -> build function. Registering a name twice keeps the
// later build function.
class TStreamableTypes {
 public:
  static void registerType(std::string_view name, TStreamableBuilder build);
  static TStreamableBuilder lookup(std::string_view name);
  static void registerFramework();  // the framework's own view classes
};

class opstream {
 public:
  virtual ~opstream() = default;
  virtual void writeBytes(const void* data, size_t count) = 0;

  void writeByte(uint8_t v) { writeBytes(&v, 1); }
  void writeWord(uint16_t v);
  void writeLong(uint32_t v);
  void writeInt(int32_t v) { writeLong(uint32_t(v)); }
  void writeString(std::string_view s);
  // A null object, a reference to one written before, or the name and fields.
  void writeObject(const TStreamable* obj);

  bool good() const { return good_; }
  void setError() { good_ = false; }

 private:
  std::unordered_map<const TStreamable*, uint32_t> written_;
  bool good_ = true;
};

class ipstream {
 public:
  virtual ~ipstream();
  // Returns the number of bytes read; fewer than count marks an error.
  virtual size_t readBytes(void* data, size_t count) = 0;
  // An upper bound of the bytes left (SIZE_MAX when unknown): no length
  // read from the stream makes a buffer larger than what can still come.
  virtual size_t remaining() const { return SIZE_MAX; }

  uint8_t readByte();
  uint16_t readWord();
  uint32_t readLong();
  int32_t readInt() { return int32_t(readLong()); }
  // An int that must lie in [lo, hi]; outside, the stream is damaged.
  int32_t readInt(int32_t lo, int32_t hi);
  // A count of items that take at least minBytesEach bytes each: more than
  // maxCount, or more than the rest of the stream can hold, is an error
  // (and answers 0), so no loop or buffer is sized by a damaged field.
  uint32_t readCount(uint32_t maxCount, size_t minBytesEach = 1);
  std::string readString(size_t maxLength = 4096);

  // The next object: nullptr for a null object, else a new object the
  // caller owns, or (a reference) one this stream read before and has
  // finished reading, which the caller does not own. A reference to an
  // object still being read (the reader itself or one of its owners) is an
  // error. An object whose reading fails is deleted: on any error the
  // answer is nullptr and good() is false.
  TStreamable* readObject();
  // As readObject, but a reference is an error: the answer, when not null,
  // is always a new object the caller owns (a group's views, every object
  // a loader takes over).
  TStreamable* readOwnedObject();

  bool good() const { return good_; }
  void setError() { good_ = false; }

  // Links between views of one group are stored as positions in the group
  // and resolved once the group has read all its views. The view at the
  // position must be a T and not the linking view itself; -1 is no link.
  template <class T>
  void addPeerFixup(T** slot, int index, const TView* from) {
    *slot = nullptr;
    fixups_.push_back({slot, index, from, &assignPeer<T>});
  }
  size_t fixupMark() const { return fixups_.size(); }
  void resolveFixups(size_t mark, const std::vector<TView*>& views);

 private:
  using PeerAssign = bool (*)(void* slot, TView* view);
  template <class T>
  static bool assignPeer(void* slot, TView* view);
  struct Fixup {
    void* slot;
    int index;
    const TView* from;
    PeerAssign assign;
  };
  struct Entry {
    TStreamable* obj;
    bool finished;
  };
  TStreamable* readObject(bool allowReference);
  std::vector<Entry> read_;
  std::vector<Fixup> fixups_;
  int depth_ = 0;
  bool good_ = true;
};

// Streams over memory, for tests and for building files in one go.
class TMemoryOutStream final : public opstream {
 public:
  void writeBytes(const void* data, size_t count) override;
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

class TMemoryInStream final : public ipstream {
 public:
  explicit TMemoryInStream(std::string data) : data_(std::move(data)) {}
  size_t readBytes(void* data, size_t count) override;
  size_t remaining() const override { return data_.size() - pos_; }

 private:
  std::string data_;
  size_t pos_ = 0;
};

}  // namespace tv
