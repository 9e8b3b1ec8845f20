// The island diff: each kind of difference between two small byte-built islands, and islands
// that differ only in their form.
#include "island/diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/small_sections.h"

namespace {

using isd::ElementChange;
using isd::IslandDiff;
using isdtest::Bytes;
using namespace isdtest::sections;
using Kind = ElementChange::Kind;

// Side of each test square in the units the shape points are stored in; the third corner of
// square(kTile) sits at x = 2 * 4096 = 8192, the "before" text the changed-cell test expects.
constexpr int64_t kTile = 4096;

// Loads each byte string into a fresh island and diffs the two; with no parts given, the
// default-constructed DiffParts is passed through unchanged.
IslandDiff diffOf(const Bytes& a, const Bytes& b, char sepA = '.', char sepB = '.',
                  const isd::DiffParts& parts = {}) {
  isd::Island first, second;
  // Each separator is set before its island is loaded, because the texts read from the bytes
  // depend on it: the separator test loads the same bytes with '.' and ',' and gets a format
  // difference.
  first.setDecimalSeparator(sepA);
  second.setDecimalSeparator(sepB);
  isdtest::loadBytes(first, a);
  isdtest::loadBytes(second, b);
  return isd::diffIslands(first, second, parts);
}

// The one table that differs.
const isd::TableDiff& onlyTable(const IslandDiff& d, int table) {
  EXPECT_EQ(d.tables.size(), 1u);
  // A static empty diff gives a valid reference to return when no table differs, so callers read
  // an empty change list and do not index an empty vector.
  static const isd::TableDiff none;
  if (d.tables.empty()) return none;
  EXPECT_EQ(d.tables[0].table, table);
  return d.tables[0];
}

// Four corners of a square one tile wide on the x axis; for example square(4096) gives x values
// 4096, 8192, 8192, 4096.
std::vector<P> square(int64_t x) {
  return {{x, 0}, {x + kTile, 0}, {x + kTile, kTile}, {x, kTile}};
}

TEST(Diff, EqualIslandsHaveNoDifferences) {
  const Bytes demo(isdtest::demoIslandBytes());
  ASSERT_GT(demo.size(), 0u);
  const IslandDiff d = diffOf(demo, demo);
  EXPECT_TRUE(d.equal());
  EXPECT_TRUE(d.format.empty());
  const Bytes every = isdtest::EverySection(true).file();
  EXPECT_TRUE(diffOf(every, every).equal());
}

// Elements without a key are aligned by their content: one inserted in the middle is one
// added element, one taken out one removed element.
TEST(Diff, AnElementInsertedOrRemovedInTheMiddleIsOneDifference) {
  // Each square takes four rows, so element 1 holds rows 1-4 and the square inserted at element 2
  // holds rows 5-8; the squares after it only shift and must not count as changes.
  const Bytes three =
      island({shapes("BuildBlockerShapes", {square(0), square(kTile), square(2 * kTile)})});
  const Bytes four = island({shapes(
      "BuildBlockerShapes", {square(0), square(8 * kTile), square(kTile), square(2 * kTile)})});
  {
    const IslandDiff d = diffOf(three, four);
    const auto& t = onlyTable(d, isd::BuildBlockGrid);
    ASSERT_EQ(t.changes.size(), 1u);
    EXPECT_EQ(t.changes[0].kind, Kind::Added);
    EXPECT_EQ(t.changes[0].newElement, 2);
    EXPECT_EQ(t.changes[0].newRows, (isd::RowRange{5, 8}));
  }
  {
    // The same pair swapped: the square in the middle is now the one removed, with its old element
    // and rows.
    const IslandDiff d = diffOf(four, three);
    const auto& t = onlyTable(d, isd::BuildBlockGrid);
    ASSERT_EQ(t.changes.size(), 1u);
    EXPECT_EQ(t.changes[0].kind, Kind::Removed);
    EXPECT_EQ(t.changes[0].oldElement, 2);
    EXPECT_EQ(t.changes[0].oldRows, (isd::RowRange{5, 8}));
  }
}

TEST(Diff, AChangedCellIsNamedByItsRowAndColumnWithItsTwoTexts) {
  // moved[2] is the corner (8192, 4096); adding 100 makes its x 8292, on row 7, the third row of
  // element 2 (rows 5-8).
  std::vector<P> moved = square(kTile);
  moved[2].x += 100;
  const Bytes a = island({shapes("DesertShapes", {square(0), square(kTile), square(2 * kTile)})});
  const Bytes b = island({shapes("DesertShapes", {square(0), moved, square(2 * kTile)})});
  const IslandDiff d = diffOf(a, b);
  const auto& t = onlyTable(d, isd::DesertGrid);
  ASSERT_EQ(t.changes.size(), 1u);
  const ElementChange& c = t.changes[0];
  EXPECT_EQ(c.kind, Kind::Changed);
  EXPECT_EQ(c.oldElement, 2);
  EXPECT_EQ(c.newElement, 2);
  // The scaled copy of x (column 3) follows the cell and is no difference of its own.
  ASSERT_EQ(c.cells.size(), 1u);
  EXPECT_EQ(c.cells[0].newRow, 7);
  EXPECT_EQ(c.cells[0].oldRow, 7);
  EXPECT_EQ(c.cells[0].column, isd::ShapeCol::X);
  EXPECT_EQ(c.cells[0].before, "8192");
  EXPECT_EQ(c.cells[0].after, "8292");
}

TEST(Diff, APointInsertedIntoAPolygonIsOneAddedRow) {
  // Inserting before index 2 makes the new point the third of five, so in the new island it is row
  // 7 of element 2 (rows 5-9) and the old corners match around it.
  std::vector<P> five = square(kTile);
  five.insert(five.begin() + 2, P{kTile + 2048, 2048});
  const Bytes a = island({shapes("BuildBlockerShapes", {square(0), square(kTile)})});
  const Bytes b = island({shapes("BuildBlockerShapes", {square(0), five})});
  const IslandDiff d = diffOf(a, b);
  const auto& t = onlyTable(d, isd::BuildBlockGrid);
  ASSERT_EQ(t.changes.size(), 1u);
  EXPECT_EQ(t.changes[0].kind, Kind::Changed);
  EXPECT_TRUE(t.changes[0].cells.empty());
  EXPECT_EQ(t.changes[0].addedRows, std::vector<int>{7});
  EXPECT_TRUE(t.changes[0].removedRows.empty());
}

// Objects are matched by their HID: another order is no change of any object.
TEST(Diff, ObjectsAreMatchedByTheirHID) {
  // b2 is object b moved by 5, so its x becomes 2 * 4096 + 5 = 8197; c brings a HID that a and b
  // do not have.
  const Obj a{"100", "1000001", kTile, kTile, 0}, b{"101", "1000002", 2 * kTile, kTile, 0};
  Obj b2 = b;
  b2.x += 5;
  const Obj c{"102", "1000004", 3 * kTile, kTile, 0};
  {
    // Only the order of the same two objects differs, which sets the reordered flag and yields no
    // element change.
    const IslandDiff d = diffOf(island({simpleObjects({a, b})}), island({simpleObjects({b, a})}));
    const auto& t = onlyTable(d, isd::SimpleGrid);
    EXPECT_TRUE(t.reordered);
    EXPECT_TRUE(t.changes.empty());
  }
  // With a, b against c, b2: HID 102 is added as element 1, HID 101 keeps element 2 and changes
  // one cell, and HID 100 is removed.
  const IslandDiff other =
      diffOf(island({simpleObjects({a, b})}), island({simpleObjects({c, b2})}));
  const auto& t = onlyTable(other, isd::SimpleGrid);
  EXPECT_FALSE(t.reordered);
  ASSERT_EQ(t.changes.size(), 3u);
  EXPECT_EQ(t.changes[0].kind, Kind::Added);
  EXPECT_EQ(t.changes[0].key, "HID 102");
  EXPECT_EQ(t.changes[0].newElement, 1);
  EXPECT_EQ(t.changes[1].kind, Kind::Changed);
  EXPECT_EQ(t.changes[1].key, "HID 101");
  EXPECT_EQ(t.changes[1].oldElement, 2);
  EXPECT_EQ(t.changes[1].newElement, 2);
  ASSERT_EQ(t.changes[1].cells.size(), 1u);
  EXPECT_EQ(t.changes[1].cells[0].column, isd::ObjectCol::X);
  EXPECT_EQ(t.changes[1].cells[0].after, "8197");
  EXPECT_EQ(t.changes[2].kind, Kind::Removed);
  EXPECT_EQ(t.changes[2].key, "HID 100");
}

TEST(Diff, SnapPartnersAndNamesAreMatchedByTheirHID) {
  const Obj o{"100", "1000001", kTile, kTile, 0}, p{"101", "1000001", 2 * kTile, kTile, 0};
  // HID 101 moves to the front and its name goes from B to C, so the table is reordered and has
  // exactly one change, keyed by the HID.
  const IslandDiff d = diffOf(
      island({simpleObjects({o, p}), keyValues("ObjectNames", {{"100", "A"}, {"101", "B"}})}),
      island({simpleObjects({o, p}), keyValues("ObjectNames", {{"101", "C"}, {"100", "A"}})}));
  const auto& t = onlyTable(d, isd::NamesGrid);
  EXPECT_TRUE(t.reordered);
  ASSERT_EQ(t.changes.size(), 1u);
  EXPECT_EQ(t.changes[0].key, "HID 101");
  ASSERT_EQ(t.changes[0].cells.size(), 1u);
  EXPECT_EQ(t.changes[0].cells[0].before, "B");
  EXPECT_EQ(t.changes[0].cells[0].after, "C");
}

TEST(Diff, HeaderValuesAndClimate) {
  // Only the width and the clime argument differ, yet three header entries appear: the width
  // change also shows in the UsedChunks m_XSize value, and the clime is shown with its name.
  const IslandDiff d =
      diffOf(isdtest::standardHeader(16, 16, 1, 2), isdtest::standardHeader(32, 16, 0, 2));
  ASSERT_EQ(d.header.size(), 3u);
  EXPECT_EQ(d.header[0].name, "Width");
  EXPECT_EQ(d.header[0].before, "16");
  EXPECT_EQ(d.header[0].after, "32");
  EXPECT_EQ(d.header[1].name, "Clime");
  EXPECT_EQ(d.header[1].before, "1 (Orient)");
  EXPECT_EQ(d.header[1].after, "0 (Okzident)");
  EXPECT_EQ(d.header[2].name, "UsedChunks m_XSize");
  EXPECT_FALSE(d.equal());
}

// A raster's changed cells are counted and framed; the objects' ground heights that follow them
// are derived cells, no difference of the objects.
TEST(Diff, RastersAsCountAndRectangleOfChangedCells) {
  // Builds a 16 by 16 height map of int16 samples where each sample holds its row number, except
  // the listed (column, row) pairs, which hold 500.
  auto heights = [](std::vector<std::pair<int, int>> changed) {
    Bytes samples;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        bool change = false;
        for (auto [x, y] : changed) change = change || (x == c && y == r);
        // 500 lies outside the row numbers 0-15, so every listed cell really differs from the
        // unchanged map.
        samples.i16(static_cast<int16_t>(change ? 500 : r));
      }
    Bytes b("<m_GOPManager><m_GRIDManager><m_HeightMap>");
    return b.blob(samples).s("</m_HeightMap>").crlf().s("</m_GRIDManager>").crlf();
  };
  // The object stands at column 3, row 5, one of the changed cells, so its ground height changes
  // with the raster; the test expects no table difference from it.
  const Bytes objects = simpleObjects({{"100", "1000001", 3 * kTile, 5 * kTile, 0}});
  const IslandDiff d =
      diffOf(island({heights({}), objects}), island({heights({{3, 5}, {9, 2}, {4, 12}}), objects}));
  EXPECT_TRUE(d.tables.empty());
  ASSERT_EQ(d.rasters.size(), 1u);
  EXPECT_EQ(d.rasters[0].name, "HeightMap");
  EXPECT_EQ(d.rasters[0].cells, 3);
  EXPECT_EQ(std::vector<int>(
                {d.rasters[0].left, d.rasters[0].top, d.rasters[0].right, d.rasters[0].bottom}),
            std::vector<int>({3, 2, 9, 12}));
}

TEST(Diff, TextureRecordsAndTheirBlobs) {
  const Bytes a = island({textures(1, 1, {{0, 2}, {3}})});
  {
    // The extra last argument gives two texture differences, one for element 0 named as its height
    // map and one for element 1.
    const IslandDiff d = diffOf(a, island({textures(1, 1, {{0, 2}, {3}}, 9)}));
    ASSERT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.textures[0].element, 0);
    EXPECT_EQ(d.textures[0].what, "height map");
    EXPECT_EQ(d.textures[1].element, 1);
  }
  {
    // Element 0's texture list goes from 0, 2 to 0, 4, shown as its two texts, and the third list
    // {7} appears as an added element 2.
    const IslandDiff d = diffOf(a, island({textures(1, 1, {{0, 4}, {3}, {7}})}));
    ASSERT_EQ(d.textures.size(), 2u);
    EXPECT_EQ(d.textures[0].what, "textures");
    EXPECT_EQ(d.textures[0].before, "0, 2");
    EXPECT_EQ(d.textures[0].after, "0, 4");
    EXPECT_EQ(d.textures[1].element, 2);
    EXPECT_EQ(d.textures[1].what, "added");
  }
  EXPECT_TRUE(diffOf(a, a).equal());
}

// The same island in the two formats: the nature objects' rotation is four fractions in the
// standard format and four texts in the old one, the same numbers.
TEST(Diff, TheSameIslandInTheTwoFormatsDiffersInItsFormOnly) {
  // Builds one island in the standard or old format: old items are wrapped in data tags closed by
  // "</>", the position keeps the ground y last, and the nature rotation is four text elements
  // instead of four floats.
  auto file = [](bool old) {
    Bytes b = old ? isdtest::oldHeader(16, 16) : isdtest::standardHeader(16, 16);
    const std::string item = old ? "<i><data>" : "<i>";
    b.s("<BuildBlockerShapes><i><Polygon>");
    for (P p : square(kTile))
      b.s(item).blob(Bytes().i64(p.x).i64(p.y)).s(old ? "</></i>" : "</i>").crlf();
    b.s("</Polygon>").crlf().s("</i>").crlf().s("</BuildBlockerShapes>").crlf();
    b.s("<Nature><Objects><Object>");
    b.append(el("m_ID", "5")).append(el("m_GUID", "2000001")).append(el("m_Variation", "0"));
    // The old format stores the ground y last.
    b.s(old ? "<m_Position><data>" : "<m_Position>");
    b.blob(old ? Bytes().i64(kTile).i64(0).i64(2 * kTile)
               : Bytes().i64(kTile).i64(2 * kTile).i64(0));
    b.s(old ? "</></m_Position>" : "</m_Position>").crlf();
    b.append(el("m_PlayerID", "0")).append(el("m_Orientation", "0"));
    b.s("<Nature>").append(el("m_Scale", "1"));
    if (old)
      b.s("<m_Orientation>")
          .append(el("w", "1"))
          .append(el("x", "0"))
          .append(el("y", "0.5"))
          .append(el("z", "0"))
          .s("</m_Orientation>")
          .crlf();
    else
      b.s("<m_Orientation>")
          .blob(Bytes().f32(1).f32(0).f32(0.5f).f32(0))
          .s("</m_Orientation>")
          .crlf();
    b.append(el("m_InvisibleRefCounter", "0")).s("</Nature>").crlf().s("</Object>").crlf();
    b.s("</Objects>").crlf().s("</Nature>").crlf();
    return b.s("<Grass><Objects></Objects>").crlf().s("</Grass>").crlf();
  };
  // No content difference, only the two format notes: the change of format and the four rotation
  // values written otherwise.
  const IslandDiff d = diffOf(file(false), file(true));
  EXPECT_TRUE(d.equal());
  EXPECT_EQ(d.format,
            (std::vector<std::string>{"standard format -> old format",
                                      "4 values hold the same number written otherwise"}));
}

// Two systems that write fractions with another separator read the same file into other texts.
TEST(Diff, AnotherDecimalSeparatorIsAFormatDifference) {
  const Bytes every = isdtest::EverySection(false).file();
  // The same bytes read with '.' and with ',' are equal in content, with a single format note for
  // the separator.
  const IslandDiff d = diffOf(every, every, '.', ',');
  EXPECT_TRUE(d.equal());
  ASSERT_EQ(d.format.size(), 1u);
  EXPECT_NE(d.format[0].find("values differ only in their decimal separator"), std::string::npos);
}

TEST(Diff, OnlyThePartsAsked) {
  const Bytes a = island({shapes("BuildBlockerShapes", {square(0)}), aiPoint("1", "2")}, 16, 16);
  const Bytes b =
      island({shapes("BuildBlockerShapes", {square(kTile)}), aiPoint("1", "3")}, 32, 16);
  // Header, rasters, textures and every table but the AI points are switched off, so the width
  // change and the moved square are not reported; only the AI point's one changed cell is.
  isd::DiffParts parts;
  parts.header = parts.rasters = parts.textures = false;
  parts.tables.fill(false);
  parts.tables[isd::AIPointGrid] = true;
  const IslandDiff d = diffOf(a, b, '.', '.', parts);
  EXPECT_TRUE(d.header.empty());
  const auto& t = onlyTable(d, isd::AIPointGrid);
  ASSERT_EQ(t.changes.size(), 1u);
  EXPECT_EQ(t.changes[0].cells.size(), 1u);
}

}  // namespace
