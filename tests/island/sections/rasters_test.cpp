#include <gtest/gtest.h>

#include "island/write.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

// The height map element as the writer lays it out.
Bytes heightMap(const std::vector<int16_t>& samples, bool old) {
  Bytes payload;
  for (int16_t h : samples) payload.i16(h);
  Bytes b("<m_HeightMap>");
  b.blob(payload);
  return old ? b.s("</>") : b.s("</m_HeightMap>").crlf();
}

struct Sizes {
  int32_t x, y, z, intX;
};

// The path-blocker element as the writer lays it out, with the given grid bytes and length.
Bytes pathBlocker(const Sizes& s, uint32_t declared, const Bytes& grid, bool old) {
  Bytes b("<m_PathBlockerLayer><BitGrid>");
  auto el = [&](const std::string& tag, int32_t v) {
    b.s("<" + tag + ">" + std::to_string(v) + "</" + tag + ">").crlf();
  };
  el("m_XSize", s.x);
  el("m_YSize", s.y);
  if (old) el("m_ZSize", s.z);
  el("m_IntXSize", s.intX);
  b.s("<m_BitGrid>").blobWithLength(declared, grid);
  if (old)
    b.s("</></BitGrid>").crlf();
  else
    b.s("</m_BitGrid>").crlf().s("</BitGrid>").crlf();
  return b.s("</m_PathBlockerLayer>").crlf();
}

void setSize(isd::Island& isl, int32_t width, int32_t height, bool old = false) {
  isl.TheIsland.IWidth = width;
  isl.TheIsland.IHeight = height;
  isl.TheIsland.BadFormat = old;
}

// Runs the readers of the exploration message, the height map and the path-blocker layer in
// the load's order on fresh rasters, with the cursor at 0.
void readRasters(isd::Island& isl, const Bytes& file) {
  isl.TheTiles = isd::TilesRecord{};
  readWith(isl, file, isd::GetSendExplorationMessage);
  isd::Getm_HeightMap(isl);
  isd::Getm_PathBlockerLayer(isl);
}

std::string writeRasters(isd::Island& isl) {
  isl.out.reset();
  isd::WriteHeightMap(isl);
  isd::WritePathBlocker(isl);
  return std::string(isl.out.written());
}

const std::string kHeightStatus = "100%|100%|80%|80%|scale t.b.d.";
const std::string kPathStatus = "100%|100%|100%|100%|<m_ZSize> not needed";
const std::string kResetStatus = "0%|0%|0%|0%|";

TEST(ExplorationMessage, ReadAlwaysSetsTheValue) {
  struct Case {
    const char* file;
    int32_t value;
  } cases[] = {
      {"<SendExplorationMessage>1</SendExplorationMessage>", 1},
      {"<SendExplorationMessage>-3</SendExplorationMessage>", -3},
      {"<SendExplorationMessage></SendExplorationMessage>", -1},
      {"<SendExplorationMessage>abc</SendExplorationMessage>", -1},
      {"<Other>1</Other>", -1},
  };
  for (const auto& c : cases) {
    isd::Island isl;
    isl.TheIsland.ExplMessage = 5;
    readWith(isl, Bytes(c.file), isd::GetSendExplorationMessage);
    EXPECT_EQ(isl.TheIsland.ExplMessage, c.value) << c.file;
    EXPECT_EQ(statusRow(isl, 15), "100%|100%|100%|100%|unknown structure (always 1 in files)");
  }
}

TEST(ExplorationMessage, WrittenAsDecimalText) {
  isd::Island isl;
  isl.TheIsland.ExplMessage = -1;
  EXPECT_EQ(writeWith(isl, isd::WriteExplMessage),
            "<SendExplorationMessage>-1</SendExplorationMessage>\r\n");
}

// A 192 by 192 height map fills rows and columns 0 to 191 by stored row; the extremes are those
// of the samples; the cursor moves on by the blob length from where it stood.
TEST(HeightMapReader, SquareRasterByStoredRow) {
  std::vector<int16_t> samples;
  for (int r = 0; r < 192; ++r)
    for (int c = 0; c < 192; ++c) samples.push_back(static_cast<int16_t>(r * 100 - c * 3 - 50));
  Bytes file("<Rivers></Rivers>");
  file.append(heightMap(samples, false));
  isd::Island isl;
  readWith(isl, file, isd::GetSendExplorationMessage);
  isl.in.IBufPtr = 8;
  isd::Getm_HeightMap(isl);
  EXPECT_EQ(isl.in.IBufPtr, 8 + 73728);
  EXPECT_EQ(isl.TheTiles.Heights[0][0], -50);
  EXPECT_EQ(isl.TheTiles.Heights[1][0], 50);
  EXPECT_EQ(isl.TheTiles.Heights[0][1], -53);
  EXPECT_EQ(isl.TheTiles.Heights[191][191], 191 * 100 - 191 * 3 - 50);
  EXPECT_EQ(isl.TheTiles.Heights[0][192], 0);
  EXPECT_EQ(isl.TheTiles.Heights[192][0], 0);
  EXPECT_EQ(isl.TheIsland.MinHeight, -191 * 3 - 50);
  EXPECT_EQ(isl.TheIsland.MaxHeight, 191 * 100 - 50);
  EXPECT_EQ(statusRow(isl, 16), kHeightStatus);
}

// A length of 100 gives a side of 7 (the square root of 50 is 7.07): 49 samples are read.
TEST(HeightMapReader, SideIsTheRoundedSquareRoot) {
  std::vector<int16_t> samples(50, 3);
  samples[1] = -4;
  samples[7] = 12;       // row 1, column 0
  samples[49] = -30000;  // the 50th sample is ignored
  isd::Island isl;
  readRasters(isl, heightMap(samples, false));
  EXPECT_EQ(isl.TheTiles.Heights[0][1], -4);
  EXPECT_EQ(isl.TheTiles.Heights[1][0], 12);
  EXPECT_EQ(isl.TheTiles.Heights[6][6], 3);
  EXPECT_EQ(isl.TheTiles.Heights[7][0], 0);
  EXPECT_EQ(isl.TheIsland.MinHeight, -4);
  EXPECT_EQ(isl.TheIsland.MaxHeight, 12);
}

// Without a height map after the cursor nothing is read: the extremes stay 1000 and -1000, the
// cursor stays, the status row is reported.
TEST(HeightMapReader, MissingOrBeforeTheCursor) {
  const Bytes map = heightMap({1, 2, 3, 4}, false);
  struct Case {
    Bytes file;
    int32_t cursor;
  } cases[] = {{Bytes("<Other></Other>"), 0}, {map, 5}};
  for (const auto& c : cases) {
    isd::Island isl;
    readWith(isl, c.file, isd::GetSendExplorationMessage);
    isl.in.IBufPtr = c.cursor;
    isd::Getm_HeightMap(isl);
    EXPECT_EQ(isl.TheIsland.MinHeight, 1000);
    EXPECT_EQ(isl.TheIsland.MaxHeight, -1000);
    EXPECT_EQ(isl.TheTiles.Heights[0][0], 0);
    EXPECT_EQ(isl.in.IBufPtr, c.cursor);
    EXPECT_EQ(statusRow(isl, 16), kHeightStatus);
  }
}

// A length field larger than the bytes in the file reads only the samples that are there; the
// cursor moves by no more than those bytes.
TEST(HeightMapReader, LengthBeyondTheFileReadsWhatIsThere) {
  for (uint32_t length : {73728u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Bytes file("<m_HeightMap>");
    file.s("CDATA[").u32(length).i16(7).i16(-8).i16(9);
    isd::Island isl;
    readRasters(isl, file);
    EXPECT_EQ(isl.TheTiles.Heights[0][0], 7) << length;
    EXPECT_EQ(isl.TheTiles.Heights[0][1], -8) << length;
    EXPECT_EQ(isl.TheTiles.Heights[0][2], 9) << length;
    EXPECT_EQ(isl.TheTiles.Heights[0][3], 0) << length;
    EXPECT_EQ(isl.TheIsland.MinHeight, -8) << length;
    EXPECT_EQ(isl.TheIsland.MaxHeight, 9) << length;
    EXPECT_EQ(isl.in.IBufPtr, 6) << length;
  }
}

// Grid bytes: per row layer A, then layer B; four cells a byte from the highest bits.
TEST(PathBlockerReader, CellsFromTheHighestBits) {
  for (bool old : {false, true}) {
    // Width 8, height 2: two bytes per layer and row.
    Bytes grid;
    for (uint8_t b : {0xE4, 0x1B, 0xFF, 0x00, 0x40, 0x01, 0x80, 0x02}) grid.u8(b);
    Bytes file = pathBlocker({16, 8, 0, 2}, 8, grid, old);
    isd::Island isl;
    setSize(isl, 8, 2, old);
    readRasters(isl, file);
    const auto& A = isl.TheTiles.PBlockA;
    const auto& B = isl.TheTiles.PBlockB;
    const uint8_t rowA0[8] = {3, 2, 1, 0, 0, 1, 2, 3};
    const uint8_t rowB0[8] = {3, 3, 3, 3, 0, 0, 0, 0};
    const uint8_t rowA1[8] = {1, 0, 0, 0, 0, 0, 0, 1};
    const uint8_t rowB1[8] = {2, 0, 0, 0, 0, 0, 0, 2};
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(A[x][0], rowA0[x]) << x;
      EXPECT_EQ(B[x][0], rowB0[x]) << x;
      EXPECT_EQ(A[x][1], rowA1[x]) << x;
      EXPECT_EQ(B[x][1], rowB1[x]) << x;
    }
    EXPECT_EQ(isl.TheIsland.IPM_XSize, 16);
    EXPECT_EQ(isl.TheIsland.IPM_YSize, 8);
    EXPECT_EQ(isl.TheIsland.IPM_ZSize, old ? 0 : -1);
    EXPECT_EQ(isl.TheIsland.IPM_IntXSize, 2);
    EXPECT_EQ(statusRow(isl, 17), kPathStatus);
    // The cursor stands after the closing tag (before its CR LF).
    EXPECT_EQ(isl.in.IBufPtr, static_cast<int32_t>(file.size()) - 2);
  }
}

// A width of 0 still consumes one byte per layer and row; its four cells are stored.
TEST(PathBlockerReader, WidthZeroTakesOneBytePerLayerAndRow) {
  Bytes grid;
  for (uint8_t b : {0xE4, 0x55, 0xAA, 0xFF}) grid.u8(b);
  isd::Island isl;
  setSize(isl, 0, 2);
  readRasters(isl, pathBlocker({1, 1, 0, 1}, 0, grid, false));
  EXPECT_EQ(isl.TheTiles.PBlockA[0][0], 3);
  EXPECT_EQ(isl.TheTiles.PBlockA[3][0], 0);
  EXPECT_EQ(isl.TheTiles.PBlockB[2][0], 1);
  EXPECT_EQ(isl.TheTiles.PBlockA[1][1], 2);
  EXPECT_EQ(isl.TheTiles.PBlockB[3][1], 3);
}

// A grid shorter than the header's dimensions, or an island larger than the rasters: only the
// bytes in the file and the cells the rasters hold are read.
TEST(PathBlockerReader, LargeIslandsAndShortGrids) {
  Bytes grid;
  grid.fill(0xFF, 100).u8(0xE4);
  isd::Island isl;
  setSize(isl, 400, 1000000);
  readRasters(isl, pathBlocker({1, 1, 0, 1}, 1, grid, false));
  // Row 0 of layer A is bytes 0..99: cells 0..255 come from bytes 0..63.
  EXPECT_EQ(isl.TheTiles.PBlockA[255][0], 3);
  // Row 0 of layer B starts at byte 100.
  EXPECT_EQ(isl.TheTiles.PBlockB[0][0], 3);
  EXPECT_EQ(isl.TheTiles.PBlockB[1][0], 2);
  EXPECT_EQ(statusRow(isl, 17), kPathStatus);
}

// A short or missing section is not read and not reported; the size values and the layers keep
// what they held. The section must follow the cursor.
TEST(PathBlockerReader, ShortMissingOrBeforeTheCursor) {
  const Bytes full = pathBlocker({1, 2, 3, 4}, 2, Bytes().u8(0xFF).u8(0xFF), false);
  struct Case {
    Bytes file;
    int32_t cursor;
  } cases[] = {
      // 39 bytes from the position after the opening tag to the end of the closing tag.
      {Bytes("<m_PathBlockerLayer>").fill(' ', 18).s("</m_PathBlockerLayer>"), 0},
      {Bytes("<Other></Other>"), 0},
      {Bytes(" ").fill(' ', 40).s("</m_PathBlockerLayer>"), 0},  // no opening tag
      {full, 1},
  };
  for (const auto& c : cases) {
    isd::Island isl;
    isl.ClearStringGrids();
    setSize(isl, 4, 1);
    isl.TheIsland.IPM_XSize = 77;
    isl.TheIsland.IPM_ZSize = 78;
    isdtest::setBytes(isl, c.file);
    isl.in.IBufPtr = c.cursor;
    isd::Getm_PathBlockerLayer(isl);
    EXPECT_EQ(isl.TheIsland.IPM_XSize, 77) << c.file.str();
    EXPECT_EQ(isl.TheIsland.IPM_ZSize, 78);
    EXPECT_EQ(isl.TheTiles.PBlockA[0][0], 0);
    EXPECT_EQ(statusRow(isl, 17), kResetStatus);
  }
  // One byte more is a section.
  isd::Island isl;
  isl.ClearStringGrids();
  isdtest::setBytes(isl, Bytes("<m_PathBlockerLayer>").fill(' ', 19).s("</m_PathBlockerLayer>"));
  isd::Getm_PathBlockerLayer(isl);
  EXPECT_EQ(isl.TheIsland.IPM_XSize, -1);
  EXPECT_EQ(statusRow(isl, 17), kPathStatus);
}

TEST(RasterWriters, HeightMapInBothFormats) {
  isd::Island isl;
  setSize(isl, 3, 2);
  isl.TheTiles.Heights[0][0] = 1;
  isl.TheTiles.Heights[0][2] = -2;
  isl.TheTiles.Heights[1][1] = 300;
  isl.TheTiles.Heights[2][0] = 99;  // beyond the header's height: not written
  EXPECT_EQ(writeWith(isl, isd::WriteHeightMap), heightMap({1, 0, -2, 0, 300, 0}, false).str());
  isl.TheIsland.BadFormat = true;
  EXPECT_EQ(writeWith(isl, isd::WriteHeightMap), heightMap({1, 0, -2, 0, 300, 0}, true).str());
}

// Width 192: 48 bytes per layer and row, declared length 192 × height / 2. A width that is no
// multiple of 4 takes a whole byte for the last group, and the declared length counts it.
TEST(RasterWriters, PathBlockerBytesAndDeclaredLength) {
  for (bool old : {false, true}) {
    isd::Island isl;
    setSize(isl, 6, 3, old);
    isl.TheIsland.IPM_XSize = 1;
    isl.TheIsland.IPM_YSize = 2;
    isl.TheIsland.IPM_ZSize = -1;
    isl.TheIsland.IPM_IntXSize = 4;
    isl.TheTiles.PBlockA[0][0] = 3;
    isl.TheTiles.PBlockA[3][0] = 1;
    isl.TheTiles.PBlockA[5][2] = 2;
    isl.TheTiles.PBlockB[4][1] = 3;
    isl.TheTiles.PBlockB[8][1] = 3;  // beyond the width's last byte: not written
    Bytes grid;
    for (uint8_t b : {0xC1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x20, 0x00, 0x00})
      grid.u8(b);
    EXPECT_EQ(writeWith(isl, isd::WritePathBlocker),
              pathBlocker({1, 2, -1, 4}, 12, grid, old).str());
  }
  isd::Island isl;
  setSize(isl, 192, 2);
  const std::string written = writeWith(isl, isd::WritePathBlocker);
  const std::string head = "<m_BitGrid>CDATA[";
  const size_t at = written.find(head) + head.size();
  EXPECT_EQ(written.substr(at, 4), Bytes().u32(192).str());
  EXPECT_EQ(written.find("]</m_BitGrid>"), at + 4 + 4 * 48);
}

// An island wider or higher than the rasters is written with zeros beyond them, so the
// length fields match the bytes.
TEST(RasterWriters, CellsBeyondTheRastersAreZero) {
  isd::Island isl;
  setSize(isl, 300, 258);
  for (auto& row : isl.TheTiles.Heights) row.fill(5);
  for (auto& column : isl.TheTiles.PBlockA) column.fill(3);
  const std::string height = writeWith(isl, isd::WriteHeightMap);
  ASSERT_EQ(height.size(), 19u + 4 + 300 * 258 * 2 + 17);
  EXPECT_EQ(height.substr(19, 4), Bytes().u32(300 * 258 * 2).str());
  auto sample = [&](int r, int c) { return height.substr(23 + 2 * (r * 300 + c), 2); };
  EXPECT_EQ(sample(0, 255), Bytes().i16(5).str());
  EXPECT_EQ(sample(0, 256), Bytes().i16(0).str());
  EXPECT_EQ(sample(256, 0), Bytes().i16(0).str());

  const std::string path = writeWith(isl, isd::WritePathBlocker);
  const std::string head = "<m_BitGrid>CDATA[";
  const size_t at = path.find(head) + head.size();
  EXPECT_EQ(path.substr(at, 4), Bytes().u32(300 * 258 / 2).str());
  EXPECT_EQ(path.find("]</m_BitGrid>"), at + 4 + 258 * 2 * 75);
  EXPECT_EQ(static_cast<uint8_t>(path[at + 4 + 63]), 0xFF);  // cells 252..255 of layer A
  EXPECT_EQ(static_cast<uint8_t>(path[at + 4 + 64]), 0x00);  // cells 256..259
}

TEST(RasterWriters, SizesBeyondA32BitLengthAreRefused) {
  isd::Island isl;
  setSize(isl, 50000, 50000);
  EXPECT_THROW(writeWith(isl, isd::WriteHeightMap), isd::WriteError);
}

// The height map and the path-blocker layer laid out as the writer lays them out come back
// byte for byte in both formats.
TEST(RasterRoundTrip, ByteForByte) {
  for (bool old : {false, true}) {
    std::vector<int16_t> samples;
    for (int k = 0; k < 64; ++k) samples.push_back(static_cast<int16_t>(k * 1000 - 31000));
    Bytes grid;
    for (int k = 0; k < 8 * 2 * 2; ++k) grid.u8(static_cast<uint8_t>(k * 37 + 5));
    Bytes rasters = heightMap(samples, old);
    rasters.append(pathBlocker({8, 8, 0, 1}, 32, grid, old));
    isd::Island isl;
    setSize(isl, 8, 8, old);
    readRasters(isl, rasters);
    EXPECT_EQ(isl.TheIsland.MinHeight, -31000);
    EXPECT_EQ(isl.TheIsland.MaxHeight, 32000);
    isl.TheIsland.BadFormat = old;
    EXPECT_EQ(writeRasters(isl), rasters.str()) << old;
  }
}

// Through the whole load: the sections after the rivers are found from the cursor; the
// exploration message and the path-blocker sizes live as long as the format says.
TEST(RasterLoad, LifetimesAcrossLoads) {
  Bytes grid;
  grid.fill(0x55, 4 * 2 * 4);  // four rows of two layers of four bytes
  Bytes first = isdtest::standardHeader(16, 4);
  first.s("<Rivers></Rivers>").crlf();
  first.s("<SendExplorationMessage>1</SendExplorationMessage>").crlf();
  first.s("<m_GOPManager><m_GRIDManager>").append(heightMap(std::vector<int16_t>(16, 4), false));
  first.append(pathBlocker({1, 2, 3, 4}, 32, grid, false)).s("</m_GRIDManager>").crlf();
  isd::Island isl;
  isdtest::loadBytes(isl, first);
  EXPECT_EQ(isl.TheIsland.ExplMessage, 1);
  EXPECT_EQ(isl.TheIsland.IPM_XSize, 1);
  EXPECT_EQ(isl.TheIsland.IPM_IntXSize, 4);
  EXPECT_EQ(isl.TheTiles.PBlockB[15][3], 1);
  EXPECT_EQ(isl.TheTiles.Heights[3][3], 4);
  EXPECT_EQ(isl.TheIsland.MinHeight, 4);

  isdtest::loadBytes(isl, isdtest::standardHeader(16, 4));
  EXPECT_EQ(isl.TheIsland.ExplMessage, -1);
  EXPECT_EQ(isl.TheIsland.IPM_XSize, 1);
  EXPECT_EQ(isl.TheIsland.IPM_IntXSize, 4);
  EXPECT_EQ(isl.TheTiles.PBlockB[15][3], 0);
  EXPECT_EQ(isl.TheTiles.Heights[3][3], 0);
  EXPECT_EQ(isl.TheIsland.MinHeight, 1000);
  EXPECT_EQ(isl.TheIsland.MaxHeight, -1000);
  EXPECT_EQ(statusRow(isl, 17), kResetStatus);
  EXPECT_EQ(statusRow(isl, 16), kHeightStatus);
}

}  // namespace
