// The terrain texture block: header, element list, table 20, texture panels and status, and
// the writer that rebuilds the block and copies the blobs from the loaded file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/sections.h"
#include "island/write.h"
#include "support/island_bytes.h"

using isdtest::Bytes;

namespace {

// One texture of a chunk: the index written in TextureIndex, the alpha map width and the raw alpha
// bytes.
struct TextureEntry {
  int32_t index = 0;
  int32_t width = 17;
  Bytes alpha;
};

// When heightMap is false, textureBlock writes neither the height map nor any texture entry of the
// chunk.
struct Chunk {
  int32_t vertexResolution = 16;
  int32_t flags = 0;
  bool heightMap = true;
  int32_t width = 17;
  Bytes heights;
  std::vector<TextureEntry> textures;
};

// Defaults give a 16 x 16 chunk map, so the field of element i ends at (256,256) for i = 255.
struct Block {
  int32_t version = 1, tileCountX = 256, tileCountZ = 256, tileCount = 65536;
  int32_t width = 16, height = 16;
  std::vector<Chunk> chunks;
};

// A payload with every kind of byte, "]" and "<" included.
Bytes payload(size_t n, uint8_t seed) {
  // 37 is odd, so 256 consecutive k give every byte value once, "]" and "<" among them.
  Bytes b;
  for (size_t k = 0; k < n; ++k) b.u8(static_cast<uint8_t>(seed + k * 37));
  return b;
}

// The block exactly as the writer lays it out: "</>" ends a line in the standard format only.
Bytes textureBlock(const Block& t, bool old) {
  Bytes b;
  // Every tag closes with "</>"; only the standard format adds a CRLF after it.
  auto close = [&]() -> Bytes& { return old ? b.s("</>") : b.s("</>").crlf(); };
  // Opens the tags, writes the number in decimal and closes the innermost tag.
  auto value = [&](const std::string& open, int32_t v) { b.s(open + std::to_string(v)), close(); };
  value("<Terrain><Version>", t.version);
  value("<TileCountX>", t.tileCountX);
  value("<TileCountZ>", t.tileCountZ);
  value("<TileCount>", t.tileCount);
  value("<ChunkMap><Width>", t.width);
  value("<Height>", t.height);
  for (const Chunk& c : t.chunks) {
    value("<Element><VertexResolution>", c.vertexResolution);
    value("<Flags>", c.flags);
    if (c.heightMap) {
      value("<HeightMap><Width>", c.width);
      // The first close ends Data and the second ends HeightMap; Width was already closed by
      // value.
      b.s("<Data>").blob(c.heights), close(), close();
      for (const TextureEntry& e : c.textures) {
        value("<TexIndexData><TextureIndex>", e.index);
        value("<AlphaMap><Width>", e.width);
        // The three closes end Data, AlphaMap and TexIndexData.
        b.s("<Data>").blob(e.alpha), close(), close(), close();
      }
    }
    // Ends Element, even when the chunk had no height map.
    close();
  }
  // Ends ChunkMap and then Terrain.
  close(), close();
  return b;
}

Bytes islandFile(const Bytes& block, bool old) {
  Bytes b = old ? isdtest::oldHeader() : isdtest::standardHeader();
  // An empty GOPManager block comes before the texture block, as the loader expects.
  b.s("<m_GOPManager><m_GRIDManager></m_GRIDManager>").crlf().s("</m_GOPManager>").crlf();
  return b.append(block);
}

Chunk chunk(std::vector<int32_t> indices, uint8_t seed = 1) {
  // Flags take the seed so each element can be told apart in the table; heights are 17 * 17 * 2 =
  // 578 bytes and each alpha map 17 * 17 = 289 bytes.
  Chunk c;
  c.flags = seed;
  c.heights = payload(17 * 17 * 2, seed);
  for (int32_t i : indices) c.textures.push_back({i, 17, payload(289, static_cast<uint8_t>(i))});
  return c;
}

std::vector<std::string> row(const isd::Island& isl, int r) {
  std::vector<std::string> cells;
  // Columns 0 to 4: element number, vertex resolution, flags, field and texture list.
  for (int c = 0; c < 5; ++c) cells.emplace_back(isl.grids.GetFromGrid(isd::TextureGrid, c, r));
  return cells;
}

std::vector<std::string> usedPanels(const isd::Island& isl) {
  std::vector<std::string> used;
  // Unused panels hold empty strings, so only the filled ones are kept.
  for (const std::string& p : isl.textures.panels)
    if (!p.empty()) used.push_back(p);
  return used;
}

std::vector<std::string> statusRow(const isd::Island& isl, int r) {
  std::vector<std::string> cells;
  for (int c = 1; c <= 5; ++c) cells.push_back(isl.zustand.cell(c, r));
  return cells;
}

std::string writeBlock(isd::Island& isl) {
  isl.out.reset();
  isd::WriteTextures(isl);
  return std::string(isl.out.written());
}

TEST(TextureInfo, ReadsHeaderElementsAndTable) {
  Block t;
  t.version = 3;
  t.tileCountX = 128;
  t.tileCountZ = 96;
  t.tileCount = 12288;
  t.width = 12;
  t.height = 8;
  for (int k = 0; k < 10; ++k) t.chunks.push_back(chunk({}, static_cast<uint8_t>(k)));
  t.chunks.push_back(chunk({3, 7, 12}, 10));
  t.chunks[0].vertexResolution = 32;
  const Bytes file = islandFile(textureBlock(t, false), false);
  isd::Island isl;
  isdtest::loadBytes(isl, file);

  const isd::TextureInfo& info = isl.TheIsland.FstTexture;
  EXPECT_EQ(info.Version, 3);
  EXPECT_EQ(info.TileCountX, 128);
  EXPECT_EQ(info.TileCountZ, 96);
  EXPECT_EQ(info.TileCount, 12288);
  EXPECT_EQ(info.Width, 12);
  EXPECT_EQ(info.Height, 8);
  // The sixth header entry is the number of elements read, 11.
  EXPECT_EQ(isl.textures.header, (std::array<std::string, 6>{"3", "128", "96", "12", "8", "11"}));

  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), 11);
  EXPECT_EQ(row(isl, 1), (std::vector<std::string>{"0", "32", "0", "", ""}));
  // The expected field fits 16 * (i % Height), 16 * (i / Height): with Height 8, element 10 gives
  // x = 2 * 16 = 32 and z = 1 * 16 = 16.
  EXPECT_EQ(row(isl, 11),
            (std::vector<std::string>{"10", "16", "10", "(32,16) - (48,32)", "3, 7, 12"}));
  EXPECT_EQ(usedPanels(isl), (std::vector<std::string>{"3", "7", "12"}));
  // Row 26 is the texture status row.
  EXPECT_EQ(statusRow(isl, 26),
            (std::vector<std::string>{"100%", "100%", "10%", "10%", "structures"}));

  // The list keeps the positions of the length fields in the loaded file.
  ASSERT_EQ(info.elements.size(), 11u);
  const isd::TextureElement& e = info.elements[10];
  EXPECT_EQ(e.VertexResolution, 16);
  EXPECT_EQ(e.Flags, 10);
  EXPECT_EQ(e.Width, 17);
  // HeightDataPtr points at the 4-byte length in front of the height blob, which here holds 578.
  EXPECT_EQ(isl.in.GetNumberFromBuffer(e.HeightDataPtr, 4), 17 * 17 * 2);
  // The 578 height bytes follow the length field unchanged.
  EXPECT_EQ(file.str().substr(static_cast<size_t>(e.HeightDataPtr) + 4, 578),
            t.chunks[10].heights.str());
  ASSERT_EQ(e.textures.size(), 3u);
  EXPECT_EQ(e.textures[1].TextureIndex, 7);
  EXPECT_EQ(e.textures[1].Width, 17);
  // TexturePtr also points at a length field: 289 as four bytes, then the alpha map.
  EXPECT_EQ(file.str().substr(static_cast<size_t>(e.textures[1].TexturePtr), 4 + 289),
            Bytes().u32(289).append(t.chunks[10].textures[1].alpha).str());
}

TEST(TextureInfo, ElementsWithoutHeightMapOrTexturesHaveNoFieldOrList) {
  Block t;
  Chunk bare = chunk({5});
  // Without a height map, the texture 5 of this chunk is never read.
  bare.heightMap = false;
  t.chunks = {bare, chunk({})};
  isd::Island isl;
  isdtest::loadBytes(isl, islandFile(textureBlock(t, false), false));
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), 2);
  EXPECT_EQ(row(isl, 1), (std::vector<std::string>{"0", "16", "1", "", ""}));
  EXPECT_EQ(row(isl, 2), (std::vector<std::string>{"1", "16", "1", "", ""}));
  // HeightDataPtr is -1 for an element without a height map and positive for one that has one.
  EXPECT_EQ(isl.TheIsland.FstTexture.elements[0].HeightDataPtr, -1);
  EXPECT_GT(isl.TheIsland.FstTexture.elements[1].HeightDataPtr, 0);
  EXPECT_TRUE(usedPanels(isl).empty());
}

TEST(TextureInfo, ListsAtMostTwentyThreeTexturesOnceEach) {
  Block t;
  std::vector<int32_t> first, second;
  for (int32_t i = 0; i < 20; ++i) first.push_back(100 + i);
  // 100 to 119 in the first chunk and 115 to 124 in the second make 25 distinct indices.
  for (int32_t i = 15; i < 25; ++i) second.push_back(100 + i);  // 5 repeated, 5 new
  t.chunks = {chunk(first), chunk(second)};
  isd::Island isl;
  isdtest::LogCollector log;
  isl.setListener(&log);
  isdtest::loadBytes(isl, islandFile(textureBlock(t, false), false));

  std::vector<std::string> expected;
  for (int32_t i = 0; i < 23; ++i) expected.push_back(std::to_string(100 + i));
  EXPECT_EQ(usedPanels(isl), expected);
  // Only 23 panels are filled, so slot 23 stays empty and 123 and 124 are dropped.
  EXPECT_EQ(isl.textures.panels[23], "");
  // One log line for each index that found no free panel: 123 and 124.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Too many Textures on island"), 2);
  // The table still lists every index of the element, the dropped ones included.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::TextureGrid, 4, 2),
            "115, 116, 117, 118, 119, 120, 121, 122, 123, 124");
}

TEST(TextureInfo, ChunkMapHeightsAndTheField) {
  struct Case {
    int32_t height;
    int32_t chunks;
    const char* lastField;
  };
  // The same rule with 3 chunks, for last element 2: Height 1 gives (0,32); Height -1 gives
  // (0,-32) under C++ truncating division; Height 0 leaves the field empty.
  const Case cases[] = {{8, 11, "(32,16) - (48,32)"},
                        {1, 3, "(0,32) - (16,48)"},
                        {0, 3, ""},
                        {-1, 3, "(0,-32) - (16,-16)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Block t;
    t.height = c.height;
    for (int32_t k = 0; k < c.chunks; ++k) t.chunks.push_back(chunk({4}));
    isd::Island isl;
    isdtest::loadBytes(isl, islandFile(textureBlock(t, false), false));
    ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), c.chunks);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::TextureGrid, 3, c.chunks), c.lastField);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::TextureGrid, 4, c.chunks), "4");
  }
}

TEST(TextureInfo, FileWithoutTextureBlockReportsTheSameStatus) {
  isd::Island isl;
  // The file has only a header of size 64 x 48 and no texture block.
  isdtest::loadBytes(isl, isdtest::standardHeader(64, 48));
  // Without "</m_GOPManager>" the header searches start at the top of the file.
  EXPECT_EQ(isl.TheIsland.FstTexture.Version, -1);
  // Width and Height come from the header sizes.
  EXPECT_EQ(isl.TheIsland.FstTexture.Width, 64);
  EXPECT_EQ(isl.TheIsland.FstTexture.Height, 48);
  EXPECT_TRUE(isl.TheIsland.FstTexture.elements.empty());
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), 0);
  // The element count is "0" here, while the status row matches that of a file with textures.
  EXPECT_EQ(isl.textures.header[5], "0");
  EXPECT_EQ(statusRow(isl, 26),
            (std::vector<std::string>{"100%", "100%", "10%", "10%", "structures"}));
}

TEST(TextureInfo, VertexResolutionThatIsNotAnIntegerStopsTheLoad) {
  for (const char* text : {"abc", "12345678901", ""}) {
    SCOPED_TRACE(text);
    Block t;
    t.chunks = {chunk({1}), chunk({2})};
    std::string block = textureBlock(t, false).str();
    const std::string tag = "<Element><VertexResolution>";
    // The second occurrence of the tag is the second element; the two replaced characters are its
    // "16".
    const size_t second = block.find(tag, block.find(tag) + 1) + tag.size();
    block.replace(second, 2, text);
    isd::Island isl;
    // Loading throws ConversionError once the second element is read.
    EXPECT_THROW(isdtest::loadBytes(isl, islandFile(Bytes(block), false)), isd::ConversionError);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), 2);
    // The text is stored in the cell before conversion, but the 11-digit text shows as empty.
    EXPECT_EQ(isl.grids.GetFromGrid(isd::TextureGrid, 1, 2),
              std::string(text).size() > 10 ? "" : text);
    // Only the first element reaches the list, and the load stops before writing the element count
    // and the status remark.
    EXPECT_EQ(isl.TheIsland.FstTexture.elements.size(), 1u);
    EXPECT_EQ(isl.textures.header[0], "1");
    EXPECT_EQ(isl.textures.header[5], "");
    EXPECT_EQ(isl.zustand.cell(5, 26), "");
  }
}

TEST(WriteTextures, FilesLaidOutAsTheWriterDoesComeBackByteForByte) {
  Block t;
  t.version = 2;
  t.height = 4;
  Chunk bare = chunk({9});
  bare.heightMap = false;
  // A negative resolution, a bare element, an empty height map and texture indices up to 600 must
  // all be written back as read.
  bare.vertexResolution = -3;
  Chunk noTextures = chunk({}, 7);
  noTextures.heights = Bytes();  // an empty height map
  t.chunks = {chunk({3, 7, 12}, 1), bare, noTextures, chunk({0, 511, 600}, 9)};
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old" : "standard");
    const Bytes block = textureBlock(t, old);
    isd::Island isl;
    isdtest::loadBytes(isl, islandFile(block, old));
    ASSERT_EQ(isl.TheIsland.BadFormat, old);
    const std::string written = writeBlock(isl);
    EXPECT_EQ(written, block.str());
    if (old) {
      // The old format has no line breaks anywhere in the block.
      EXPECT_EQ(written.find("\r\n"), std::string::npos);
    } else {
      // The standard block ends with the closing Terrain tag on a line of its own.
      EXPECT_EQ(written.substr(written.size() - 5), "</>\r\n");
    }
  }
}

TEST(WriteTextures, EmptyListWritesHeaderAndClosingTags) {
  isd::Island isl;
  isl.TheIsland.FstTexture.Version = 1;
  isl.TheIsland.FstTexture.Height = -1;
  // No elements: only the header values and the two closing tags of ChunkMap and Terrain are
  // written.
  EXPECT_EQ(writeBlock(isl),
            "<Terrain><Version>1</>\r\n<TileCountX>0</>\r\n<TileCountZ>0</>\r\n<TileCount>0</>\r\n"
            "<ChunkMap><Width>0</>\r\n<Height>-1</>\r\n</>\r\n</>\r\n");
  isl.TheIsland.BadFormat = true;
  EXPECT_EQ(writeBlock(isl),
            "<Terrain><Version>1</><TileCountX>0</><TileCountZ>0</><TileCount>0</>"
            "<ChunkMap><Width>0</><Height>-1</></></>");
}

TEST(WriteTextures, BlobsThatDoNotFitTheLoadedFileStopTheWrite) {
  // The last alpha map claims more bytes than the file holds.
  Block t;
  t.chunks = {chunk({1}), chunk({2})};
  std::string block = textureBlock(t, false).str();
  // The four bytes after the last "CDATA[" are the length of the last alpha map.
  const size_t last = block.rfind("CDATA[") + 6;
  block.replace(last, 4, Bytes().u32(100000).str());
  // The height map of the first element claims 2^32 - 1 bytes.
  std::string block2 = textureBlock(t, false).str();
  block2.replace(block2.find("CDATA[") + 6, 4, Bytes().u32(0xffffffffu).str());
  // The file ends right after an entry's "<TexIndexData>": no alpha map blob at all.
  std::string block3 = textureBlock(t, false).str();
  // 14 is the length of "<TexIndexData>", so nothing after that tag is left.
  block3.erase(block3.rfind("<TexIndexData>") + 14);

  for (const std::string& b : {block, block2, block3}) {
    isd::Island isl;
    isdtest::loadBytes(isl, islandFile(Bytes(b), false));
    // Both elements are still listed, so the error comes from the writer copying blobs out of the
    // loaded file.
    ASSERT_EQ(isl.TheIsland.FstTexture.elements.size(), 2u);
    isl.out.reset();
    try {
      isd::WriteTextures(isl);
      ADD_FAILURE() << "the write went through";
    } catch (const isd::WriteError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot write the island"), std::string::npos);
    }
  }
}

TEST(WriteTextures, TwoHundredFiftySixChunksRoundTrip) {
  Block t;
  // Indices k % 30 and 30 + k % 5 never collide within a chunk and together use 35 distinct
  // indices.
  for (int k = 0; k < 256; ++k)
    t.chunks.push_back(chunk({k % 30, 30 + k % 5}, static_cast<uint8_t>(k)));
  const Bytes block = textureBlock(t, false);
  isd::Island isl;
  isdtest::loadBytes(isl, islandFile(block, false));
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TextureGrid), 256);
  // Element 255 with the default Height 16 gives 16 * (255 % 16) = 240 and 16 * (255 / 16) = 240.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::TextureGrid, 3, 256), "(240,240) - (256,256)");
  EXPECT_EQ(writeBlock(isl), block.str());
}

}  // namespace
