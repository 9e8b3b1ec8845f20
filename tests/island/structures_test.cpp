#include "island/structures.h"

#include <gtest/gtest.h>

#include <string>

#include "island/status.h"
#include "island/tables.h"

namespace isd {
namespace {

// The three numbering schemes agree: structure k in 1..17 shows table k-1, drawn by layer k-1,
// reported in the status row whose title names that table's section.
TEST(Structures, TableStructuresShowTheirTableOnTheirLayer) {
  for (int k = BuildBlockerStructure; k <= kLastTableStructure; ++k) {
    const StructureInfo& s = structureInfo(k);
    EXPECT_EQ(s.number, k);
    EXPECT_EQ(s.table, k - 1);
    EXPECT_EQ(s.layer, k - 1);
    EXPECT_EQ(structureOfTable(k - 1), k);
    EXPECT_EQ(tableOfLayer(s.layer), s.table);
    EXPECT_EQ(s.statusRow, statusRowOfTable(s.table)) << k;
  }
}

TEST(Structures, NamesRastersAndOutOfRange) {
  struct Case {
    int k;
    std::string caption, fileName;
    int table, layer, statusTitleRow;
  };
  const Case cases[] = {
      {0, "None", "None", -1, NoLayer, 0},
      {3, "Surflines", "SurfLines", SurfLinesGrid, SurfLinesLayer, SurfLinesRow},
      {18, "PathBlocker A", "PathBlockerA", -1, PathBlockerALayer, PathBlockerLayerRow},
      {19, "PathBlocker B", "PathBlockerB", -1, PathBlockerBLayer, PathBlockerLayerRow},
      {20, "HeightMap", "HeightMap", -1, HeightMapLayer, HeightMapRow},
      {21, "None", "None", -1, NoLayer, 0},
      {-1, "None", "None", -1, NoLayer, 0},
  };
  for (const Case& c : cases) {
    const StructureInfo& s = structureInfo(c.k);
    EXPECT_EQ(s.choiceCaption, c.caption) << c.k;
    EXPECT_EQ(s.fileName, c.fileName) << c.k;
    EXPECT_EQ(s.table, c.table) << c.k;
    EXPECT_EQ(s.layer, c.layer) << c.k;
    EXPECT_EQ(s.statusRow, c.statusTitleRow) << c.k;
  }
  EXPECT_EQ(tableOfLayer(PathBlockerALayer), -1);
  EXPECT_EQ(structureOfTable(SnapGrid), NoStructure);
}

TEST(Structures, StatusRowsMatchTheirTitles) {
  EXPECT_STREQ(statusRowTitle(statusRowOfTable(SurfLinesGrid)), "<SurfLines>");
  EXPECT_STREQ(statusRowTitle(statusRowOfTable(NativesGrid)), "<NativeSlots>");
  EXPECT_STREQ(statusRowTitle(statusRowOfTable(TerrainGrid)), "<TerrainNormalSplines>");
  EXPECT_STREQ(statusRowTitle(statusRowOfTable(StreetGrid)), "<Streets>");
  EXPECT_STREQ(statusRowTitle(statusRowOfTable(TextureGrid)), "<Terrain Textures>");
  EXPECT_STREQ(statusRowTitle(HeightMapRow), "<m_HeightMap>");
  EXPECT_STREQ(statusRowTitle(PathBlockerLayerRow), "<m_PathBlockerLayer>");
  EXPECT_EQ(statusRowOfTable(HIDGrid), 0);
}

}  // namespace
}  // namespace isd
