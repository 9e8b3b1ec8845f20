/*
 * Builds a large island file from a loaded seed island. It fixes the island at 256 by 256 tiles in
 * 16 by 16 chunks and fills the height and block rasters with a repeating pattern. The rows of the
 * other tables are repeated, while the four object tables are rebuilt from copies of their seed
 * elements with new IDs and random positions. The core writer then runs through InitNewIsland, its
 * output is cut after the last GOP manager end tag, and a generated texture block is appended.
 */
#include "largeisland.h"

#include <cstdio>
#include <random>
#include <vector>

#include "island/island.h"
#include "island/tables.h"
#include "island/write.h"

namespace isdtool {

namespace {

using Row = std::vector<std::string>;
using Group = std::vector<Row>;

// A whole row, hidden columns included.
Row rowOf(const isd::StringTable& t, int r) {
  Row row;
  // The loop runs over visible and hidden columns alike, so a row copied back with insertRow keeps
  // its hidden values.
  for (int c = 0; c < t.columnCount() + t.hiddenColumnCount(); ++c) row.emplace_back(t.cell(c, r));
  return row;
}

// The elements of an object table: an object row and the sub-element rows after it.
std::vector<Group> objectGroups(const isd::StringTable& t, bool natureLayout) {
  std::vector<Group> groups;
  // Row 0 is never part of an element; it is left out here and kept by setRowCount(1) in
  // enlargeObjectTable.
  for (int r = 1; r < t.rowCount(); ++r) {
    // In the nature and grass layout an element starts where column 0 is filled. In the others it
    // starts where column 0 is empty and column 1 is filled. Any rows before the first start are
    // dropped, because no group exists yet to take them.
    const bool starts =
        natureLayout ? !t.cell(0, r).empty() : t.cell(0, r).empty() && !t.cell(1, r).empty();
    if (starts) groups.emplace_back();
    if (!groups.empty()) groups.back().push_back(rowOf(t, r));
  }
  return groups;
}

void appendRows(isd::StringTable& t, const Group& rows) {
  for (const Row& row : rows) t.insertRow(t.rowCount(), row);
}

// Repeats the seed's objects with new IDs and positions spread over the island.
void enlargeObjectTable(isd::Island& isl, int grid, int count, int64_t& nextId, std::mt19937& rng) {
  const bool nature = grid == isd::NatureGrid || grid == isd::GrassGrid;
  isd::StringTable& t = isl.grids.table(grid);
  const std::vector<Group> seed = objectGroups(t, nature);
  if (seed.empty()) return;
  const int idColumn = nature ? 0 : 1;
  std::uniform_int_distribution<int64_t> pos(0, 256LL * 4096 - 1);
  t.setRowCount(1);
  // The reserve is sized from the first seed element's row count plus row 0.
  t.reserveRows(static_cast<size_t>(count) * seed.front().size() + 1);
  for (int k = 0; k < count; ++k) {
    // The seed elements are used in turn: with 3 of them and count 7, k = 0..6 takes elements
    // 0,1,2,0,1,2,0.
    Group g = seed[static_cast<size_t>(k) % seed.size()];
    // nextId is shared by reference across all four tables, so IDs keep rising from 1000000 and no
    // two new objects get the same one.
    g.front()[static_cast<size_t>(idColumn)] = std::to_string(nextId++);
    // Only the element's first row gets new values in columns 5 and 6. Its sub-element rows are
    // copied unchanged.
    g.front()[5] = std::to_string(pos(rng));
    g.front()[6] = std::to_string(pos(rng));
    appendRows(t, g);
  }
}

void repeatTable(isd::Island& isl, int grid, int copies) {
  isd::StringTable& t = isl.grids.table(grid);
  Group all;
  for (int r = 1; r < t.rowCount(); ++r) all.push_back(rowOf(t, r));
  // The rows are collected before any are appended, so copies = 40 gives the original rows plus 39
  // copies. A copies value of 1 or less leaves the table as it was.
  for (int k = 1; k < copies; ++k) appendRows(t, all);
}

void fillRasters(isd::Island& isl) {
  auto& tiles = isl.TheTiles;
  for (int a = 0; a < isd::RasterSide; ++a)
    for (int b = 0; b < isd::RasterSide; ++b) {
      // (a*37 + b*11) % 2000 lies in 0..1999 because a and b are never negative, so the heights
      // run from -200 to 1799; at a = b = 0 the height is -200.
      tiles.Heights[a][b] = static_cast<int16_t>((a * 37 + b * 11) % 2000 - 200);
      tiles.PBlockA[a][b] = static_cast<uint8_t>((a + b) % 4);
      tiles.PBlockB[a][b] = static_cast<uint8_t>((a * b) % 4);
    }
}

// The texture block laid out as the game writes it: "</>" closes everything, CR LF after each.
std::string textureBlock(int alphaMaps) {
  std::string s;
  auto close = [&] { s += "</>\r\n"; };
  auto value = [&](const char* open, int v) {
    s += open;
    s += std::to_string(v);
    close();
  };
  // Each blob is "<Data>CDATA[", the length as four bytes (lowest first), n bytes of (seed + 7k)
  // mod 251, and then "]".
  auto blob = [&](size_t n, uint8_t seed) {
    s += "<Data>CDATA[";
    const uint32_t len = static_cast<uint32_t>(n);
    for (int k = 0; k < 4; ++k) s += static_cast<char>((len >> (8 * k)) & 0xFF);
    for (size_t k = 0; k < n; ++k) s += static_cast<char>((seed + k * 7) % 251);
    s += "]";
    close();
  };
  value("<Terrain><Version>", 2);
  value("<TileCountX>", 16);
  value("<TileCountZ>", 16);
  value("<TileCount>", 256);
  value("<ChunkMap><Width>", 16);
  value("<Height>", 16);
  for (int chunk = 0; chunk < 256; ++chunk) {
    value("<Element><VertexResolution>", 17);
    value("<Flags>", chunk % 3);
    value("<HeightMap><Width>", 17);
    // 17 * 17 * 2 = 578 bytes: a 17 by 17 height map of two bytes each.
    blob(17 * 17 * 2, static_cast<uint8_t>(chunk));
    close();
    for (int k = 0; k < alphaMaps; ++k) {
      value("<TexIndexData><TextureIndex>", (chunk + k * 5) % 20);
      value("<AlphaMap><Width>", 17);
      blob(289, static_cast<uint8_t>(chunk + k));
      // These two closes end the AlphaMap and then the TexIndexData; the close after the loop ends
      // the Element.
      close();
      close();
    }
    close();
  }
  // These two closes end the ChunkMap and then the Terrain.
  close();
  close();
  return s;
}

}  // namespace

std::string makeLargeIsland(isd::Island& isl, const LargeIslandOptions& options) {
  // With a fixed seed, repeated runs draw the same object positions.
  std::mt19937 rng(20261215);
  auto& d = isl.TheIsland;
  d.IWidth = d.IHeight = 256;
  d.IM_XSize = d.IM_YSize = 16;
  d.BadFormat = false;
  d.IM_ZSize = -1;
  fillRasters(isl);
  // The object tables from SimpleGrid to GrassGrid are skipped here, because enlargeObjectTable
  // replaces their rows below.
  for (int grid = 0; grid <= isd::TerrainGrid; ++grid)
    if (grid < isd::SimpleGrid || grid > isd::GrassGrid)
      repeatTable(isl, grid, options.otherCopies);
  repeatTable(isl, isd::OGroupGrid, options.otherCopies);
  int64_t nextId = 1000000;
  // The remainder is dropped: objects = 10 gives 2 per table, 8 in all.
  const int quarter = options.objects / 4;
  for (int grid : {isd::SimpleGrid, isd::HandleGrid, isd::NatureGrid, isd::GrassGrid})
    enlargeObjectTable(isl, grid, quarter, nextId, rng);
  // The writer copies texture blobs from the loaded file; the seed's are replaced by ours,
  // so the writer gets an empty texture list and the block is appended afterwards.
  isl.TheIsland.FstTexture = isd::TextureInfo{};
  isd::InitNewIsland(isl);
  std::string bytes(isl.out.written());
  const std::string gopEnd = "</m_GOPManager>\r\n";
  size_t cut = bytes.rfind(gopEnd);
  // When the end tag is missing, nothing is cut and the texture block is appended to the whole
  // output.
  if (cut != std::string::npos) bytes.resize(cut + gopEnd.size());
  bytes += textureBlock(options.alphaMapsPerChunk);
  return bytes;
}

}  // namespace isdtool
