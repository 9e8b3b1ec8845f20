// The position codec: reading coordinate cells in their units, writing positions back as the
// readers write them, the positions of each kind of row, and the windows' rules.
#include "island/positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "island/numbers.h"
#include "support/island_bytes.h"

namespace isd {
namespace {

// These short aliases keep the case tables on one line each: three position units and the two
// integer widths a cell is checked against.
constexpr auto FU = PositionUnit::FileUnits;
constexpr auto T = PositionUnit::Tiles;
constexpr auto FR = PositionUnit::FractionTiles;
constexpr auto B32 = IntegerWidth::Bits32;
constexpr auto B64 = IntegerWidth::Bits64;

TEST(PositionCodec, ReadsCoordinateCellsInTheirUnits) {
  struct Case {
    std::string text;
    PositionUnit unit;
    char sep;
    IntegerWidth width;
    CellRead read;
    double tiles;
    int64_t fileUnits;
  };
  // 4294967296 is 2^32, so it reads only at 64-bit width. An empty cell gives Empty, not
  // NotANumber. A sign '+', "Nan", "+Inf" and a file-unit fraction are all refused.
  const Case cases[] = {
      {"8192", FU, '.', B32, CellRead::Ok, 2, 8192},
      {"-6144", FU, '.', B32, CellRead::Ok, -1.5, -6144},
      {"5", T, '.', B32, CellRead::Ok, 5, 20480},
      {"1.5000000000000000", FR, '.', B32, CellRead::Ok, 1.5, 6144},
      {"-,2500000000000000", FR, ',', B32, CellRead::Ok, -0.25, -1024},
      {".0006103515625", FR, '.', B32, CellRead::Ok, 2.5 / 4096, 2},  // 2.5 units: to even
      {".0008544921875", FR, '.', B32, CellRead::Ok, 3.5 / 4096, 4},  // 3.5 units: to even
      {"4294967296", FU, '.', B64, CellRead::Ok, 1048576, 4294967296},
      {"4294967296", FU, '.', B32, CellRead::NotANumber, 0, 0},
      {"", FU, '.', B32, CellRead::Empty, 0, 0},
      {"", FR, '.', B32, CellRead::Empty, 0, 0},
      {"12.5", FU, '.', B64, CellRead::NotANumber, 0, 0},
      {"1,5", FR, '.', B32, CellRead::NotANumber, 0, 0},  // the other separator
      {"+7", T, '.', B32, CellRead::NotANumber, 0, 0},
      {"Nan", FR, '.', B32, CellRead::NotANumber, 0, 0},
      {"+Inf", FR, '.', B32, CellRead::NotANumber, 0, 0},
  };
  for (const Case& c : cases) {
    // These -99 starting values make sure an Ok read that left its output unset fails the value
    // checks.
    double tiles = -99;
    int64_t fileUnits = -99;
    EXPECT_EQ(readTiles(c.text, c.unit, c.sep, c.width, tiles), c.read) << c.text;
    EXPECT_EQ(readFileUnits(c.text, c.unit, c.sep, c.width, fileUnits), c.read) << c.text;
    if (c.read != CellRead::Ok) continue;
    EXPECT_DOUBLE_EQ(tiles, c.tiles) << c.text;
    EXPECT_EQ(fileUnits, c.fileUnits) << c.text;
  }
}

// Texts as the readers write them: integers plainly, fractions and scaled copies as
// AddSingleToGrid and AddInt64ToGrid format them.
TEST(PositionCodec, WritesTheReadersTexts) {
  // Each separator gets its own fresh tables, with the separator set before resetTables.
  for (char sep : {'.', ','}) {
    SectionTables g;
    g.decimalSeparator = sep;
    g.resetTables();
    // The values cover zero, a negative, a value beyond 32 bits (-2^32), and 6143, one unit short
    // of 1.5 tiles.
    for (int64_t v : {int64_t{0}, int64_t{8192}, int64_t{-1}, int64_t{123456789},
                      int64_t{-4294967296}, int64_t{6143}}) {
      g.AddInt64ToGrid(BuildBlockGrid, ShapeCol::X, 2, v, true);
      // A true last argument opens a new row, so the value just written sits on the last row.
      const int row = g.GetNumLinesInGrid(BuildBlockGrid);
      EXPECT_EQ(coordinateText(v, FU, sep), g.GetFromGrid(BuildBlockGrid, ShapeCol::X, row));
      // AddInt64ToGrid also fills the ScaledX cell, and scaledCopyText must reproduce exactly that
      // text.
      EXPECT_EQ(scaledCopyText(v, sep), g.GetFromGrid(BuildBlockGrid, ShapeCol::ScaledX, row));
      // The surf line stores v / 4096 tiles as a float, so the fraction text must match
      // AddSingleToGrid's formatting of that float.
      g.AddSingleToGrid(SurfLinesGrid, SurfCol::X, static_cast<float>(v / 4096.0), true);
      EXPECT_EQ(coordinateText(v, FR, sep),
                g.GetFromGrid(SurfLinesGrid, SurfCol::X, g.GetNumLinesInGrid(SurfLinesGrid)));
    }
    // Integer tiles: the nearest tile, halves to even.
    EXPECT_EQ(coordinateText(6144, T, sep), "2");
    // 6144 is 1.5 tiles and 10240 is 2.5 tiles, and both give "2". -4096 × 7 is exactly -7 tiles.
    EXPECT_EQ(coordinateText(10240, T, sep), "2");
    EXPECT_EQ(coordinateText(-4096 * 7, T, sep), "-7");
  }
}

// Each case is a row's cells from column 0, and its expected position cells in the order
// rowPositions lists them.
struct RowCase {
  int table;
  std::vector<std::string> cells;
  std::vector<PositionCells> expected;
};

// Only column 0 passes true, so one call appends exactly one row, whose cells are written from
// left to right.
void fill(SectionTables& g, int table, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c)
    g.AddStringToGrid(table, static_cast<int>(c), cells[c], c == 0);
}

// This builds an object row of 36 cells where only the kind and ID are set. An empty ID marks a
// row that continues the object above.
std::vector<std::string> objectRow(const char* kind, const char* id) {
  std::vector<std::string> row(36);
  row[ObjectCol::Kind] = kind;
  row[ObjectCol::ID] = id;
  return row;
}

// The five-field form carries scaled-copy columns, and the three-field form has none. Fog rows
// carry two tile positions. A native slot has a second position at columns 9 and 10, but a street
// point does not. Construct records, a snap marker of "0", HandleGrid "W" rows, and the snap,
// group and HID tables carry no positions.
TEST(PositionCodec, EachKindOfRowHasItsPositions) {
  const PositionCells scaled{1, 2, FU, 3, 4};
  const PositionCells plain{1, 2, FU};
  const PositionCells fraction{1, 2, FR};
  const std::vector<RowCase> cases = {
      {BuildBlockGrid, {"1", "0", "0"}, {scaled}},
      {CoastBuildGrid, {"", "0", "0"}, {scaled}},
      {LakeGrid, {"", "0", "0"}, {scaled}},
      {StreetGrid, {"0", "0", "0"}, {scaled}},
      {SurfLinesGrid, {"s", "1.0", "2.0"}, {fraction}},
      {TerrainGrid, {"", "1.0", "2.0"}, {fraction}},
      {FogGrid, {"f", "1", "2", "3", "4"}, {{1, 2, T}, {3, 4, T}}},
      {AIPointGrid, {"1", "1", "2"}, {{1, 2, T}}},
      {NativesGrid, {"3", "0", "0"}, {plain, {9, 10, FU}}},
      {NativesGrid, {"StreetPt", "0", "0"}, {plain}},
      {RiverGrid, {"river", "1.0", "2.0"}, {fraction}},
      {RiverGrid, {"", "1.0", "2.0"}, {fraction}},
      {RiverGrid, {"BuildBlock", "1", "2"}, {plain}},
      {RiverGrid, {"PathBlock", "1", "2"}, {plain}},
      {ConstructGrid, {"record"}, {}},
      {ConstructGrid, {"", "1", "2", "3"}, {plain}},
      {ConstructGrid, {"SnapPositions", "1", "2"}, {plain}},
      {ConstructGrid, {"SnapPositions", "0"}, {}},
      {SimpleGrid, objectRow("", "5"), {{5, 6, FU, 9, 10}}},
      {SimpleGrid, objectRow("", ""), {}},  // a continuation row
      {HandleGrid, objectRow("BL", "1"), {{5, 6, FU, 8, 9}}},
      {HandleGrid, objectRow("W", "7"), {}},
      {NatureGrid, {"5"}, {{5, 6, FU, 8, 9}}},
      {GrassGrid, {"5"}, {{5, 6, FU, 8, 9}}},
      {SnapGrid, {"1", "2"}, {}},
      {OGroupGrid, {"1", "2"}, {}},
      {HIDGrid, {"1", "SimpleGrid"}, {}},
  };
  for (const RowCase& c : cases) {
    SectionTables g;
    g.resetTables();
    fill(g, c.table, c.cells);
    const RowPositions p = rowPositions(g, c.table, 1);
    // ASSERT stops this case on a count mismatch, so the loop never indexes past the expected
    // list.
    ASSERT_EQ(p.count, static_cast<int>(c.expected.size())) << c.table << " " << c.cells[0];
    for (int k = 0; k < p.count; ++k) {
      const PositionCells& e = c.expected[static_cast<size_t>(k)];
      const PositionCells& a = p.cells[static_cast<size_t>(k)];
      EXPECT_EQ(a.x, e.x) << c.table;
      EXPECT_EQ(a.y, e.y) << c.table;
      EXPECT_EQ(a.unit, e.unit) << c.table;
      EXPECT_EQ(a.scaledX, e.scaledX) << c.table;
      EXPECT_EQ(a.scaledY, e.scaledY) << c.table;
    }
  }
}

// Moving a position writes the texts a reader would have written for the moved position.
TEST(PositionCodec, MovingWritesCanonicalTextsAndScaledCopies) {
  SectionTables g;
  g.decimalSeparator = ',';
  g.resetTables();
  // Row 2 holds, as the grid writers put it, where row 1 must land after a move of (2048, -4096).
  // So comparing every column from X to ScaledY checks both the coordinates and the scaled copies.
  g.AddInt64ToGrid(LakeGrid, LakeCol::X, 2, 4096, true);
  g.AddInt64ToGrid(LakeGrid, LakeCol::Y, 2, -10, false);
  g.AddInt64ToGrid(LakeGrid, LakeCol::X, 2, 4096 + 2048, true);  // where it should end up
  g.AddInt64ToGrid(LakeGrid, LakeCol::Y, 2, -10 - 4096, false);
  // This surf point is at (1.25, -3.0) tiles. Moving it by 1024 and 12288 units gives 1.25 + 0.25
  // = 1.5 and -3 + 3 = 0.
  g.AddSingleToGrid(SurfLinesGrid, SurfCol::X, 1.25f, true);
  g.AddSingleToGrid(SurfLinesGrid, SurfCol::Y, -3.0f, false);
  fill(g, AIPointGrid, {"1", "10", "20"});
  // The fog row's last cell is empty, so its second position (columns 3 and 4) is incomplete.
  fill(g, FogGrid, {"fog", "1", "2", "3", ""});

  ASSERT_TRUE(movePosition(g, LakeGrid, 1, rowPositions(g, LakeGrid, 1).first(), 2048, -4096));
  for (int col = LakeCol::X; col <= LakeCol::ScaledY; ++col)
    EXPECT_EQ(g.GetFromGrid(LakeGrid, col, 1), g.GetFromGrid(LakeGrid, col, 2)) << col;

  ASSERT_TRUE(movePosition(g, SurfLinesGrid, 1, tablePosition(SurfLinesGrid), 1024, 4096 * 3));
  EXPECT_EQ(g.GetFromGrid(SurfLinesGrid, SurfCol::X, 1), formatFraction(1.5f, ','));
  EXPECT_EQ(g.GetFromGrid(SurfLinesGrid, SurfCol::Y, 1), formatFraction(0.0f, ','));

  // Integer tiles move by whole tiles: 1.5 tiles round to 2.
  ASSERT_TRUE(movePosition(g, AIPointGrid, 1, tablePosition(AIPointGrid), 6144, -4096));
  EXPECT_EQ(g.GetFromGrid(AIPointGrid, AIPointCol::X, 1), "12");
  // The move of -4096 is one tile, so 20 − 1 = 19.
  EXPECT_EQ(g.GetFromGrid(AIPointGrid, AIPointCol::Y, 1), "19");

  // A position with an empty cell is not moved, and nothing changes.
  const RowPositions fog = rowPositions(g, FogGrid, 1);
  // The incomplete position returns false and leaves Right at "3". The complete first position
  // then moves by one tile on each axis: Left goes 1 → 2 and Top goes 2 → 3.
  EXPECT_FALSE(movePosition(g, FogGrid, 1, fog.cells[1], 4096, 4096));
  EXPECT_EQ(g.GetFromGrid(FogGrid, FogCol::Right, 1), "3");
  EXPECT_TRUE(movePosition(g, FogGrid, 1, fog.cells[0], 4096, 4096));
  EXPECT_EQ(g.GetFromGrid(FogGrid, FogCol::Left, 1), "2");
  EXPECT_EQ(g.GetFromGrid(FogGrid, FogCol::Top, 1), "3");
}

TEST(PositionCodec, WritingAPointGivesItBack) {
  SectionTables g;
  g.resetTables();
  fill(g, ConstructGrid, {"", "1", "2", "3"});
  fill(g, RiverGrid, {"river", "1.0", "2.0"});
  // The river stores floats, so this exact round trip holds because 123456 and 4096 × 300 both fit
  // in a float's 24-bit mantissa.
  for (const MapPoint p : {MapPoint{0, 0}, MapPoint{-8192, 123456}, MapPoint{4096 * 300, 7}}) {
    writePosition(g, ConstructGrid, 1, tablePosition(ConstructGrid), p);
    EXPECT_EQ(readPosition(g, ConstructGrid, 1, tablePosition(ConstructGrid)), p);
    // Writing a point changes only x and y, and leaves the z cell in column 3 alone.
    EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::Z, 1), "3");  // z stays
    writePosition(g, RiverGrid, 1, tablePosition(RiverGrid), p);
    EXPECT_EQ(readPosition(g, RiverGrid, 1, tablePosition(RiverGrid)), p);  // exact in a single
  }
}

// mapDrawingPosition turns a pair of cells into tiles for drawing. For example, 8192 and -2048
// file units become (2, -0.5). An empty or non-numeric cell, a fraction in file units, or a value
// beyond 32 bits gives false, and the position is then not compared.
TEST(PositionCodec, TheMapReadsEachLayersUnit) {
  struct Case {
    std::string x, y;
    PositionUnit unit;
    char sep;
    bool drawn;
    TilePosition p;
  };
  const Case cases[] = {
      {"8192", "-2048", FU, '.', true, {2, -0.5}},
      {"3", "4", T, '.', true, {3, 4}},
      {"1,5000000000000000", ",2500000000000000", FR, ',', true, {1.5, 0.25}},
      {"", "4", T, '.', false, {}},
      {"3", "x", T, '.', false, {}},
      {"1.5", "2", FU, '.', false, {}},
      {"4294967296", "0", FU, '.', false, {}},  // beyond 32 bits
  };
  for (const Case& c : cases) {
    TilePosition p;
    EXPECT_EQ(mapDrawingPosition(c.x, c.y, c.unit, c.sep, p), c.drawn) << c.x;
    if (c.drawn) {
      EXPECT_EQ(p, c.p) << c.x;
    }
  }
}

// The two windows that read the editor list guess the unit of its integers differently: the
// table locator takes both below 1000 for tiles, the zoom window either above 4096 for file units.
TEST(PositionCodec, TheEditorListRulesOfTheTwoWindows) {
  struct Case {
    std::string x, y;
    MapPoint located;
    TilePoint zoomed;
  };
  // For "5"/"7", both are below 1000 and neither is above 4096, so both windows use tiles. For
  // "500"/"2000", the locator reads file units because 2000 ≥ 1000, while the zoom window still
  // reads tiles. For "5"/"5000", both read file units, so the zoom divides by 4096. A fraction
  // such as 1.5 is tiles in both windows, which is 6144 units.
  const Case cases[] = {
      {"5", "7", {5 * 4096, 7 * 4096}, {5, 7}},
      {"500", "2000", {500, 2000}, {500, 2000}},
      {"5", "5000", {5, 5000}, {5 / 4096.0f, 5000 / 4096.0f}},
      {"1.5", "2", {6144, 8192}, {1.5f, 2}},
  };
  for (const Case& c : cases) {
    SectionTables g;
    StringTable& list = g.table(TempGrid);
    // TempGrid stands in as the editor list, with three columns and the values written to row 1.
    list.setColumnCount(3);
    list.setRowCount(2);
    list.setCell(EditorCol::X, 1, c.x);
    list.setCell(EditorCol::Y, 1, c.y);
    EXPECT_EQ(locateEditorRow(g, 1), c.located) << c.x << " " << c.y;
    auto zoomed = editorListPosition(g, 1);
    ASSERT_TRUE(zoomed);
    EXPECT_FLOAT_EQ(zoomed->x, c.zoomed.x) << c.x;
    EXPECT_FLOAT_EQ(zoomed->y, c.zoomed.y) << c.y;
  }
}

// On the demo island the table locator and the codec agree on every row the map draws, and
// every scaled copy is the one the codec writes.
TEST(PositionCodec, TheDemoIslandsPositions) {
  Island isl;
  ASSERT_TRUE(isdtest::loadDemoIsland(isl));
  const SectionTables& g = isl.grids;
  int located = 0;
  // Every table and every row is visited. Rows are numbered from 1.
  for (int table = 0; table <= kLastGrid; ++table) {
    for (int row = 1; row <= g.GetNumLinesInGrid(table); ++row) {
      for (const PositionCells& cells : rowPositions(g, table, row)) {
        auto p = readPosition(g, table, row, cells);
        // Cells that cannot be read are skipped, so only positions the codec reads are checked.
        if (!p) continue;
        if (cells.hasScaledCopy()) {
          EXPECT_EQ(g.GetFromGrid(table, cells.scaledX, row), scaledCopyText(p->x, '.'));
          EXPECT_EQ(g.GetFromGrid(table, cells.scaledY, row), scaledCopyText(p->y, '.'));
        }
      }
      const PositionCells map = mapRowPosition(g, table, row);
      auto p = readPosition(g, table, row, map);
      // Fog rows and rows the map cannot read are left out of the locator comparison.
      if (!p || table == FogGrid) continue;
      EXPECT_EQ(locateTableRow(g, table, row), p) << table << " " << row;
      ++located;
    }
  }
  // Requiring more than 50 located rows makes sure the comparisons actually ran and did not pass
  // over an empty or unread island.
  EXPECT_GT(located, 50);
}

}  // namespace
}  // namespace isd
