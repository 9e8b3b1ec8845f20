// The sections kept in the island records instead of tables: the exploration message flag,
// the height map (a square raster of 16-bit samples) and the path-blocker layer (two rasters of
// 2-bit cells with four size values).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/sections.h"
#include "island/write.h"

namespace isd {

namespace {

bool inRaster(int64_t index) {
  return index >= 0 && index <= MaxIslandSize;
}

// A raster cell, or 0 for a cell beyond the 256 held (islands larger than the rasters are
// written with zeros there, so the blob lengths still match the bytes).
template <typename T>
T cellOrZero(const Raster<T>& raster, int64_t first, int64_t second) {
  if (!inRaster(first) || !inRaster(second)) return 0;
  return raster[static_cast<size_t>(first)][static_cast<size_t>(second)];
}

// Bytes of one path-blocker row of one layer: four cells a byte, at least one byte.
int64_t pathBlockerRowBytes(int32_t width) {
  return width <= 0 ? 1 : (static_cast<int64_t>(width) + 3) / 4;
}

}  // namespace

void GetSendExplorationMessage(Island& isl) {
  const std::string S = isl.in.GetStringInBuffer(isl.in.IISize, 0, "<SendExplorationMessage>");
  isl.TheIsland.ExplMessage = parseInt32(S).value_or(-1);
  isl.reportSection(ExplorationMessageRow, 100, "unknown structure (always 1 in files)");
}

void Getm_HeightMap(Island& isl) {
  InputBuffer& in = isl.in;
  IslandDataRec& d = isl.TheIsland;
  d.MinHeight = 1000;
  d.MaxHeight = -1000;
  const int32_t K = in.BufMoveTo(in.IISize, in.IBufPtr, "<m_HeightMap>CDATA[");
  if (K >= 0) {
    // The length field is unsigned; only the sample bytes really in the file are read.
    const int64_t L = static_cast<uint32_t>(in.GetNumberFromBuffer(K, 4));
    const int64_t present = std::clamp<int64_t>(static_cast<int64_t>(in.IISize) - (K + 4), 0, L);
    // The cursor moves on by the blob length from where it stood, not from the blob.
    in.IBufPtr = static_cast<int32_t>(
        std::min<int64_t>(in.IBufPtr + present, std::numeric_limits<int32_t>::max()));
    const int64_t N = roundHalfEven(std::sqrt(static_cast<double>(L / 2)));
    const int64_t side = std::min<int64_t>(N, MaxIslandSize + 1);
    for (int64_t r = 0; r < side; ++r) {
      for (int64_t c = 0; c < side; ++c) {
        const int64_t offset = 2 * (r * N + c);
        if (offset + 2 > present) break;  // the rest of the blob is not in the file
        const int16_t h = in.GetSmallFromBuffer(static_cast<int32_t>(K + 4 + offset));
        d.MinHeight = std::min<int32_t>(d.MinHeight, h);
        d.MaxHeight = std::max<int32_t>(d.MaxHeight, h);
        isl.TheTiles.Heights[static_cast<size_t>(r)][static_cast<size_t>(c)] = h;
      }
    }
  }
  isl.reportSection(HeightMapRow, 80, "scale t.b.d.");
}

namespace {

// Four 2-bit cells of one byte into the layer, the first cell from the highest bits.
void unpackCells(Raster<uint8_t>& layer, uint8_t b, int64_t x, int64_t y) {
  for (int k = 0; k < 4; ++k) {
    const uint8_t cell = static_cast<uint8_t>((b >> (6 - 2 * k)) & 3);
    if (inRaster(x + k) && inRaster(y))
      layer[static_cast<size_t>(x + k)][static_cast<size_t>(y)] = cell;
  }
}

// The grid's rows as the header's width and height give them: for each row the bytes of
// layer A, then those of layer B. Only the rows and cells the rasters hold are visited.
void readPathBlockerGrid(Island& isl, int64_t P) {
  const InputBuffer& in = isl.in;
  const IslandDataRec& d = isl.TheIsland;
  const int64_t rowBytes = pathBlockerRowBytes(d.IWidth);
  const int64_t rows = std::min<int64_t>(d.IHeight, MaxIslandSize + 1);
  const int64_t bytesShown = std::min<int64_t>(rowBytes, (MaxIslandSize + 1) / 4);
  Raster<uint8_t>* layers[2] = {&isl.TheTiles.PBlockA, &isl.TheTiles.PBlockB};
  for (int64_t y = 0; y < rows; ++y) {
    for (int layer = 0; layer < 2; ++layer) {
      const int64_t rowStart = P + (2 * y + layer) * rowBytes;
      for (int64_t k = 0; k < bytesShown; ++k) {
        const int64_t pos = rowStart + k;
        if (!in.contains(pos, 1)) return;  // the rest of the grid is not in the file
        unpackCells(*layers[layer], in.byteAt(static_cast<int32_t>(pos)), 4 * k, y);
      }
    }
  }
}

}  // namespace

void Getm_PathBlockerLayer(Island& isl) {
  InputBuffer& in = isl.in;
  IslandDataRec& d = isl.TheIsland;
  const int32_t I = in.BufMoveTo(in.IISize, in.IBufPtr, "<m_PathBlockerLayer>");
  const int32_t E = in.BufMoveTo(in.IISize, in.IBufPtr, "</m_PathBlockerLayer>");
  // A missing or short section leaves the layers, the size values and the status row alone.
  if (I < 0 || E - I < 40) return;
  in.IBufPtr = E;
  d.IPM_XSize = in.GetStringNumFromBuffer(E, I, "<m_XSize>");
  d.IPM_YSize = in.GetStringNumFromBuffer(E, I, "<m_YSize>");
  d.IPM_ZSize = in.GetStringNumFromBuffer(E, I, "<m_ZSize>");
  d.IPM_IntXSize = in.GetStringNumFromBuffer(E, I, "<m_IntXSize>");
  const int32_t grid = in.BufMoveTo(E, I, "<m_BitGrid>CDATA[");
  if (grid >= 0) readPathBlockerGrid(isl, static_cast<int64_t>(grid) + 4);
  isl.reportSection(PathBlockerLayerRow, 100, "<m_ZSize> not needed");
}

void WriteExplMessage(Island& isl) {
  isl.out.AddString("<SendExplorationMessage>" + std::to_string(isl.TheIsland.ExplMessage) +
                        "</SendExplorationMessage>",
                    true);
}

namespace {

// A blob length must fit its 32-bit field; a header this large is not an island we can write.
int32_t blobLength(int64_t length, const char* what) {
  if (length > std::numeric_limits<int32_t>::max())
    throw WriteError(std::string("The ") + what +
                     " of this island is too large to be written (width and height of the "
                     "header).");
  return static_cast<int32_t>(length);
}

}  // namespace

void WriteHeightMap(Island& isl) {
  OutputBuffer& o = isl.out;
  const IslandDataRec& d = isl.TheIsland;
  const int64_t width = std::max(d.IWidth, 0);
  const int64_t height = std::max(d.IHeight, 0);
  o.AddString("<m_HeightMap>CDATA[", false);
  o.AddInt(blobLength(width * height * 2, "height map"));
  for (int64_t r = 0; r < height; ++r)
    for (int64_t c = 0; c < width; ++c) o.AddSmall(cellOrZero(isl.TheTiles.Heights, r, c));
  if (d.BadFormat)
    o.AddString("]</>", false);
  else
    o.AddString("]</m_HeightMap>", true);
}

void WritePathBlocker(Island& isl) {
  OutputBuffer& o = isl.out;
  const IslandDataRec& d = isl.TheIsland;
  auto element = [&](const char* name, int32_t value, const char* prefix = "") {
    const std::string tag(name);
    o.AddString(prefix + ("<" + tag + ">") + std::to_string(value) + "</" + tag + ">", true);
  };
  element("m_XSize", d.IPM_XSize, "<m_PathBlockerLayer><BitGrid>");
  element("m_YSize", d.IPM_YSize);
  if (d.BadFormat) element("m_ZSize", d.IPM_ZSize);
  element("m_IntXSize", d.IPM_IntXSize);
  o.AddString("<m_BitGrid>CDATA[", false);
  const int64_t width = std::max(d.IWidth, 0);
  const int64_t height = std::max(d.IHeight, 0);
  // Each row holds a whole byte per group of four cells and layer, so for a width that is not a
  // multiple of 4 the length is larger than width × height div 2: the length field must match
  // the bytes that follow it.
  const int64_t bytesPerRow = (width + 3) / 4;
  o.AddInt(blobLength(bytesPerRow * 2 * height, "path-blocker grid"));
  const Raster<uint8_t>* layers[2] = {&isl.TheTiles.PBlockA, &isl.TheTiles.PBlockB};
  for (int64_t y = 0; y < height; ++y) {
    for (const Raster<uint8_t>* layer : layers) {
      for (int64_t x = 0; x < width; x += 4) {
        uint8_t b = 0;
        for (int k = 0; k < 4; ++k)
          b = static_cast<uint8_t>(b * 4 + (cellOrZero(*layer, x + k, y) & 3));
        o.AddByte(b);
      }
    }
  }
  if (d.BadFormat) {
    o.AddString("]</></BitGrid>", true);
  } else {
    o.AddString("]</m_BitGrid>", true);
    o.AddString("</BitGrid>", true);
  }
  o.AddString("</m_PathBlockerLayer>", true);
}

}  // namespace isd
