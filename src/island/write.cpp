#include "island/write.h"

#include <algorithm>

#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void WriteGlobals(Island& isl) {
  OutputBuffer& o = isl.out;
  const IslandDataRec& d = isl.TheIsland;
  auto element = [&](const char* name, int32_t value, const char* prefix = "") {
    o.AddString(std::string(prefix) + "<" + name + ">" + std::to_string(value) + "</" + name + ">",
                true);
  };
  element("Width", d.IWidth);
  element("Height", d.IHeight);
  element("Clime", d.IClime);
  element("Difficulty", d.IDifficulty);
  element("m_XSize", d.IM_XSize, "<UsedChunks>");
  element("m_YSize", d.IM_YSize);
  if (d.BadFormat) element("m_ZSize", d.IM_ZSize);
  element("m_IntXSize", d.IM_IntXSize);
  o.AddString("<m_BitGrid>CDATA[", false);
  const int32_t w = d.IWidth / 4;
  o.AddInt(w);
  // The grid holds 128 bytes; a wider island gets 255 (all chunks used) for the rest, so the
  // length field always matches the bytes that follow.
  for (int32_t k = 0; k < w; ++k) o.AddByte(k < 128 ? d.BitGrid[static_cast<size_t>(k)] : 255);
  if (d.BadFormat) {
    o.AddString("]</></UsedChunks>", true);
  } else {
    o.AddString("]</m_BitGrid>", true);
    o.AddString("</UsedChunks>", true);
  }
}

namespace {

struct WriterStep {
  const char* logLine;  // nullptr: no log line
  void (*writer)(Island&);
};

void openManagers(Island& isl) {
  isl.out.AddString("<m_GOPManager><m_GRIDManager>", false);
}
void closeGridManager(Island& isl) {
  isl.out.AddString("</m_GRIDManager>", true);
}
void closeGopManager(Island& isl) {
  isl.out.AddString("</m_GOPManager>", true);
}
void writeSimple(Island& isl) {
  WriteSimpleObjects(isl, SimpleGrid);
}
void writeHandle(Island& isl) {
  WriteSimpleObjects(isl, HandleGrid);
}
void writeNature(Island& isl) {
  WriteNatureObjects(isl, true);
}
void writeGrass(Island& isl) {
  WriteNatureObjects(isl, false);
}

const WriterStep kTerrainWriters[] = {
    {"WriteGlobals", WriteGlobals},
    {"WriteBuildBlocker", WriteBuildBlocker},
    {"WriteDesertShapes", WriteDesertShapes},
    {"WriteSurfLines", WriteSurfLines},
    {"WriteCoastLines", WriteCoastLines},
    {"WriteLakes", WriteLakes},
    {"WriteSandbanks", WriteSandbanks},
    {"WriteFogbanks", WriteFogbanks},
    {"TerrainSplines", WriteTerrainSplines},
    {"WriteNatives", WriteNatives},
    {"WriteRivers", WriteRivers},
    {"WriteAIPoints", WriteAIPoints},
    {"WriteConstructionRecords", WriteConstructionRecords},
    {"WriteExplMessage", WriteExplMessage},
    {nullptr, openManagers},
    {"WriteHeighMtap", WriteHeightMap},
    {"WritePathBlocker", WritePathBlocker},
    {nullptr, closeGridManager},
};

const WriterStep kStreets = {"WriteStreets", WriteStreets};
const WriterStep kObjectWriters[] = {
    {"WriteSimpleObjects", writeSimple},      {"WriteHandleObjects", writeHandle},
    {"WriteNatureObjects", writeNature},      {"WriteGrassObjects", writeGrass},
    {"WriteSnapPartner", WriteSnapPartner},   {"WriteObjectNames", WriteObjectNames},
    {"WriteObjectGroups", WriteObjectGroups},
};

void run(Island& isl, const WriterStep& step) {
  if (step.logLine) isl.log(step.logLine);
  step.writer(isl);
}

}  // namespace

void InitNewIsland(Island& isl) {
  const IslandDataRec& d = isl.TheIsland;
  if (d.IWidth < 1 || d.IHeight < 1)
    throw WriteError("The island has no valid width and height (" + std::to_string(d.IWidth) +
                     " x " + std::to_string(d.IHeight) + "); it is not written.");
  // The rasters hold 256 by 256 tiles; a header far beyond that is damaged, and writing it
  // would produce rasters of up to gigabytes of zeros.
  if (d.IWidth > kMaxWritableSide || d.IHeight > kMaxWritableSide)
    throw WriteError("The island is too large to write (" + std::to_string(d.IWidth) + " x " +
                     std::to_string(d.IHeight) + "; at most " + std::to_string(kMaxWritableSide) +
                     " tiles a side).");
  // An island written back is about as large as the file it was read from: room for that
  // up front spares the buffer's growth copies.
  const size_t loaded = static_cast<size_t>(std::max(isl.in.IISize, 0));
  isl.out.reset(loaded + loaded / 16 + 65536);
  for (const WriterStep& step : kTerrainWriters) run(isl, step);
  // The old format keeps the streets after the object groups.
  if (!d.BadFormat) run(isl, kStreets);
  for (const WriterStep& step : kObjectWriters) run(isl, step);
  if (d.BadFormat) run(isl, kStreets);
  closeGopManager(isl);
  run(isl, {"WriteTextures", WriteTextures});
}

}  // namespace isd
