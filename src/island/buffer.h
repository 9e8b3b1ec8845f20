// The two byte buffers of the island file: the loaded file with its search-based reading
// primitives, and the output buffer with its appending primitives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace isd {

// The whole loaded file. Positions are 0-based byte indexes; -1 (and any other negative
// position) means "absent". Bytes at or beyond IISize never match a search and read as 0,
// so a reader can never see memory outside the file.
class InputBuffer {
 public:
  std::vector<uint8_t> ABuf;  // at least IISize + 1 bytes once a file is loaded
  int32_t IISize = 0;         // bytes of the loaded file
  int32_t IBufPtr = 0;        // section cursor: where the last section's closing tag begins

  // Replaces the content with the given file bytes (ABuf gets one spare byte).
  void assign(std::vector<uint8_t> bytes);

  // Position just after the first occurrence of S that starts at J with IStart <= J < MaxAdr;
  // -1 when there is none. Only the first byte must lie before MaxAdr.
  int32_t BufMoveTo(int32_t MaxAdr, int32_t IStart, std::string_view S) const;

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

 private:
  template <typename T>
  T readLE(int32_t IPos) const;
};

// The generated file. OutBuf's length follows the growth rule of EnlargeBuffer (room of more
// than 100 bytes, else 5000 more); its capacity grows geometrically underneath, so writing
// a large island stays linear.
class OutputBuffer {
 public:
  std::vector<uint8_t> OutBuf;
  int32_t BufWritePos = 0;

  // Starts a new file: position 0, at least 20000 bytes.
  void reset();
  void EnlargeBuffer();

  void AddString(std::string_view S, bool CRLF);
  void AddAsInt(int32_t I);
  void AddAsInt64(int64_t I);
  void AddInt(int32_t I);
  void AddLong(int64_t I);
  void AddSmall(int16_t I);
  void AddWord(uint16_t W);
  void AddSingle(float S);
  void AddByte(uint8_t B);
  void AddChar(char C);
  void AddChar(char Ch, int XTimes);
  void AddBytes(const uint8_t* data, size_t n);
  // "\r\n"
  void AddCRLF() { AddChar('\r', 1), AddChar('\n', 1); }

  // The bytes written so far.
  std::string_view written() const {
    return {reinterpret_cast<const char*>(OutBuf.data()), static_cast<size_t>(BufWritePos)};
  }

 private:
  void ensureRoom(size_t n);
};

}  // namespace isd
