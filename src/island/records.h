// The island records that are not kept in the section tables: the header values, the rasters
// and the terrain texture element list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace isd {

constexpr int MaxIslandSize = 255;  // highest index of every raster dimension
constexpr int RasterSide = MaxIslandSize + 1;
// File coordinate units per island tile: positions in the file are 1/4096 tile.
constexpr int32_t BlockScaler = 4096;

// One "<TexIndexData>" entry of a texture element.
struct TextureData {
  int32_t TextureIndex = 0;
  int32_t Width = 0;        // the alpha map's "<Width>"
  int32_t TexturePtr = -1;  // position in ABuf just after the alpha map's "CDATA[" (its length)
};

// One terrain chunk of the texture block.
struct TextureElement {
  int32_t VertexResolution = 0;
  int32_t Flags = 0;
  int32_t Width = 0;           // the height map's "<Width>"
  int32_t HeightDataPtr = -1;  // position just after the height map's "CDATA["; -1 without one
  std::vector<TextureData> textures;  // in file order (FstTextureData, NextPt ...)
};

// The texture block's header and its element list (FstTextElement, NextElement ...).
struct TextureInfo {
  int32_t Version = 0;
  int32_t TileCountX = 0;
  int32_t TileCountZ = 0;
  int32_t TileCount = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<TextureElement> elements;
};

struct IslandDataRec {
  int32_t IWidth = 0;
  int32_t IHeight = 0;
  int32_t IClime = 0;
  int32_t IDifficulty = 0;
  int32_t IM_XSize = 0;
  int32_t IM_YSize = 0;
  int32_t IM_ZSize = 0;
  int32_t IM_IntXSize = 0;
  std::array<uint8_t, 128> BitGrid{};
  int32_t ExplMessage = 0;
  TextureInfo FstTexture;
  int32_t IPM_XSize = 0;
  int32_t IPM_YSize = 0;
  int32_t IPM_ZSize = 0;
  int32_t IPM_IntXSize = 0;
  int32_t MinHeight = 0;
  int32_t MaxHeight = 0;
  std::string MaxIslandID;
  bool BadFormat = false;

  IslandDataRec() { BitGrid.fill(255); }
};

template <typename T>
using Raster = std::array<std::array<T, RasterSide>, RasterSide>;

struct TilesRecord {
  Raster<int16_t> Heights{};  // [row of the stored height map][column]
  Raster<uint8_t> PBlockA{};  // [x][y], values 0..3
  Raster<uint8_t> PBlockB{};  // [x][y], values 0..3
};

}  // namespace isd
