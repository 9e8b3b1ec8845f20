// The terrain sections of one file read through the whole load, in the file order the writer
// produces, and written back byte for byte by their writers.
#include <gtest/gtest.h>

#include "terrain_support.h"

using namespace terraintest;

namespace {

// The old format wraps the blob in <data> and closes it with "</>" before the outer closing tag;
// the standard format puts the blob straight inside.
Bytes wrappedBlob(const std::string& tag, const Bytes& payload, bool old) {
  Bytes b("<" + tag + (old ? "><data>" : ">"));
  return b.blob(payload).s(old ? "</></" + tag + ">" : "</" + tag + ">").crlf();
}

Bytes splines(bool old) {
  Bytes b("<TerrainNormalSplines><i><Points><i>");
  // Position holds three 32-bit floats, while the native positions below hold three 64-bit
  // integers.
  b.append(wrappedBlob("Position", Bytes().f32(1.5f).f32(2).f32(-3), old));
  b.s("<Height>7</Height>").crlf().s("<Widths><i>1</i>").crlf().s("<i>2</i>").crlf();
  b.s("</Widths>").crlf().s("</i>").crlf().s("</Points>").crlf().s("</i>").crlf();
  return b.s("</TerrainNormalSplines>").crlf();
}

Bytes natives(bool old) {
  Bytes b("<NativeSlots><i><ID>3</ID>");
  b.crlf().s("<GUID>100</GUID>").crlf().s("<BuildingSet>1</BuildingSet>").crlf();
  b.append(wrappedBlob("BuildingPosition", Bytes().i64(4096).i64(-8192).i64(0), old));
  b.s("<BuildingDirection>2</BuildingDirection>").crlf().s("<BuildingID>9</BuildingID>").crlf();
  b.s("<GateSet>0</GateSet>").crlf();
  b.append(wrappedBlob("GatePosition", Bytes().i64(1).i64(2).i64(3), old));
  b.s("<GateDirection>0</GateDirection>").crlf().s("<GateID>10</GateID>").crlf();
  b.s("<StreetPoints>").append(pointItem(5, 6, old)).s("</StreetPoints>").crlf();
  return b.s("</i>").crlf().s("</NativeSlots>").crlf();
}

Bytes rivers(bool old) {
  Bytes b("<Rivers><i><m_Setting>river</m_Setting>");
  // The river position blob is bare in both formats; only the blocking polygons and path blockings
  // follow the format.
  b.crlf().s("<m_Points><i><position>").blob(Bytes().f32(10).f32(1.5f).f32(20));
  b.s("</position>").crlf().s("<width>4</width>").crlf().s("<border>1</border>").crlf();
  b.s("<depth>2</depth>").crlf().s("</i>").crlf().s("</m_Points>").crlf();
  b.s("<m_BuildBlocking><Polygon>").append(pointItem(-1, 1, old)).s("</Polygon>").crlf();
  b.s("</m_BuildBlocking>").crlf();
  b.s("<m_PathBlockings>").append(pointItem(2, -2, old)).s("</m_PathBlockings>").crlf();
  return b.s("</i>").crlf().s("</Rivers>").crlf();
}

// The AI points are laid out the same in both formats.
Bytes aiPoints() {
  Bytes b("<AIPoints>");
  for (const char* id : {"0", "1"}) {
    b.s(std::string("<i><m_AIPointID>") + id + "</m_AIPointID>").crlf();
    b.s("<m_RasterPosition><x>12</x>").crlf().s("<y>34</y>").crlf();
    b.s("</m_RasterPosition>").crlf().s("</i>").crlf();
  }
  return b.s("</AIPoints>").crlf();
}

Bytes heightMap(bool old) {
  Bytes samples;
  // Sixty-four samples match the 8 x 8 header; k * 3 - 20 runs from -20 at k = 0 to 63 * 3 - 20 =
  // 169 at k = 63, the minimum and maximum checked below.
  for (int k = 0; k < 8 * 8; ++k) samples.i16(static_cast<int16_t>(k * 3 - 20));
  Bytes b("<m_HeightMap>");
  b.blob(samples);
  // The old format ends the height map with "</>" and no CRLF.
  return old ? b.s("</>") : b.s("</m_HeightMap>").crlf();
}

Bytes pathBlocker(bool old) {
  Bytes b("<m_PathBlockerLayer><BitGrid><m_XSize>2</m_XSize>");
  b.crlf().s("<m_YSize>2</m_YSize>").crlf();
  // Only the old format carries m_ZSize, which produces the "<m_ZSize> not needed" remark in
  // status row 17.
  if (old) b.s("<m_ZSize>0</m_ZSize>").crlf();
  b.s("<m_IntXSize>1</m_IntXSize>").crlf().s("<m_BitGrid>");
  Bytes grid;
  // Thirty-two bytes of bit grid, stepped by 29 so neighbouring bytes differ.
  for (int k = 0; k < 8 * 2 * 2; ++k) grid.u8(static_cast<uint8_t>(k * 29 + 1));
  b.blob(grid);
  if (old)
    b.s("</></BitGrid>").crlf();
  else
    b.s("</m_BitGrid>").crlf().s("</BitGrid>").crlf();
  return b.s("</m_PathBlockerLayer>").crlf();
}

class TerrainLoad : public ::testing::TestWithParam<bool> {};

TEST_P(TerrainLoad, SectionsComeBackByteForByte) {
  const bool old = GetParam();
  const Bytes expl = Bytes("<SendExplorationMessage>1</SendExplorationMessage>").crlf();
  Bytes terrain;
  // Sections are built in file order, so running the writers in the same order must reproduce
  // terrain exactly.
  terrain.append(splines(old)).append(natives(old)).append(rivers(old)).append(aiPoints());
  Bytes grid("<m_GOPManager><m_GRIDManager>");
  grid.append(heightMap(old)).append(pathBlocker(old)).s("</m_GRIDManager>").crlf();
  Bytes file = old ? isdtest::oldHeader(8, 8) : isdtest::standardHeader(8, 8);
  // The exploration message sits between the terrain sections and the GOPManager block.
  file.append(terrain).append(expl).append(grid).s("</m_GOPManager>").crlf();
  isd::Island isl;
  isdtest::loadBytes(isl, file);
  ASSERT_EQ(isl.TheIsland.BadFormat, old);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TerrainGrid), 1);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NativesGrid), 2);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::RiverGrid), 3);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::AIPointGrid), 2);
  EXPECT_EQ(isl.TheIsland.MinHeight, -20);
  EXPECT_EQ(isl.TheIsland.MaxHeight, 63 * 3 - 20);
  EXPECT_EQ(statusRow(isl, 17), "100%|100%|100%|100%|<m_ZSize> not needed");

  // Each group is written into an empty buffer, so the comparison covers only that group.
  isl.out.reset();
  for (auto writer :
       {isd::WriteTerrainSplines, isd::WriteNatives, isd::WriteRivers, isd::WriteAIPoints})
    writer(isl);
  EXPECT_EQ(std::string(isl.out.written()), terrain.str());
  isl.out.reset();
  isd::WriteExplMessage(isl);
  // The writers do not emit the GOPManager and GRIDManager wrapper, so it is added by hand to
  // match grid.
  isl.out.AddString("<m_GOPManager><m_GRIDManager>", false);
  isd::WriteHeightMap(isl);
  isd::WritePathBlocker(isl);
  isl.out.AddString("</m_GRIDManager>", true);
  EXPECT_EQ(std::string(isl.out.written()), expl.str() + grid.str());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, TerrainLoad, ::testing::Bool());

}  // namespace
