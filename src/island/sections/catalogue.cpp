/*
 * Lists every section of an island file in file order with the table it fills, its log lines, its
 * reader and its writer, and answers lookups by table. The single static array kSections is the
 * whole catalogue. sectionsInFileOrder hands it out unchanged, and sectionOfTable finds the entry
 * for a table by a linear scan. readerOfTable walks back from that entry to the nearest one that
 * has a reader, so the handle, nature and grass objects share GetAllObjects with the simple
 * objects. The four small wrappers fit writers that take a table or a flag to the one-argument
 * writer signature that SectionIO holds.
 */
#include "island/sections/catalogue.h"

#include "island/load.h"
#include "island/sections/sections.h"
#include "island/tables.h"
#include "island/write.h"

namespace isd {

namespace {

// The simple and handle writers differ only in the table they pass, and the nature and grass
// writers only in the flag.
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

// The log lines are the program's own, as they always were (typing errors included).
constexpr SectionIO kSections[] = {
    {Section::Header, -1, "Get Getm_BitGrid", Getm_BitGrid, "WriteGlobals", WriteGlobals},
    {Section::BuildBlocker, BuildBlockGrid, "Get GetBuildBlockerShapes", GetBuildBlockerShapes,
     "WriteBuildBlocker", WriteBuildBlocker},
    {Section::DesertShapes, DesertGrid, "Get GetDesertShapes", GetDesertShapes, "WriteDesertShapes",
     WriteDesertShapes},
    {Section::SurfLines, SurfLinesGrid, "Get GetSurfLines", GetSurfLines, "WriteSurfLines",
     WriteSurfLines},
    {Section::CoastLines, CoastBuildGrid, "Get GetCoastBuildingLines", GetCoastBuildingLines,
     "WriteCoastLines", WriteCoastLines},
    {Section::Lakes, LakeGrid, "Get GetLakes", GetLakes, "WriteLakes", WriteLakes},
    {Section::Sandbanks, SandGrid, "Get GetSandbanks", GetSandbanks, "WriteSandbanks",
     WriteSandbanks},
    {Section::Fogbanks, FogGrid, "Get GetFogbanks", GetFogbanks, "WriteFogbanks", WriteFogbanks},
    {Section::TerrainSplines, TerrainGrid, "Get GetTerrainNormalSplines", GetTerrainNormalSplines,
     "TerrainSplines", WriteTerrainSplines},
    {Section::Natives, NativesGrid, "Get GetNativeSlots", GetNativeSlots, "WriteNatives",
     WriteNatives},
    {Section::Rivers, RiverGrid, "Get GetRivers", GetRivers, "WriteRivers", WriteRivers},
    {Section::AIPoints, AIPointGrid, "Get GetAIPoints", GetAIPoints, "WriteAIPoints",
     WriteAIPoints},
    {Section::ConstructionRecords, ConstructGrid, "Get GetConstructionRecords",
     GetConstructionRecords, "WriteConstructionRecords", WriteConstructionRecords},
    {Section::ExplorationMessage, -1, "Get GetSendExplorationMessage", GetSendExplorationMessage,
     "WriteExplMessage", WriteExplMessage},
    {Section::HeightMap, -1, "Get Getm_HeightMap", Getm_HeightMap, "WriteHeighMtap",
     WriteHeightMap},
    {Section::PathBlocker, -1, "Get Getm_PathBlockerLayer", Getm_PathBlockerLayer,
     "WritePathBlocker", WritePathBlocker},
    {Section::Streets, StreetGrid, "Get GetStreets", GetStreets, "WriteStreets", WriteStreets},
    // GetAllObjects reads the simple and handle objects and the nature and grass objects.
    {Section::SimpleObjects, SimpleGrid, "Get GetAllObjects", GetAllObjects, "WriteSimpleObjects",
     writeSimple},
    {Section::HandleObjects, HandleGrid, nullptr, nullptr, "WriteHandleObjects", writeHandle},
    {Section::NatureObjects, NatureGrid, nullptr, nullptr, "WriteNatureObjects", writeNature},
    {Section::GrassObjects, GrassGrid, nullptr, nullptr, "WriteGrassObjects", writeGrass},
    {Section::SnapPartner, SnapGrid, "Get GetSnapPartner", GetSnapPartner, "WriteSnapPartner",
     WriteSnapPartner},
    {Section::ObjectNames, NamesGrid, "Get GetObjectNames", GetObjectNames, "WriteObjectNames",
     WriteObjectNames},
    {Section::ObjectGroups, OGroupGrid, "Get GetObjectGroups", GetObjectGroups, "WriteObjectGroups",
     WriteObjectGroups},
    {Section::Textures, -1, "Get GetTextureInfo", GetTextureInfo, "WriteTextures", WriteTextures},
};

}  // namespace

// The span views the static array, so it stays valid for as long as the program runs.
std::span<const SectionIO> sectionsInFileOrder() {
  return kSections;
}

// A negative table returns nullptr before the scan, so it never matches the -1 of the sections
// that fill no table, such as Header, HeightMap or Textures.
const SectionIO* sectionOfTable(int table) {
  if (table < 0) return nullptr;
  for (const SectionIO& s : kSections)
    if (s.table == table) return &s;
  return nullptr;
}

// The loop starts k one past the found index, and the test k-- > 0 decrements before the body
// runs, so the entry itself is checked first and index 0 last. For GrassGrid, neither its own
// entry nor the NatureObjects and HandleObjects entries before it have a reader, so SimpleObjects'
// GetAllObjects is returned.
SectionReader readerOfTable(int table) {
  const SectionIO* found = sectionOfTable(table);
  // A table that no section fills, or a negative one, has no reader.
  if (!found) return nullptr;
  // A section without a reader of its own is read with the one before it.
  for (size_t k = static_cast<size_t>(found - kSections) + 1; k-- > 0;)
    if (kSections[k].read) return kSections[k].read;
  return nullptr;
}

}  // namespace isd
