/*
 * Checks that four numbering schemes agree: structures, tables, drawing layers and status rows.
 * Each test reads the description records from structureInfo and gridInfo and compares them with
 * literal expectations. Structures inside the table range must map both ways to their table and
 * layer. Structures beyond it have a layer but no table, and any number outside the list gets the
 * "None" record. The last test makes sure the named column constants index the header texts the
 * tables carry.
 */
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
  // Each structure is checked both ways: structureOfTable must give back k for table k-1, and
  // tableOfLayer must give back the table for its layer.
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
  // 0, 21 and -1 all give the same "None" record with no table, no layer and status row 0.
  // Structures 18 to 20 have a layer but table -1. Entry 3 shows that the caption and the file
  // name may differ in case.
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
  // A layer that belongs to no table maps back to -1.
  EXPECT_EQ(tableOfLayer(PathBlockerALayer), -1);
  // SnapGrid has no structure of its own, so its lookup gives NoStructure.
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
  // A table without a status row gives 0, the same value the "None" record carries.
  EXPECT_EQ(statusRowOfTable(HIDGrid), 0);
}

// The column names say what the header texts of the tables say.
TEST(Columns, NamesMatchTheHeaderTexts) {
  struct Case {
    int table, column;
    const char* header;
  };
  // Headers are compared byte for byte, so every case pins the exact stored text of one column
  // constant in one table.
  const Case cases[] = {
      {BuildBlockGrid, ShapeCol::ScaledY, "y (sclaed)"},
      {DesertGrid, ShapeCol::Number, "Polygon nr"},
      {SurfLinesGrid, SurfCol::Z, "Pos z"},
      {SurfLinesGrid, SurfCol::Value, "Width"},
      {SandGrid, SurfCol::Value, "Length"},
      {CoastBuildGrid, CoastCol::DirectionUnits, "div 368640"},
      {CoastBuildGrid, CoastCol::Angle, "(true angle)"},
      {LakeGrid, LakeCol::WaterLevel, "water level"},
      {FogGrid, FogCol::Bottom, "bottom"},
      {NativesGrid, NativeCol::GateX, "Gatex"},
      {NativesGrid, NativeCol::GateDirection, "direction"},
      {NativesGrid, NativeCol::GateID, "GateID"},
      {RiverGrid, RiverCol::Depth, "depth"},
      {AIPointGrid, AIPointCol::Y, "<y>"},
      {ConstructGrid, ConstructCol::Type, "Type/nr"},
      {ConstructGrid, ConstructCol::TypeName, "<Name>"},
      {ConstructGrid, ConstructCol::SnapToHID, "<SnapToHID>"},
      {StreetGrid, StreetCol::Neighbours, "Neighbours"},
      {StreetGrid, StreetCol::Type, "type"},
      {SimpleGrid, ObjectCol::GroundHeight, "<z> Heightmap"},
      {SimpleGrid, ObjectCol::ScaledZ, "<z> scaled"},
      {HandleGrid, ObjectCol::PlayerID, "PlayerID"},
      {SimpleGrid, MeshCol::Int1, "Mesh 1"},
      {SimpleGrid, MeshCol::Int6, "Mesh 8"},
      {SimpleGrid, MovementCol::PosZ, "z"},
      {SimpleGrid, MovementCol::RotationW, "<Rotation><w>"},
      {SimpleGrid, MovementCol::ColorA, "<a>"},
      {SimpleGrid, MeshCol::IdleSequenceID, "<m_IdleSequenceID>"},
      {NatureGrid, NatureCol::Orientation, "Orientation"},
      {NatureGrid, NatureCol::Invisible, "Invis. ctr"},
      {GrassGrid, NatureCol::Variation, "Variation"},
      {TerrainGrid, SplineCol::Width2, "<i>"},
      {SnapGrid, SnapCol::Partner, "<v> (PID)"},
      {NamesGrid, NameCol::Name, "Name"},
      {OGroupGrid, GroupCol::HIDs, "Groups"},
      {TextureGrid, TextureCol::Textures, "Textures in field"},
      {HIDGrid, HIDCol::Table, "in Grid"},
  };
  // headers.at throws on a column index past the header list, so a constant that is too large
  // fails the test instead of reading stray memory.
  for (const Case& c : cases)
    EXPECT_EQ(gridInfo(c.table).headers.at(static_cast<size_t>(c.column)), c.header)
        << c.table << "/" << c.column;
}

}  // namespace
}  // namespace isd
