/*
 * Builds island files for tests as raw byte strings and hands them to the loader. Bytes appends
 * text and little-endian fields to one std::string, and blob frames a payload as "CDATA[", a
 * 4-byte length, the payload and "]". The header helper writes the size, clime and difficulty
 * elements and a UsedChunks bit grid; the old variant adds m_ZSize and closes the grid with "</>".
 * The load helpers put the bytes into the island's input buffer or run OpenIsland, and the demo
 * island is read from the samples folder beside the support data directory.
 */
#include "support/island_bytes.h"

#include <fstream>
#include <sstream>

#include "island/load.h"

namespace isdtest {

Bytes& Bytes::s(std::string_view text) {
  data_.append(text.data(), text.size());
  return *this;
}

Bytes& Bytes::u8(uint8_t v) {
  data_.push_back(static_cast<char>(v));
  return *this;
}

Bytes& Bytes::append(const Bytes& other) {
  data_ += other.data_;
  return *this;
}

Bytes& Bytes::fill(uint8_t v, size_t n) {
  data_.append(n, static_cast<char>(v));
  return *this;
}

// The length field is the payload size cast to 32 bits: an 8-byte payload gives "CDATA[", 08 00 00
// 00, the 8 bytes and "]".
Bytes& Bytes::blob(const Bytes& payload) {
  return blobWithLength(static_cast<uint32_t>(payload.size()), payload);
}

// The length is written as given, so a test can declare more or fewer bytes than the payload
// really holds.
Bytes& Bytes::blobWithLength(uint32_t length, const Bytes& payload) {
  s("CDATA[");
  u32(length);
  append(payload);
  return s("]");
}

namespace {
Bytes header(int32_t width, int32_t height, int32_t clime, int32_t difficulty, bool old) {
  Bytes b;
  auto el = [&](const std::string& name, int32_t v) {
    b.s("<" + name + ">" + std::to_string(v) + "</" + name + ">").crlf();
  };
  el("Width", width);
  el("Height", height);
  el("Clime", clime);
  el("Difficulty", difficulty);
  b.s("<UsedChunks>");
  // The chunk counts use integer division: 32 tiles give 2, and a width below 16 gives 0.
  el("m_XSize", width / 16);
  el("m_YSize", height / 16);
  if (old) el("m_ZSize", 0);
  el("m_IntXSize", 1);
  Bytes grid;
  // One byte per 4 tiles of width, each 255 so every bit is set: 32 tiles give 8 bytes.
  grid.fill(255, static_cast<size_t>(width / 4));
  b.s("<m_BitGrid>").blob(grid);
  if (old) {
    b.s("</></UsedChunks>").crlf();
  } else {
    b.s("</m_BitGrid>").crlf().s("</UsedChunks>").crlf();
  }
  return b;
}
}  // namespace

Bytes standardHeader(int32_t width, int32_t height, int32_t clime, int32_t difficulty) {
  return header(width, height, clime, difficulty, false);
}

Bytes oldHeader(int32_t width, int32_t height, int32_t clime, int32_t difficulty) {
  return header(width, height, clime, difficulty, true);
}

void setBytes(isd::Island& isl, const Bytes& file) {
  isl.in.assign(file.bytes());
}

void loadBytes(isd::Island& isl, const Bytes& file) {
  isd::OpenIsland(isl, file.bytes());
}

void loadRepositoryReferenceLists(isd::Island& isl) {
  isl.refs.load({ISD_TEST_SUPPORT_DATA_DIR});
}

std::string demoIslandBytes() {
  // The file is opened in binary mode so its CRLF line ends and blob bytes reach the loader
  // unchanged.
  std::ifstream in(ISD_TEST_SUPPORT_DATA_DIR "/../samples/demo.isd", std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool loadDemoIsland(isd::Island& isl) {
  const std::string bytes = demoIslandBytes();
  // An unreadable or empty file stops here, before any support list or byte is loaded.
  if (bytes.empty()) return false;
  // The support lists are loaded first so the island bytes are read with them in place.
  loadRepositoryReferenceLists(isl);
  loadBytes(isl, Bytes(bytes));
  return true;
}

}  // namespace isdtest
