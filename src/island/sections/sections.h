// The section readers and writers. Each reader searches its section in the loaded file,
// fills its table, rasters or records and reports its status row; each writer appends its
// section to the output buffer. The drivers in load.cpp and write.cpp call them in order.
#pragma once

#include <string_view>

namespace isd {

struct Island;
class OutputBuffer;

// shapes.cpp
void GetBuildBlockerShapes(Island& isl);
void GetDesertShapes(Island& isl);
void WriteBuildBlocker(Island& isl);
void WriteDesertShapes(Island& isl);

// coastlines.cpp
void GetCoastBuildingLines(Island& isl);
void WriteCoastLines(Island& isl);

// surf.cpp (surf lines and sandbanks)
void GetSurfLines(Island& isl);
void GetSandbanks(Island& isl);
void WriteSurfLines(Island& isl);
void WriteSandbanks(Island& isl);

// lakes.cpp
void GetLakes(Island& isl);
void WriteLakes(Island& isl);

// fogbanks.cpp
void GetFogbanks(Island& isl);
void WriteFogbanks(Island& isl);

// splines.cpp
void GetTerrainNormalSplines(Island& isl);
void WriteTerrainSplines(Island& isl);

// natives.cpp
void GetNativeSlots(Island& isl);
void WriteNatives(Island& isl);

// rivers.cpp
void GetRivers(Island& isl);
void WriteRivers(Island& isl);

// aipoints.cpp
void GetAIPoints(Island& isl);
void WriteAIPoints(Island& isl);

// rasters.cpp (exploration message, height map, path-blocker layer)
void GetSendExplorationMessage(Island& isl);
void Getm_HeightMap(Island& isl);
void Getm_PathBlockerLayer(Island& isl);
void WriteExplMessage(Island& isl);
void WriteHeightMap(Island& isl);
void WritePathBlocker(Island& isl);

// constructions.cpp
void GetConstructionRecords(Island& isl);
void WriteConstructionRecords(Island& isl);

// streets.cpp
void GetStreets(Island& isl);
void WriteStreets(Island& isl);

// objects.cpp (simple and handle objects); GetAllObjects also starts the nature readers
void GetAllObjects(Island& isl);
void WriteSimpleObjects(Island& isl, int GridN);

// nature.cpp (nature and grass objects)
void GetNatureObjects(Island& isl, int I);
void GetGrassObjects(Island& isl, int I);
void WriteNatureObjects(Island& isl, bool IsNature);
// The same into `out`, reading nothing but the island's table and format (so that it may run
// beside the writing of other sections).
void WriteNatureObjects(const Island& isl, OutputBuffer& out, bool IsNature);

// The tags that open the sections read after the objects. Each reader searches the whole file
// for its tag; GetAllObjects searches them ahead of time on a thread that is free
// (InputBuffer::firstInFile).
inline constexpr std::string_view kSnapPartnerTag = "<SnapPartner>";
inline constexpr std::string_view kObjectNamesTag = "<ObjectNames>";
inline constexpr std::string_view kObjectGroupsTag = "<ObjectGroups>";
inline constexpr std::string_view kGopManagerEndTag = "</m_GOPManager>";

// objectlinks.cpp (snap partners, object names, object groups)
void GetSnapPartner(Island& isl);
void GetObjectNames(Island& isl);
void GetObjectGroups(Island& isl);
void WriteSnapPartner(Island& isl);
void WriteObjectNames(Island& isl);
void WriteObjectGroups(Island& isl);

// textures.cpp
void GetTextureInfo(Island& isl);
void WriteTextures(Island& isl);

}  // namespace isd
