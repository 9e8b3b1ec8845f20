#include "island/zoommerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "island/editorlist.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/structures.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace {

using isd::Island;
using isd::TileRect;
using isdtest::loadEverySection;
using isdtest::Rows;
using isdtest::writeIsland;

constexpr int kSide = isdtest::EverySection::kSide;
const TileRect kWholeIsland{0, kSide, kSide, 0};

// The lines of the file the zoom window's save writes for structure k and the area.
std::vector<std::string> savedArea(Island& isl, int k, const TileRect& area) {
  isd::PrepareEditorInfo(isl, k);
  isd::FillEditorInfo(isl, k);
  const TileRect frame = isd::zoomDataFrame(isl.grids, area);
  return isd::zoomAreaFileLines(isd::zoomAreaFileText(isl.grids, k, area, frame));
}

// The island written and loaded again has the same tables; reverting the change gives back
// the original bytes, and applying it again the edited ones.
void expectWrittenRevertedAndRedone(Island& isl, const isd::IslandChange& change,
                                    const std::string& original, const std::string& what) {
  const std::string edited = writeIsland(isl);
  Island again;
  isdtest::loadRepositoryReferenceLists(again);
  isdtest::loadBytes(again, isdtest::Bytes(edited));
  EXPECT_EQ(isdtest::snapshot(again), isdtest::snapshot(isl)) << what;
  isd::revertChange(isl, change);
  EXPECT_EQ(writeIsland(isl), original) << what;
  isd::applyChange(isl, change);
  EXPECT_EQ(writeIsland(isl), edited) << what;
}

// ---- Reading the file ----

// A zoom-area file of AI points (structure 10) laid out line by line.
std::vector<std::string> aiPointFile(const std::vector<std::vector<std::string>>& blocks,
                                     const std::vector<std::string>& area = {"2", "10", "13",
                                                                             "2"}) {
  std::vector<std::string> lines = {
      "<Structure>", "10", "<Parameters>", "ID", "x", "y", "<Zoomarea><left><top><right><bottom>"};
  lines.insert(lines.end(), area.begin(), area.end());
  lines.insert(lines.end(), {"<ActualSize><left><top><right><bottom>", "4", "9", "12", "3"});
  for (const auto& b : blocks) {
    lines.push_back("<DataPoint>");
    lines.insert(lines.end(), b.begin(), b.end());
  }
  return lines;
}

TEST(ParseZoomAreaFile, ReadsTheHeaderAndTheBlocks) {
  std::vector<std::string> lines = aiPointFile({{"1", "12", "3"}, {"2", "4", "9"}});
  lines.push_back("");  // a closing line break
  const isd::ZoomAreaFile f = isd::parseZoomAreaFile(lines);
  EXPECT_EQ(f.structure, 10);
  EXPECT_EQ(f.titles, (std::vector<std::string>{"ID", "x", "y"}));
  EXPECT_EQ(f.area, (TileRect{2, 10, 13, 2}));
  EXPECT_EQ(f.frame, (TileRect{4, 9, 12, 3}));
  EXPECT_EQ(f.rows, (Rows{{"1", "12", "3"}, {"2", "4", "9"}}));
  EXPECT_EQ(f.rowLines, (std::vector<int>{17, 21}));
  // Lines end in CR LF, LF or CR.
  EXPECT_EQ(isd::zoomAreaFileLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ParseZoomAreaFile, RefusesFilesThatAreNotWholeZoomAreaFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    isd::ZoomFileCheck::Verdict verdict;
    std::string message;  // a part of the message
  };
  auto without = [](std::vector<std::string> l, size_t at) {
    l.erase(l.begin() + static_cast<long>(at));
    return l;
  };
  auto with = [](std::vector<std::string> l, size_t at, const std::string& text) {
    l[at] = text;
    return l;
  };
  const std::vector<std::string> good = aiPointFile({{"1", "12", "3"}, {"2", "4", "9"}});
  const std::vector<Case> cases = {
      {"empty", {}, isd::ZoomFileCheck::NotZoomData, "keine Datei mit Zoomdaten"},
      {"other first line", with(good, 0, "<Struktur>"), isd::ZoomFileCheck::NotZoomData,
       "keine Datei mit Zoomdaten"},
      {"no structure number", with(good, 1, "x"), isd::ZoomFileCheck::Unreadable,
       "keine Strukturnummer"},
      {"no parameters line", with(good, 2, "<Param>"), isd::ZoomFileCheck::Unreadable, "Zeile 3"},
      {"no zoom area line", with(good, 6, "<Zoom>"), isd::ZoomFileCheck::Unreadable, "<Zoomarea>"},
      {"area value not a number", with(good, 8, "1.5"), isd::ZoomFileCheck::Unreadable, "Zeile 9"},
      {"no actual size line", with(good, 11, "<ActualSize>"), isd::ZoomFileCheck::Unreadable,
       "Zeile 12"},
      {"last block cut short", without(good, good.size() - 1), isd::ZoomFileCheck::Unreadable,
       "abgeschnitten"},
      {"a stray line between blocks", with(good, 20, "<Data>"), isd::ZoomFileCheck::Unreadable,
       "Zeile 21"},
      {"header cut short", std::vector<std::string>(good.begin(), good.begin() + 9),
       isd::ZoomFileCheck::Unreadable, "fehlt"},
  };
  for (const Case& c : cases) {
    try {
      isd::parseZoomAreaFile(c.lines);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const isd::ZoomFileError& e) {
      EXPECT_EQ(e.verdict, c.verdict) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(MergeZoomArea, RefusedFilesChangeNothing) {
  struct Case {
    const char* what;
    int structure;
    std::vector<std::string> lines;
    std::string message;  // the whole message
  };
  const std::vector<std::string> good = aiPointFile({{"1", "12", "3"}, {"2", "4", "9"}});
  std::vector<std::string> cut = good;
  cut.pop_back();
  std::vector<std::string> bad = good;
  bad[bad.size() - 3] = "nine";  // the ID of the second point
  const std::vector<Case> cases = {
      {"another structure's file", 5, good,
       "Fehler: Datei enth\xC3\xA4lt Strukturen f\xC3\xBCr AIPoints anstelle von Strukturen "
       "f\xC3\xBCr Lakes"},
      {"not a zoom-area file",
       10,
       {"<Island>", "10"},
       "Fehler: Daas ist keine Datei mit Zoomdaten"},
      {"cut short", 10, cut,
       "Fehler: der Datenblock ab Zeile 21 ist abgeschnitten: 3 Zeilen erwartet, 2 vorhanden"},
      {"a value the table refuses", 10, bad, "(Datenblock ab Zeile 21): AIPoints (AIPointGrid)"},
  };
  for (bool old : {false, true}) {
    Island isl;
    loadEverySection(isl, old);
    const std::string original = writeIsland(isl);
    for (const Case& c : cases) {
      try {
        isd::mergeZoomAreaFile(isl, c.structure, c.lines, 0, 14);
        ADD_FAILURE() << c.what << ": accepted";
      } catch (const isd::ZoomFileError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
            << c.what << ": " << e.what();
      }
      EXPECT_EQ(writeIsland(isl), original) << c.what;
    }
  }
}

// ---- Adding ----

TEST(MergeZoomArea, AddsTheElementsShiftedToTheGivenPlace) {
  // AI points of the fixture: (12, 3), (4, 9) and (0, 15) tiles. The area saved holds the
  // first two; the second island gets them with the area's west-north corner at (left, top).
  struct Case {
    int left, top;
    Rows added;  // the rows after the island's own three
    int outside;
  };
  const std::vector<Case> cases = {
      {2, 10, {{"1", "12", "3"}, {"2", "4", "9"}}, 0},  // where they were
      {0, 14, {{"1", "10", "7"}, {"2", "2", "13"}}, 0},
      {6, 10, {{"1", "16", "3"}, {"2", "8", "9"}}, 0},    // the east edge is on the island
      {7, 10, {{"2", "9", "9"}}, 1},                      // one tile further is not
      {2, 17, {{"1", "12", "10"}, {"2", "4", "16"}}, 0},  // and so on to the north
      {2, 18, {{"1", "12", "11"}}, 1},
      {-3, 0, {}, 2},
  };
  Island source;
  loadEverySection(source, false);
  const std::vector<std::string> file =
      savedArea(source, isd::AIPointsStructure, TileRect{2, 10, 13, 2});
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.left) + "," + std::to_string(c.top);
    Island isl;
    loadEverySection(isl, true);  // the second island is of the other format
    const std::string original = writeIsland(isl);
    const Rows own = isdtest::tableRows(isl, isd::AIPointGrid, 3);
    const isd::ZoomMergeResult r =
        isd::mergeZoomAreaFile(isl, isd::AIPointsStructure, file, c.left, c.top);
    EXPECT_EQ(r.added, static_cast<int>(c.added.size())) << what;
    EXPECT_EQ(r.outside, c.outside) << what;
    Rows expected = own;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(isdtest::tableRows(isl, isd::AIPointGrid, 3), expected) << what;
    EXPECT_EQ(r.change.empty(), c.added.empty()) << what;
    expectWrittenRevertedAndRedone(isl, r.change, original, what);
  }
}

TEST(MergeZoomArea, RowsWithoutTheirFirstRowBecomeAnElementOfTheirOwn) {
  // The fixture's first lake: "Lake_fresh", level 12, points (5, 5), (6, 5), (6, 6) tiles. An
  // area from x 6 on holds its second and third point only.
  Island source;
  loadEverySection(source, false);
  const std::vector<std::string> file =
      savedArea(source, isd::LakesStructure, TileRect{6, 8, 8, 5});
  Island isl;
  loadEverySection(isl, false);
  const std::string original = writeIsland(isl);
  const int before = isl.grids.GetNumLinesInGrid(isd::LakeGrid);
  const isd::ZoomMergeResult r = isd::mergeZoomAreaFile(isl, isd::LakesStructure, file, 1, 10);
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.ownElements, 1);
  const Rows rows = isdtest::tableRows(isl, isd::LakeGrid, 6);
  ASSERT_EQ(rows.size(), static_cast<size_t>(before + 2));
  // The first of them starts the lake with the new element's name and water level; positions
  // moved by (-5, +2) tiles.
  const isd::TableRow fresh = isd::newElementRows(isd::LakeGrid, false, '.').front();
  EXPECT_EQ(
      rows[static_cast<size_t>(before)],
      (std::vector<std::string>{fresh[isd::LakeCol::Setting], "4096", "28672", "1.0000000000000000",
                                "7.0000000000000000", fresh[isd::LakeCol::WaterLevel]}));
  EXPECT_EQ(rows[static_cast<size_t>(before + 1)],
            (std::vector<std::string>{"", "4096", "32768", "1.0000000000000000",
                                      "8.0000000000000000", ""}));
  EXPECT_EQ(isd::elementCount(isl.grids, isd::LakeGrid), 3);
  expectWrittenRevertedAndRedone(isl, r.change, original, "lake");
}

// Rows whose element start lies outside the saved area, in each kind of table: the added
// element starts with a first row of its own (or rows that cannot stand alone are left out).
TEST(MergeZoomArea, RowsWithoutTheirStartFormValidElementsInEveryKindOfTable) {
  struct Case {
    const char* what;
    int structure;
    TileRect area;
    int added, own, rowsLeftOut;
    Rows start;  // the first added row, cut to as many cells as given
  };
  const std::vector<Case> cases = {
      // The first polygon's third point (3, 0.001): a polygon of its own, numbered.
      {"polygon point", isd::BuildBlockerStructure, {3, 1, 3, 0}, 1, 1, 0, {{"3", "12288", "4"}}},
      // The slots lie south of the island; their street points come alone: a slot of the new
      // element's values (ID 0) at the first street point.
      {"street points of a slot",
       isd::NativesStructure,
       {0, 16, 16, 0},
       1,
       1,
       0,
       {{"0", "5", "6"}, {"StreetPt", "5", "6"}}},
      // A river's path blocking at (2, 2) tiles (the other river's build blocking at 4096, 4096
      // file units reads as tiles in the editor list, far outside): a river of its own, its
      // course row at the blocking point. As the last river added it needs no build blocking.
      {"river blocking",
       isd::RiversStructure,
       {1, 2, 2, 1},
       1,
       1,
       0,
       {{"New", "2.0000000000000000", "2.0000000000000000"}, {"PathBlock", "8192", "8192"}}},
      // Two construction types without their record: a record above them.
      {"construction types",
       isd::ConstructionsStructure,
       {1, 3, 3, 1},
       1,
       1,
       0,
       {{"New"}, {"", "4096", "8192"}}},
  };
  for (bool old : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(old ? "old " : "standard ") + c.what;
      Island source;
      loadEverySection(source, old);
      const std::vector<std::string> file = savedArea(source, c.structure, c.area);
      Island isl;
      loadEverySection(isl, old);
      const std::string original = writeIsland(isl);
      const int table = isd::structureInfo(c.structure).table;
      const int elements = isd::elementCount(isl.grids, table);
      const int rows = isl.grids.GetNumLinesInGrid(table);
      const isd::ZoomMergeResult r =
          isd::mergeZoomAreaFile(isl, c.structure, file, c.area.Left, c.area.Top);
      EXPECT_EQ(r.added, c.added) << what;
      EXPECT_EQ(r.ownElements, c.own) << what;
      EXPECT_EQ(r.rowsLeftOut, c.rowsLeftOut) << what;
      EXPECT_EQ(isd::elementCount(isl.grids, table), elements + c.added) << what;
      for (size_t k = 0; k < c.start.size(); ++k)
        for (size_t col = 0; col < c.start[k].size(); ++col)
          EXPECT_EQ(
              isl.grids.GetFromGrid(table, static_cast<int>(col), rows + 1 + static_cast<int>(k)),
              c.start[k][col])
              << what << " row " << k << " column " << col;
      expectWrittenRevertedAndRedone(isl, r.change, original, what);
    }
  }
}

// Parts of an object without the object row are left out: the object's HID and type are not
// in them.
TEST(MergeZoomArea, ObjectPartsWithoutTheirObjectAreLeftOut) {
  Island isl;
  loadEverySection(isl, false);
  std::vector<std::string> file = savedArea(isl, isd::SimpleObjectsStructure, kWholeIsland);
  // The header up to the first block, then the first object's "PI" and "BL" blocks alone.
  const auto first = std::find(file.begin(), file.end(), "<DataPoint>");
  const size_t columns = static_cast<size_t>(first - file.begin()) - 13;  // the titles
  std::vector<std::string> parts(file.begin(), first);
  parts.insert(parts.end(), first + static_cast<long>(columns + 1),
               first + static_cast<long>(3 * (columns + 1)));
  ASSERT_EQ(parts[parts.size() - 2 * (columns + 1)], "<DataPoint>");
  ASSERT_EQ(parts[parts.size() - 2 * columns - 1], "PI");
  const std::string original = writeIsland(isl);
  const isd::ZoomMergeResult r =
      isd::mergeZoomAreaFile(isl, isd::SimpleObjectsStructure, parts, 0, kSide);
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.rowsLeftOut, 2);
  EXPECT_TRUE(r.change.empty());
  EXPECT_EQ(writeIsland(isl), original);
}

// Every structure, both formats: the whole island saved and added to a copy of it at another
// place, and added where it was to the copy whose table was cleared. What is added writes and
// reads back as it stands and reverts to the original bytes; the second kind of merge gives a
// table that a further save and merge leaves as it is.
TEST(MergeZoomArea, EveryStructureWritesBackRevertsAndSettles) {
  for (bool old : {false, true}) {
    for (int k = 1; k <= isd::kLastTableStructure; ++k) {
      const std::string what = std::string(old ? "old " : "standard ") + std::to_string(k);
      const int table = isd::structureInfo(k).table;
      Island source;
      loadEverySection(source, old);
      const std::vector<std::string> file = savedArea(source, k, kWholeIsland);

      Island isl;
      loadEverySection(isl, old);
      const std::string original = writeIsland(isl);
      const int rows = isl.grids.GetNumLinesInGrid(table);
      isd::ZoomMergeResult shifted;
      ASSERT_NO_THROW(shifted = isd::mergeZoomAreaFile(isl, k, file, 2, kSide - 1)) << what;
      EXPECT_EQ(isl.grids.GetNumLinesInGrid(table) > rows, shifted.added > 0) << what;
      expectWrittenRevertedAndRedone(isl, shifted.change, original, what);

      // Cleared and added where it was, twice over: the second time changes nothing.
      Island settled;
      loadEverySection(settled, old);
      isd::clearAllElements(settled, k);
      isd::mergeZoomAreaFile(settled, k, file, 0, kSide);
      const std::vector<std::string> again = savedArea(settled, k, kWholeIsland);
      isd::clearAllElements(settled, k);
      isd::mergeZoomAreaFile(settled, k, again, 0, kSide);
      EXPECT_EQ(savedArea(settled, k, kWholeIsland), again) << what;
    }
  }
}

// A position that no table can hold, or that the shift takes beyond what its unit holds,
// leaves its element out (it was added with a position no reader can place, or the shift
// overflowed); the rest is added, and the island writes and loads as it stands.
TEST(MergeZoomArea, PositionsThatCannotBePlacedLeaveTheirElementOut) {
  const int structures[] = {isd::BuildBlockerStructure, isd::ConstructionsStructure,
                            isd::StreetsStructure,      isd::SurfLinesStructure,
                            isd::RiversStructure,       isd::TerrainSplinesStructure};
  const char* values[] = {"9223372036854775807", "-9223372036854775808", "99999999999999999999"};
  for (int k : structures)
    for (const char* value : values)
      for (const auto& [left, top] :
           {std::pair{2, kSide - 1}, std::pair{-3, 0}, std::pair{0, kSide}}) {
        const std::string what = std::to_string(k) + " " + value + " at " + std::to_string(left) +
                                 "," + std::to_string(top);
        Island source;
        loadEverySection(source, false);
        std::vector<std::string> file = savedArea(source, k, kWholeIsland);
        const isd::ZoomAreaFile parsed = isd::parseZoomAreaFile(file);
        ASSERT_FALSE(parsed.rows.empty()) << what;
        // The x of the first block that holds a position (a construction record's row holds
        // none): the cells follow the block's "<DataPoint>" line one per line.
        size_t b = 0;
        while (b < parsed.rows.size() && parsed.rows[b][isd::EditorCol::X].empty()) ++b;
        ASSERT_LT(b, parsed.rows.size()) << what;
        std::string& x = file[static_cast<size_t>(parsed.rowLines[b] + isd::EditorCol::X)];
        ASSERT_EQ(x, parsed.rows[b][isd::EditorCol::X]) << what;
        x = value;

        Island isl;
        loadEverySection(isl, false);
        const std::string original = writeIsland(isl);
        isd::ZoomMergeResult r;
        ASSERT_NO_THROW(r = isd::mergeZoomAreaFile(isl, k, file, left, top)) << what;
        EXPECT_GE(r.unplaced + r.outside, 1) << what;
        expectWrittenRevertedAndRedone(isl, r.change, original, what);
      }
}

TEST(MergeZoomArea, TheLogSaysWhatWasLeftOut) {
  isd::ZoomMergeResult r;
  r.structure = isd::AIPointsStructure;
  r.added = 1;
  r.outside = 2;
  EXPECT_EQ(r.logLines("area.txt"),
            (std::vector<std::string>{"Added 1 element from area.txt to AIPoints",
                                      "2 elements left out: outside the island after the shift"}));
}

// ---- Clearing ----

TEST(ClearElementsInArea, DeletesWhatLiesWhollyInsideAndKeepsWhatIsPartlyInside) {
  struct Case {
    const char* what;
    int structure;
    TileRect area;
    int deleted, kept;
    int elementsLeft;
  };
  const std::vector<Case> cases = {
      // AI points (12, 3), (4, 9), (0, 15).
      {"two points", isd::AIPointsStructure, {2, 10, 13, 2}, 2, 0, 1},
      {"edges included", isd::AIPointsStructure, {4, 9, 12, 3}, 2, 0, 1},
      {"none inside", isd::AIPointsStructure, {5, 8, 11, 4}, 0, 0, 3},
      // Lakes: (5, 5) (6, 5) (6, 6) and (0, 1).
      {"a whole lake", isd::LakesStructure, {5, 6, 6, 5}, 1, 0, 1},
      {"a lake partly inside stays", isd::LakesStructure, {6, 8, 8, 5}, 0, 1, 2},
      {"both", isd::LakesStructure, {0, 16, 16, 0}, 2, 0, 0},
  };
  for (bool old : {false, true}) {
    for (const Case& c : cases) {
      Island isl;
      loadEverySection(isl, old);
      const std::string original = writeIsland(isl);
      const int table = isd::structureInfo(c.structure).table;
      const isd::ZoomClearResult r = isd::clearElementsInArea(isl, c.structure, c.area);
      EXPECT_EQ(r.deleted, c.deleted) << c.what;
      EXPECT_EQ(r.kept, c.kept) << c.what;
      EXPECT_EQ(isd::elementCount(isl.grids, table), c.elementsLeft) << c.what;
      EXPECT_EQ(r.change.empty(), c.deleted == 0) << c.what;
      expectWrittenRevertedAndRedone(isl, r.change, original, c.what);
    }
  }
}

TEST(ClearAllElements, EmptiesTheStructuresTableAsOneChange) {
  for (bool old : {false, true}) {
    for (int k = 1; k <= isd::kLastTableStructure; ++k) {
      const std::string what = std::string(old ? "old " : "standard ") + std::to_string(k);
      Island isl;
      loadEverySection(isl, old);
      const std::string original = writeIsland(isl);
      const int table = isd::structureInfo(k).table;
      const int elements = isd::elementCount(isl.grids, table);
      const isd::ZoomClearResult r = isd::clearAllElements(isl, k);
      EXPECT_EQ(r.deleted, elements) << what;
      EXPECT_EQ(isl.grids.GetNumLinesInGrid(table), 0) << what;
      expectWrittenRevertedAndRedone(isl, r.change, original, what);
    }
  }
  // The rasters have no elements: nothing to clear.
  Island isl;
  loadEverySection(isl, false);
  EXPECT_TRUE(isd::clearAllElements(isl, isd::HeightMapStructure).change.empty());
}

}  // namespace
