// The two byte buffers of the island file: the loaded file with its search-based reading
// primitives, and the output buffer with its appending primitives.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace isd {

// The bytes of a loaded file followed by a zero byte. They never change once loaded, so copies
// share them: an island copied for reading part of the file on another thread reads the same
// bytes without copying them.
class FileBytes {
 public:
  FileBytes() = default;
  // Takes the bytes and adds the zero byte.
  explicit FileBytes(std::vector<uint8_t> bytes);
  // Room for a file of up to `capacity` bytes, to be read into writable() before the bytes are
  // shared: uninitialised (the file is about to fill it; the reader brings its pages in), in
  // huge pages when large. Holds the whole capacity until setLength says how much was read.
  static FileBytes forReading(size_t capacity);
  // The bytes of an open file of `size` bytes, mapped from the file instead of read into
  // memory: nothing is copied, and the pages a reader is done with can be given back
  // (letGoOf); read again, they come back from the file. Empty (data() null) when the system
  // cannot map it. The file must not be shortened while it is mapped: the system ends a program
  // that reads a page the file no longer has. For programs that read a file once (the tool).
  static FileBytes mapped(int fd, size_t size);
  // Gives back the memory of the whole pages of bytes [from, to) of a mapped file; the bytes
  // stay readable. Does nothing for bytes held in memory, which cannot come back.
  void letGoOf(size_t from, size_t to) const;
  uint8_t* writable() { return writable_; }
  // The file has `length` bytes (at most the capacity); the zero byte goes after them.
  void setLength(size_t length);

  // A copy shares the bytes, never the right to write them.
  FileBytes(const FileBytes& other)
      : owner_(other.owner_), data_(other.data_), size_(other.size_), mapped_(other.mapped_) {}
  FileBytes& operator=(const FileBytes& other) {
    if (this != &other) *this = FileBytes(other);
    return *this;
  }
  FileBytes(FileBytes&&) noexcept = default;
  FileBytes& operator=(FileBytes&&) noexcept = default;

  const uint8_t* data() const { return data_; }
  // The file's bytes and the zero byte.
  size_t size() const { return size_; }
  uint8_t operator[](size_t i) const { return data_[i]; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }

 private:
  std::shared_ptr<const uint8_t> owner_;  // keeps the storage of data_
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;          // data_ maps the file
  uint8_t* writable_ = nullptr;  // data_, while a file is read into it
  size_t capacity_ = 0;
};

// The whole loaded file. Positions are 0-based byte indexes; -1 (and any other negative
// position) means "absent". Bytes at or beyond IISize never match a search and read as 0,
// so a reader can never see memory outside the file.
class InputBuffer {
 public:
  FileBytes ABuf;       // at least IISize + 1 bytes once a file is loaded
  int32_t IISize = 0;   // bytes of the loaded file
  int32_t IBufPtr = 0;  // section cursor: where the last section's closing tag begins

  // Replaces the content with the given file bytes (ABuf gets one spare byte).
  void assign(std::vector<uint8_t> bytes);
  // Replaces the content with a file of `size` bytes that `bytes` holds.
  void assign(FileBytes bytes, int32_t size);

  // Position just after the first occurrence of S that starts at J with IStart <= J < MaxAdr;
  // -1 when there is none. Only the first byte must lie before MaxAdr.
  int32_t BufMoveTo(int32_t MaxAdr, int32_t IStart, std::string_view S) const;

  // BufMoveTo(IISize, 0, tag) of each tag into `found` (as many as tags), found in one pass
  // through the file instead of one whole-file search per tag.
  // Where the file is mapped, the pass lets go of the bytes it has gone past that lie before
  // `letGoBefore` (those no reader needs next).
  void firstInFileOfEach(std::span<const std::string_view> tags, std::span<int32_t> found,
                         int32_t letGoBefore = 0) const;

  // BufMoveTo(IISize, 0, tag), answered from a search done ahead of time when there was one.
  int32_t firstInFile(std::string_view tag) const;
  // Keeps the result of BufMoveTo(IISize, 0, tag), searched ahead of time (on another thread
  // while other sections were read), until the next file is assigned.
  void rememberFirstInFile(std::string_view tag, int32_t result);

  int64_t GetLongFromBuffer(int32_t IPos) const;
  float GetSingleFromBuffer(int32_t IPos) const;
  int16_t GetSmallFromBuffer(int32_t IPos) const;
  // The ISize (1..4) bytes at IPos as the low bytes of a 32-bit value.
  int32_t GetNumberFromBuffer(int32_t IPos, int32_t ISize) const;
  // Text from IPos up to the next "<"; empty when longer than IMax characters.
  std::string GetStringFromBuffer(int32_t IMax, int32_t IPos) const;
  // Integer after AStr: -1 when absent, after IMax, or not an integer; -2 when empty.
  int32_t GetStringNumFromBuffer(int32_t IMax, int32_t I, std::string_view AStr) const;
  // Text after AStr up to the next "<"; empty when AStr is absent.
  std::string GetStringInBuffer(int32_t IMax, int32_t I, std::string_view AStr) const;

  // Text from IPos up to the next "<" (or the end of the file), without limit.
  std::string textAt(int32_t IPos) const;
  uint8_t byteAt(int32_t IPos) const {
    return (IPos >= 0 && IPos < IISize) ? ABuf[static_cast<size_t>(IPos)] : 0;
  }
  // True when [pos, pos + len) lies inside the file.
  bool contains(int64_t pos, int64_t len) const {
    return pos >= 0 && len >= 0 && pos + len <= IISize;
  }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(ABuf.data()), static_cast<size_t>(IISize)};
  }
  // The reader is done with [from, to): where the file is mapped, its memory goes back to the
  // system until the bytes are read again.
  void letGoOf(int32_t from, int32_t to) const {
    if (from < to && from >= 0) ABuf.letGoOf(static_cast<size_t>(from), static_cast<size_t>(to));
  }

 private:
  template <typename T>
  T readLE(int32_t IPos) const;

  std::vector<std::pair<std::string, int32_t>> firstInFile_;
};

// An allocator whose elements start uninitialised (for bytes that are written before they
// are read), so lengthening a byte buffer does not first fill it with zeros.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Receives bytes in order, a piece at a time (a file being written, a string being built).
using ByteSink = std::function<void(std::string_view)>;

// The generated file. OutBuf's length follows the growth rule of EnlargeBuffer (room of more
// than 100 bytes, else 5000 more); its capacity is reserved up front where the size can be
// foreseen and grows geometrically underneath, so writing a large island stays linear. Bytes
// beyond BufWritePos are undefined.
class OutputBuffer {
 public:
  std::vector<uint8_t, UninitialisedAllocator<uint8_t>> OutBuf;
  int32_t BufWritePos = 0;

  // Starts a new file: position 0, at least 20000 bytes. `expectedSize` reserves room for a
  // file of about that size (the length still follows EnlargeBuffer's rule).
  void reset(size_t expectedSize = 0);
  void EnlargeBuffer();

  // Hands the file on in pieces instead of keeping it whole: once more than `piece` bytes
  // wait in OutBuf, they go to `sink` and OutBuf is filled from its start again. BufWritePos
  // still counts the whole file, while OutBuf (and written()) hold only the bytes not yet
  // handed on. finishStream() hands on the rest and goes back to keeping files whole.
  void streamTo(ByteSink sink, size_t piece = size_t{1} << 20);
  void finishStream();

  void AddString(std::string_view S, bool CRLF);
  void AddAsInt(int32_t I);
  void AddInt(int32_t I);
  void AddLong(int64_t I);
  void AddSmall(int16_t I);
  void AddSingle(float S);
  void AddByte(uint8_t B) { AddBytes(&B, 1); }
  void AddChar(char C) { AddBytes(reinterpret_cast<const uint8_t*>(&C), 1); }
  void AddChar(char Ch, int XTimes);
  void AddBytes(const uint8_t* data, size_t n) {
    // With more than 100 bytes of room left after the append, EnlargeBuffer would not grow.
    if (held() + n + 101 > OutBuf.size()) ensureRoom(n);
    if (n) std::memcpy(OutBuf.data() + held(), data, n);
    BufWritePos += static_cast<int32_t>(n);
  }

  // Appends bytes made elsewhere in one piece. While streaming they go straight to the sink
  // after the bytes held before them, without a copy into OutBuf.
  void AddPiece(std::string_view bytes);

  // The bytes written so far (while streaming: those not yet handed on).
  std::string_view written() const {
    return {reinterpret_cast<const char*>(OutBuf.data()), held()};
  }

 private:
  // Bytes in OutBuf: everything written, less what was handed on.
  size_t held() const { return static_cast<size_t>(BufWritePos - handedOn_); }
  void ensureRoom(size_t n);
  void lengthen();
  void handOn();

  int32_t handedOn_ = 0;
  ByteSink sink_;
  size_t piece_ = 0;
};

}  // namespace isd
