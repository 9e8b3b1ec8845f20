// The map's layer drawing on small islands: 16 by 16 tiles drawn into 64 by 64 layers, so a
// tile is 4 layer pixels and a position (x, y) in tiles lies at pixel (4x, 4(16 - y)).
#include "render/layerdrawing.h"

#include <gtest/gtest.h>

#include "map_test_support.h"

using maptest::addRow;
using maptest::countNot;
using maptest::px;
using maptest::units;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// One drawing on a 16-tile island: Scaler 4 gives 4 pixels a tile on the 64-pixel layers, and both
// layers start white.
struct Drawing {
  std::unique_ptr<isd::Island> isl = maptest::squareIsland(16);
  mapdraw::LayerSettings settings;
  // Heights indexed [row y][column x], all zero unless a test sets them.
  mapdraw::DrawPass::ScaledHeights scaled{};
  mapdraw::DrawFilters filters;
  QImage info{64, 64, QImage::Format_ARGB32};
  QImage height{64, 64, QImage::Format_ARGB32};
  // The pen is kept across draws, so a line can continue from where the last one ended.
  QPoint pen;
  bool editMode = false;
  bool crosshair = false;
  QPoint crosshairAt;

  Drawing() {
    info.fill(kWhite);
    height.fill(kWhite);
  }
  // A fresh pass is built on each draw, so filters, edit mode or crosshair changed after the
  // Drawing was made apply to the next draw. Opacity 128 is 0x80, the alpha the path-blocker
  // raster shows.
  mapdraw::DrawPass pass() {
    mapdraw::DrawPass p(*isl, settings, scaled);
    p.filters = filters;
    p.editMode = editMode;
    p.Scaler = 4;
    p.displaySize = 64;
    p.opacity = 128;
    p.crosshair = crosshair;
    p.crosshairAt = crosshairAt;
    return p;
  }
  // Every layer starts switched off.
  void on(int layer) { settings.DrawItems[static_cast<size_t>(layer)] = true; }
  void draw() { mapdraw::drawLayers(pass(), info, pen, height); }
  uint32_t colour(int layer) const { return settings.DrawColors[static_cast<size_t>(layer)]; }
};

// Twenty layer colours and four greys for the path-blocker values; no layer is on by default.
TEST(LayerDrawing, InitialColoursAndPathColours) {
  mapdraw::LayerSettings s;
  const uint32_t expected[] = {0xFFFF00FF, 0xFFFF0000, 0xFF007F7F, 0xFF00007F, 0xFF00FFFF,
                               0xFF007F7F, 0xFFFFFFFF, 0xFF007F7F, 0xFF0000FF, 0xFFFF0000,
                               0xFF7F7F00, 0xFF000000, 0xFF7F7F7F, 0xFF7F007F, 0xFF007F00,
                               0xFF00FF00, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF, 0xFF7F7F7F};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(s.DrawColors[size_t(i)], expected[i]) << "layer " << i;
  EXPECT_EQ(s.PathColors,
            (std::array<uint32_t, 4>{0xFF202020, 0xFF606060, 0xFFA0A0A0, 0xFFE0E0E0}));
  for (bool item : s.DrawItems) EXPECT_FALSE(item);
}

// Arguments: row 1, x in column 1, y in column 2, 16 tiles, 4 pixels a tile. Integer tiles "3","5"
// give x = 3 * 4 = 12 and y = 4 * (16 - 5) = 44. File units are 4096 a tile, so 12288 is 3 tiles
// and 2048 is half a tile: y = 4 * 15.5 = 62. Positions off the island are still accepted: (-1,
// 17) gives (-4, -4).
TEST(LayerDrawing, GetCoordsConvertsTheThreeFormats) {
  auto isl = maptest::squareIsland(16);
  using enum mapdraw::CoordFormat;
  struct Case {
    std::string x, y;
    mapdraw::CoordFormat format;
    bool ok;
    QPointF expected;
  } cases[] = {
      {"3", "5", IntegerTiles, true, {12, 44}},     {"12288", "20480", FileUnits, true, {12, 44}},
      {"2048", "2048", FileUnits, true, {2, 62}},  // half tiles
      {"3.5", "12.25", FloatTiles, true, {14, 15}}, {"-1", "17", IntegerTiles, true, {-4, -4}},
      {"", "5", IntegerTiles, false, {}},           {"3", "", FileUnits, false, {}},
      {"3.5", "5", IntegerTiles, false, {}},      // a fraction is not an integer
      {"2147483648", "5", FileUnits, false, {}},  // beyond 32 bits
      {"abc", "5", FloatTiles, false, {}},          {"Nan", "5", FloatTiles, false, {}},
  };
  for (const Case& c : cases) {
    // The grids are cleared before each case, so row 1 is always this case's row.
    isl->ClearStringGrids();
    addRow(*isl, 7, {"1", c.x, c.y});
    QPointF p;
    const bool ok = mapdraw::GetCoords(isl->grids.cells(7), 1, c.format, 1, 2, 16, 4.0, '.', p);
    EXPECT_EQ(ok, c.ok) << c.x << " " << c.y << " format " << static_cast<int>(c.format);
    if (ok && c.ok) {
      EXPECT_EQ(p, c.expected) << c.x << " " << c.y;
    }
  }
}

// A fraction is read only with the island's separator; "3,5" fails when the separator is '.'.
TEST(LayerDrawing, GetCoordsReadsFractionsWithTheIslandSeparator) {
  auto isl = maptest::squareIsland(16);
  addRow(*isl, 2, {"1", "3,5", "12,25"});
  QPointF p;
  const auto fraction = mapdraw::CoordFormat::FloatTiles;
  ASSERT_TRUE(mapdraw::GetCoords(isl->grids.cells(2), 1, fraction, 1, 2, 16, 4.0, ',', p));
  EXPECT_EQ(p, QPointF(14, 15));
  EXPECT_FALSE(mapdraw::GetCoords(isl->grids.cells(2), 1, fraction, 1, 2, 16, 4.0, '.', p));
}

// Tile (2, 14) gives pixel (8, 8); the mark covers (8, 8) to (10, 10), nine pixels of layer 7's
// colour.
TEST(LayerDrawing, AMarkIsA3By3SquareInTheLayerColour) {
  Drawing d;
  addRow(*d.isl, 7, {"1", units(2), units(14)});  // pixel (8, 8)
  d.on(7);
  d.draw();
  for (int y = 8; y <= 10; ++y)
    for (int x = 8; x <= 10; ++x) EXPECT_EQ(px(d.info, x, y), 0xFF007F7Fu);
  EXPECT_EQ(countNot(d.info, kWhite), 9);
}

// Neither empty tables on switched-on layers nor rows on a switched-off layer draw a pixel.
TEST(LayerDrawing, EmptyTablesAndSwitchedOffLayersDrawNothing) {
  Drawing d;
  for (int layer = 0; layer <= 16; ++layer) d.on(layer);
  d.draw();
  EXPECT_EQ(countNot(d.info, kWhite), 0);

  Drawing off;
  addRow(*off.isl, 7, {"1", units(2), units(14)});
  off.draw();
  EXPECT_EQ(countNot(off.info, kWhite), 0);
}

// A row with a first column starts a new element; rows with it empty continue it. (12, 4) and (20,
// 12) lie on the first two edges, (12, 12) on the closing edge from (20, 20) to (4, 4), and (26,
// 12) midway between the two elements, where no line is drawn.
TEST(LayerDrawing, PolygonsAreClosedAndOpenLinesAreNot) {
  struct Case {
    int table;
    bool closed;
  } cases[] = {{0, true}, {1, true}, {4, true}, {3, false}};
  for (const Case& c : cases) {
    Drawing d;
    // Two elements: (4,4) (20,4) (20,20) and (32,4) (48,4) (48,20).
    addRow(*d.isl, c.table, {"1", units(1), units(15)});
    addRow(*d.isl, c.table, {"", units(5), units(15)});
    addRow(*d.isl, c.table, {"", units(5), units(11)});
    addRow(*d.isl, c.table, {"2", units(8), units(15)});
    addRow(*d.isl, c.table, {"", units(12), units(15)});
    addRow(*d.isl, c.table, {"", units(12), units(11)});
    d.on(c.table);
    d.draw();
    const uint32_t colour = d.colour(c.table);
    EXPECT_EQ(px(d.info, 12, 4), colour) << "table " << c.table;  // first edge of the first
    EXPECT_EQ(px(d.info, 20, 12), colour);                        // second edge
    EXPECT_EQ(px(d.info, 40, 4), colour);                         // first edge of the second
    EXPECT_EQ(px(d.info, 26, 12), kWhite) << "no line between two elements";
    const uint32_t closing = c.closed ? colour : kWhite;
    EXPECT_EQ(px(d.info, 12, 12), closing) << "table " << c.table;  // (20,20) back to (4,4)
    EXPECT_EQ(px(d.info, 40, 12), closing) << "table " << c.table;  // (48,20) back to (32,4)
  }
}

// Tables 2, 5 and 16 read fractional tiles and never close their lines.
TEST(LayerDrawing, FractionTablesDrawOpenLines) {
  for (int table : {2, 5, 16}) {
    Drawing d;
    addRow(*d.isl, table, {"1", "1.0", "15.0"});
    addRow(*d.isl, table, {"", "5.0", "15.0"});
    addRow(*d.isl, table, {"", "5.0", "11.0"});
    d.on(table);
    d.draw();
    EXPECT_EQ(px(d.info, 12, 4), d.colour(table)) << table;
    EXPECT_EQ(px(d.info, 12, 12), kWhite) << table;
  }
}

// (3.5, 12.25) gives pixel (3.5 * 4, 4 * 3.75) = (14, 15); one point draws its mark only.
TEST(LayerDrawing, ASinglePointSurfLineIsOneMarkWithoutLine) {
  Drawing d;
  addRow(*d.isl, 2, {"1", "3.5", "12.25"});  // pixel (14, 15)
  d.on(2);
  d.draw();
  EXPECT_EQ(countNot(d.info, kWhite), 9);
  EXPECT_EQ(px(d.info, 14, 15), d.colour(2));
}

// The row with an id but no position is skipped, so the next row still joins (4, 4) to (20, 4).
TEST(LayerDrawing, ARowWithoutPositionBreaksNothing) {
  Drawing d;
  addRow(*d.isl, 3, {"1", units(1), units(15)});
  addRow(*d.isl, 3, {"2", "", ""});  // its start is lost: the line goes on
  addRow(*d.isl, 3, {"", units(5), units(15)});
  d.on(3);
  d.draw();
  EXPECT_EQ(px(d.info, 12, 4), d.colour(3));
}

// The polygon runs (40,44), (56,44), (56,56) and closes at (40,44), leaving the pen there. (22,
// 24) lies midway from there to the coast line's first point (4, 4), so it stays white.
TEST(LayerDrawing, ALineWhoseFirstRowContinuesStartsAtItsOwnFirstPoint) {
  Drawing d;
  // A polygon leaves the pen at (40, 44).
  addRow(*d.isl, 0, {"1", units(10), units(5)});
  addRow(*d.isl, 0, {"", units(14), units(5)});
  addRow(*d.isl, 0, {"", units(14), units(2)});
  // The coast line's first row has an empty first column.
  addRow(*d.isl, 3, {"", units(1), units(15)});
  addRow(*d.isl, 3, {"", units(5), units(15)});
  d.on(0);
  d.on(3);
  d.draw();
  EXPECT_EQ(px(d.info, 12, 4), d.colour(3));
  EXPECT_EQ(px(d.info, 22, 24), kWhite) << "no line from where the polygon ended";
}

// Rows whose numbers do not parse (text, a fraction for an integer, a value beyond 32 bits, a fog
// bank with an empty column) are skipped. Two marks remain, 2 * 9 = 18 pixels: table 7's at (8, 8)
// and table 10's at (24, 8).
TEST(LayerDrawing, MalformedNumbersSkipTheRowAndTheRedrawCompletes) {
  Drawing d;
  addRow(*d.isl, 7, {"1", "abc", units(14)});
  addRow(*d.isl, 7, {"2", "12.5", units(14)});
  addRow(*d.isl, 7, {"3", "99999999999", units(14)});
  addRow(*d.isl, 7, {"4", units(2), units(14)});
  addRow(*d.isl, 9, {"x", "1", "1"});
  addRow(*d.isl, 6, {"1", "2", "14", "", "6"});
  addRow(*d.isl, 10, {"Haus", units(6), units(14)});  // a later layer is drawn all the same
  for (int layer : {6, 7, 9, 10}) d.on(layer);
  d.draw();
  EXPECT_EQ(px(d.info, 8, 8), d.colour(7));
  EXPECT_EQ(px(d.info, 24, 8), d.colour(10));
  EXPECT_EQ(countNot(d.info, kWhite), 18);
}

// Object tables take the position from columns 5 and 6; the tile (9, 9) in columns 1 and 2 draws
// nothing.
TEST(LayerDrawing, ObjectTablesReadColumnsFiveAndSix) {
  for (int table : {12, 13, 14, 15}) {
    Drawing d;
    addRow(*d.isl, table, {"1", units(9), units(9), "", "", units(2), units(14)});
    d.on(table);
    d.draw();
    EXPECT_EQ(px(d.info, 8, 8), d.colour(table)) << table;
    EXPECT_EQ(countNot(d.info, kWhite), 9) << table;
  }
}

// Tiles (2, 14) and (10, 6) give the corners (8, 8) and (40, 40). The outline is black; the layer
// colour, set to red here, marks one pixel right of and below each corner; the inside stays white.
TEST(LayerDrawing, FogBanksAreBlackRectanglesWithCornerMarks) {
  Drawing d;
  d.settings.DrawColors[6] = 0xFFFF0000;
  addRow(*d.isl, 6, {"1", "2", "14", "10", "6"});  // (8, 8) to (40, 40)
  d.on(6);
  d.draw();
  for (QPoint outline :
       {QPoint(8, 20), QPoint(24, 40), QPoint(40, 24), QPoint(24, 8), QPoint(8, 8), QPoint(40, 40)})
    EXPECT_EQ(px(d.info, outline.x(), outline.y()), kBlack) << outline.x() << "," << outline.y();
  for (QPoint mark : {QPoint(9, 9), QPoint(41, 9), QPoint(9, 41), QPoint(41, 41)})
    EXPECT_EQ(px(d.info, mark.x(), mark.y()), 0xFFFF0000u) << mark.x() << "," << mark.y();
  EXPECT_EQ(px(d.info, 24, 24), kWhite);
}

// With the default filters types 1, 2, 3 and 5 show, while types 4 and 7 do not.
TEST(LayerDrawing, AIPointsFollowTheTypeFilters) {
  Drawing d;
  addRow(*d.isl, 9, {"1", "1", "15"});   // (4, 4)
  addRow(*d.isl, 9, {"2", "5", "15"});   // (20, 4)
  addRow(*d.isl, 9, {"4", "9", "15"});   // (36, 4)
  addRow(*d.isl, 9, {"5", "13", "15"});  // (52, 4)
  addRow(*d.isl, 9, {"3", "1", "11"});   // (4, 20)
  addRow(*d.isl, 9, {"7", "5", "11"});   // (20, 20)
  d.on(9);
  d.draw();
  const uint32_t red = d.colour(9);
  EXPECT_EQ(px(d.info, 4, 4), red);
  EXPECT_EQ(px(d.info, 20, 4), red);
  EXPECT_EQ(px(d.info, 36, 4), kWhite) << "type 4 never shows";
  EXPECT_EQ(px(d.info, 52, 4), red);
  EXPECT_EQ(px(d.info, 4, 20), red);
  EXPECT_EQ(px(d.info, 20, 20), kWhite);

  d.filters.aiType2 = false;
  // The redraw removes the earlier type-2 mark, so marks do not outlive a draw whose filters drop
  // them.
  d.draw();
  EXPECT_EQ(px(d.info, 20, 4), kWhite);
  EXPECT_EQ(px(d.info, 4, 4), red);
}

// Which of the three river filters are on.
struct RiverCase {
  bool points, build, path;
};

class RiverDrawing : public ::testing::TestWithParam<RiverCase> {};

// A row with an empty first column is a river point in fractional tiles; BuildBlock rows join
// (8,16), (40,16), (40,48); a PathBlock row's mark covers (25, 33); the row of any other name, at
// (4, 60), never shows. (16, 24) lies on the closing edge from (40, 48) to (8, 16), drawn only
// when the path filter is on too.
TEST_P(RiverDrawing, FiltersDecideWhatOfTheRiverShows) {
  const RiverCase c = GetParam();
  Drawing d;
  d.filters.riverPoints = c.points;
  d.filters.riverBuild = c.build;
  d.filters.riverPath = c.path;
  addRow(*d.isl, 8, {"", "1.0", "15.0"});                   // river point (4, 4)
  addRow(*d.isl, 8, {"BuildBlock", units(2), units(12)});   // (8, 16)
  addRow(*d.isl, 8, {"BuildBlock", units(10), units(12)});  // (40, 16)
  addRow(*d.isl, 8, {"BuildBlock", units(10), units(4)});   // (40, 48)
  addRow(*d.isl, 8, {"PathBlock", units(6), units(8)});     // (24, 32)
  addRow(*d.isl, 8, {"Something", units(1), units(1)});     // never drawn
  d.on(8);
  d.draw();
  const uint32_t blue = d.colour(8);
  EXPECT_EQ(px(d.info, 4, 4), c.points ? blue : kWhite);
  EXPECT_EQ(px(d.info, 24, 16), c.build ? blue : kWhite);
  EXPECT_EQ(px(d.info, 40, 32), c.build ? blue : kWhite);
  // The build-block line is closed back to its first point at the first path-block row.
  EXPECT_EQ(px(d.info, 16, 24), c.build && c.path ? blue : kWhite);
  EXPECT_EQ(px(d.info, 25, 33), c.path ? blue : kWhite);
  EXPECT_EQ(px(d.info, 5, 61), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Filters, RiverDrawing,
                         ::testing::Values(RiverCase{true, true, false},
                                           RiverCase{true, true, true},
                                           RiverCase{false, true, true},
                                           RiverCase{true, false, true},
                                           RiverCase{false, false, false}));

// PBlockA[x][y]: tile (2, 13) is the square from (8, 12) to (11, 15). Values 0 to 3 take the path
// grey of that index with alpha 0x80, so the unset value 0 at (20, 12) is drawn too; 9 draws
// nothing. The draw writes that alpha into the settings' path colours as well. Raster B, value 2,
// shows only when A's layer is off.
TEST(LayerDrawing, PathBlockerRasterUsesPathColoursWithTheInfoOpacity) {
  Drawing d;
  d.isl->TheTiles.PBlockA[2][13] = 3;  // x 2, y 13: square (8, 12)
  d.isl->TheTiles.PBlockA[3][13] = 1;  // square (12, 12)
  d.isl->TheTiles.PBlockA[4][13] = 9;  // not a path-blocker value
  d.isl->TheTiles.PBlockB[2][13] = 2;
  d.on(17);
  d.on(18);
  d.draw();
  EXPECT_EQ(px(d.info, 8, 12), 0x80E0E0E0u) << "both switches on: raster A";
  EXPECT_EQ(px(d.info, 11, 15), 0x80E0E0E0u);
  EXPECT_EQ(px(d.info, 12, 12), 0x80606060u);
  EXPECT_EQ(px(d.info, 16, 12), kWhite);
  EXPECT_EQ(px(d.info, 20, 12), 0x80202020u);
  EXPECT_EQ(px(d.info, 8, 2), kWhite) << "the top row of squares lies above y = 16";
  EXPECT_EQ(d.settings.PathColors[0], 0x80202020u);

  Drawing b;
  b.isl->TheTiles.PBlockB[2][13] = 2;
  b.on(18);
  b.draw();
  EXPECT_EQ(px(b.info, 8, 12), 0x80A0A0A0u);
}

// Height 200 is 0xC8 in each channel of its square; height 0 draws black. The info layer turns
// black, wiping the mark, and only the crosshair's white lines remain on it: 2 * (64 - 9) pixels.
TEST(LayerDrawing, HeightMapBlackensTheInfoLayerAndFillsTheHeightLayer) {
  Drawing d;
  d.isl->TheIsland.MaxHeight = 10;
  d.scaled[13][2] = 200;  // row y 13, column x 2: square (8, 12)
  addRow(*d.isl, 7, {"1", units(2), units(14)});
  d.height.fill(0x12345678);
  d.on(7);
  d.on(19);
  d.crosshair = true;
  d.crosshairAt = QPoint(30, 30);
  d.draw();
  EXPECT_EQ(px(d.height, 8, 12), 0xFFC8C8C8u);
  EXPECT_EQ(px(d.height, 11, 15), 0xFFC8C8C8u);
  EXPECT_EQ(px(d.height, 12, 12), 0xFF000000u);
  EXPECT_EQ(px(d.height, 0, 0), 0x12345678u) << "the height layer is not cleared first";
  EXPECT_EQ(px(d.info, 8, 8), kBlack) << "table drawings are wiped";
  EXPECT_EQ(px(d.info, 30, 5), kWhite);
  EXPECT_EQ(px(d.info, 5, 30), kWhite);
  // Two white lines of 64 pixels, each without the 9 of the gap at the centre.
  EXPECT_EQ(countNot(d.info, kBlack), 2 * (64 - 9));
}

// With MaxHeight 0 the height layer draws nothing: the mark stays and the height layer keeps its
// fill.
TEST(LayerDrawing, HeightMapWithoutHeightsLeavesBothLayers) {
  Drawing d;
  d.isl->TheIsland.MaxHeight = 0;
  addRow(*d.isl, 7, {"1", units(2), units(14)});
  d.height.fill(0x12345678);
  d.on(7);
  d.on(19);
  d.draw();
  EXPECT_EQ(px(d.info, 8, 8), d.colour(7));
  EXPECT_EQ(countNot(d.height, 0x12345678), 0);
}

// The info layer is filled with 0 first; the white pixels expected in the gap show the drawing
// repaints the background itself. The lines cross at (9, 9) with a gap from 5 to 13, and their
// dark edges lie one pixel either side, drawn over other marks as well.
TEST(LayerDrawing, CrosshairIsTwoWhiteLinesWithDarkEdgesAndAGapOverTheMarkedElement) {
  Drawing d;
  d.settings.DrawColors[7] = 0xFF112233;
  addRow(*d.isl, 7, {"1", units(2), units(14)});  // a mark over (8, 8) .. (10, 10)
  addRow(*d.isl, 7, {"1", units(2), units(7)});   // another over (8, 36) .. (10, 38)
  d.on(7);
  d.crosshair = true;
  d.crosshairAt = QPoint(9, 9);  // on the first mark
  d.info.fill(0);
  d.draw();
  // The marked element shows whole in the gap at the centre.
  for (int x = 8; x <= 10; ++x)
    for (int y = 8; y <= 10; ++y) EXPECT_EQ(px(d.info, x, y), 0xFF112233u) << x << "," << y;
  // Four pixels of gap on each side of the centre: the dark edges stop there too.
  EXPECT_EQ(px(d.info, 8, 14), kBlack) << "past the gap";
  EXPECT_EQ(px(d.info, 8, 13), kWhite) << "the gap's end";
  EXPECT_EQ(px(d.info, 4, 8), kBlack) << "past the gap";
  EXPECT_EQ(px(d.info, 5, 8), kWhite) << "the gap's end";
  EXPECT_EQ(px(d.info, 9, 36), kWhite) << "over another mark";
  EXPECT_EQ(px(d.info, 8, 36), kBlack) << "its edge too";
  EXPECT_EQ(px(d.info, 9, 63), kWhite);
  EXPECT_EQ(px(d.info, 63, 9), kWhite);
  // A dark line on each side of both lines.
  for (QPoint edge : {QPoint(8, 20), QPoint(10, 20), QPoint(30, 8), QPoint(30, 10)})
    EXPECT_EQ(px(d.info, edge.x(), edge.y()), kBlack) << edge.x() << "," << edge.y();
  EXPECT_EQ(px(d.info, 11, 20), kWhite) << "one pixel of edge";
}

// In edit mode the editor list gives the positions, from columns 1 and 2 even for table 12; the
// table's own row at tile (9, 9) is not read. Fog banks read the editor list too: (24, 40) is on
// the rectangle's bottom edge.
TEST(LayerDrawing, EditModeReadsTheEditorList) {
  Drawing d;
  d.isl->grids.table(isd::TempGrid).setColumnCount(5);
  addRow(*d.isl, isd::TempGrid, {"1", units(2), units(14)});
  addRow(*d.isl, 12, {"1", "", "", "", "", units(9), units(9)});  // own table: not read
  d.on(12);
  d.editMode = true;
  d.draw();
  EXPECT_EQ(px(d.info, 8, 8), d.colour(12));
  EXPECT_EQ(countNot(d.info, kWhite), 9);

  Drawing fog;
  fog.isl->grids.table(isd::TempGrid).setColumnCount(5);
  addRow(*fog.isl, isd::TempGrid, {"1", "2", "14", "10", "6"});
  fog.on(6);
  fog.editMode = true;
  fog.draw();
  EXPECT_EQ(px(fog.info, 24, 40), kBlack);
}

// y 0 gives pixel row 4 * 16 = 64, just below the 64-pixel layer.
TEST(LayerDrawing, APointOnTheSouthEdgeFallsOffTheLayer) {
  Drawing d;
  addRow(*d.isl, 7, {"1", units(2), units(0)});
  d.on(7);
  d.draw();
  EXPECT_EQ(countNot(d.info, kWhite), 0);
}

// Lines to points near the 32-bit limits are clipped to the layer, and the last point, tile (1,
// 1), still lands at (4, 60).
TEST(LayerDrawing, FarAwayPointsAreClippedNotTraced) {
  Drawing d;
  addRow(*d.isl, 3, {"1", "2147483647", "-2147483648"});
  addRow(*d.isl, 3, {"", "-2147483648", "2147483647"});
  addRow(*d.isl, 3, {"", units(1), units(1)});
  d.on(3);
  d.draw();
  EXPECT_EQ(px(d.info, 4, 60), d.colour(3));
}

// One line drawer for both windows: the map sets both end pixels, the zoom window leaves the
// end pixel to whatever is drawn there next.
TEST(LayerDrawing, LineEndsAreAParameterOfTheOneLineDrawer) {
  using mapdraw::LineEnds;
  // From (2, 3) to (9, 3) Both sets 8 pixels and StartOnly 7; a line of length zero sets 1 or 0. A
  // line running off the 16-pixel image stops at its edge: (5, 5) to (5, 40) sets rows 5 to 15, 11
  // pixels. Every case leaves the pen at the target.
  struct Case {
    LineEnds ends;
    QPoint from, to;
    int pixels;   // pixels set on the 16 by 16 image
    bool endSet;  // whether the end pixel is one of them (when it lies on the image)
  } cases[] = {
      {LineEnds::Both, {2, 3}, {9, 3}, 8, true},
      {LineEnds::StartOnly, {2, 3}, {9, 3}, 7, false},
      {LineEnds::Both, {4, 4}, {4, 4}, 1, true},
      {LineEnds::StartOnly, {4, 4}, {4, 4}, 0, false},
      {LineEnds::Both, {1, 1}, {6, 11}, 11, true},
      {LineEnds::StartOnly, {1, 1}, {6, 11}, 10, false},
      {LineEnds::StartOnly, {5, 5}, {5, 40}, 11, false},    // runs off the image: to its edge
      {LineEnds::StartOnly, {5, 9000}, {5, 5}, 10, false},  // from far off: clipped
  };
  for (const Case& c : cases) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPoint pen = c.from;
    mapdraw::LayerCanvas canvas(image, pen, c.ends);
    canvas.lineTo(c.to, kBlack);
    EXPECT_EQ(countNot(image, kWhite), c.pixels) << c.to.x() << "," << c.to.y();
    EXPECT_EQ(pen, c.to);
    if (image.valid(c.to)) {
      EXPECT_EQ(px(image, c.to.x(), c.to.y()) == kBlack, c.endSet) << c.to.x() << "," << c.to.y();
    }
  }
}

// The header claims 300 tiles while the rasters end at cell 255; the test passes once drawing
// finishes.
TEST(LayerDrawing, RastersOfAnOversizedHeaderStayInsideTheirCells) {
  Drawing d;
  d.isl->TheIsland.IWidth = 300;
  d.isl->TheIsland.IHeight = 300;
  d.isl->TheIsland.MaxHeight = 5;
  d.isl->TheTiles.PBlockA[255][255] = 2;
  d.on(17);
  d.on(19);
  mapdraw::DrawPass p = d.pass();
  p.Scaler = 64.0 / 300;
  mapdraw::drawLayers(p, d.info, d.pen, d.height);  // reads no cell beyond 255
  SUCCEED();
}

// Cleared without the flag, the layer is white with alpha 100 (0x64); with it, 200 (0xC8) in every
// channel. At 4 pixels a tile, x 2.9 * 4 = 11.6 truncates to 11 and 6.5 * 4 = 26, y 1.0 gives 4
// and 4.6 gives 18.4, truncated to 18; the frame's inside keeps the cleared value.
TEST(LayerDrawing, ZoomFrameAndHeightLayerClearing) {
  QImage height(64, 64, QImage::Format_ARGB32);
  mapdraw::ClearHeightMap(height, false, 100, 200);
  EXPECT_EQ(px(height, 5, 5), 0x64FFFFFFu);
  mapdraw::ClearHeightMap(height, true, 100, 200);
  EXPECT_EQ(px(height, 5, 5), 0xC8C8C8C8u);

  QPoint pen;
  // Tiles 2.9 .. 6.5 on a 16-tile island in 64 pixels: 4 pixels a tile, truncated.
  mapdraw::DrawZoomFrame(height, pen, QRectF(QPointF(2.9, 1.0), QPointF(6.5, 4.6)), 64, 1.0, 16);
  EXPECT_EQ(px(height, 11, 4), kBlack);
  EXPECT_EQ(px(height, 26, 18), kBlack);
  EXPECT_EQ(px(height, 18, 4), kBlack);
  EXPECT_EQ(px(height, 11, 10), kBlack);
  EXPECT_EQ(px(height, 18, 10), 0xC8C8C8C8u);
}

}  // namespace
