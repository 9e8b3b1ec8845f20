#include "island/load.h"

#include <fstream>
#include <limits>

#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

bool LoadIsland(Island& isl, const std::string& fileName) {
  // The file is only opened for reading, so its attributes stay as they are.
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0 || size >= std::numeric_limits<int32_t>::max()) return false;
  std::vector<uint8_t> bytes = InputBuffer::fileBytes(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  isl.in.assign(std::move(bytes));
  return true;
}

void ClearIsland(Island& isl) {
  isl.TheTiles = TilesRecord{};
  IslandDataRec& d = isl.TheIsland;
  d.IWidth = d.IHeight = d.IClime = d.IDifficulty = 0;
  d.IM_XSize = d.IM_YSize = d.IM_ZSize = d.IM_IntXSize = 0;
  d.MinHeight = d.MaxHeight = 0;
  d.BitGrid.fill(255);
  d.BadFormat = false;
  d.FstTexture = TextureInfo{};
}

void Getm_BitGrid(Island& isl) {
  const InputBuffer& in = isl.in;
  int32_t p = in.BufMoveTo(2000, 0, "<m_BitGrid>CDATA[");
  if (p >= 0) {
    if (in.byteAt(p + 3) == ' ') isl.TheIsland.BadFormat = true;
    int32_t n = in.GetNumberFromBuffer(p, 1);
    for (int32_t k = 0; k < n && k < 128; ++k)
      isl.TheIsland.BitGrid[static_cast<size_t>(k)] = in.byteAt(p + 4 + k);
  }
  isl.reportSection(2, 100, "ok");
}

namespace {

struct ReaderStep {
  const char* logLine;
  void (*reader)(Island&);
};

const ReaderStep kReaders[] = {
    {"Get Getm_BitGrid", Getm_BitGrid},
    {"Get GetBuildBlockerShapes", GetBuildBlockerShapes},
    {"Get GetDesertShapes", GetDesertShapes},
    {"Get GetSurfLines", GetSurfLines},
    {"Get GetCoastBuildingLines", GetCoastBuildingLines},
    {"Get GetLakes", GetLakes},
    {"Get GetSandbanks", GetSandbanks},
    {"Get GetFogbanks", GetFogbanks},
    {"Get GetTerrainNormalSplines", GetTerrainNormalSplines},
    {"Get GetNativeSlots", GetNativeSlots},
    {"Get GetRivers", GetRivers},
    {"Get GetAIPoints", GetAIPoints},
    {"Get GetConstructionRecords", GetConstructionRecords},
    {"Get GetSendExplorationMessage", GetSendExplorationMessage},
    {"Get Getm_HeightMap", Getm_HeightMap},
    {"Get Getm_PathBlockerLayer", Getm_PathBlockerLayer},
    {"Get GetStreets", GetStreets},
    {"Get GetAllObjects", GetAllObjects},
    {"Get GetSnapPartner", GetSnapPartner},
    {"Get GetObjectNames", GetObjectNames},
    {"Get GetObjectGroups", GetObjectGroups},
    {"Get GetTextureInfo", GetTextureInfo},
};

}  // namespace

void ProcessIsland(Island& isl) {
  ClearIsland(isl);
  isl.in.IBufPtr = 0;
  isl.log("Get Globals");
  IslandDataRec& d = isl.TheIsland;
  const InputBuffer& in = isl.in;
  auto header = [&](const char* tag) { return in.GetStringNumFromBuffer(1000, 0, tag); };
  d.IWidth = header("<Width>");
  d.IHeight = header("<Height>");
  d.IClime = header("<Clime>");
  d.IDifficulty = header("<Difficulty>");
  d.IM_XSize = header("<m_XSize>");
  d.IM_YSize = header("<m_YSize>");
  d.IM_ZSize = header("<m_ZSize>");
  d.BadFormat = d.IM_ZSize >= 0;
  isl.log(d.BadFormat ? "Old format" : "Standard format");
  d.IM_IntXSize = header("<m_IntXSize>");
  isl.reportSection(1, 100, "ok");
  for (const ReaderStep& step : kReaders) {
    isl.log(step.logLine);
    step.reader(isl);
  }
  isl.log("Structures loaded");
}

}  // namespace isd
