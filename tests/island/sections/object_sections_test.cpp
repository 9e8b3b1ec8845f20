// The four object sections are read (and two of them written) on two threads; the island must
// come out as if they were read one after the other: the HID list in insertion order, the log
// and the status rows in file order, a reading error leaving exactly what reading in turn
// leaves, and a writing error being the first in file order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/tablecaption.h"
#include "support/every_section.h"
#include "support/island_snapshot.h"

namespace {

using isd::Island;

// The file with every section, one "<m_ID>" text replaced.
isdtest::Bytes withID(bool old, const std::string& id, const std::string& replacement) {
  std::string file = isdtest::EverySection(old).file().str();
  const std::string tag = "<m_ID>" + id + "</m_ID>";
  const size_t at = file.find(tag);
  EXPECT_NE(at, std::string::npos) << id;
  file.replace(at, tag.size(), "<m_ID>" + replacement + "</m_ID>");
  return isdtest::Bytes(file);
}

std::vector<std::string> objectLogLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log)
    if (line.rfind("Get Get", 0) == 0 && line.find("Objects") != std::string::npos)
      lines.push_back(line);
  return lines;
}

// The (HID, table) pairs of the HID list, in list order.
std::vector<std::pair<std::string, std::string>> hidList(const Island& isl) {
  std::vector<std::pair<std::string, std::string>> list;
  for (int r = 1; r <= isl.grids.GetNumLinesInGrid(isd::HIDGrid); ++r)
    list.emplace_back(isl.grids.GetFromGrid(isd::HIDGrid, isd::HIDCol::HID, r),
                      isl.grids.GetFromGrid(isd::HIDGrid, isd::HIDCol::Table, r));
  return list;
}

std::string remark(const Island& isl, int row) {
  return isl.zustand.cell(5, row);
}

struct Loaded {
  Island isl;
  isdtest::LogCollector log;
  bool failed = false;

  explicit Loaded(const isdtest::Bytes& file) {
    isl.setListener(&log);
    isdtest::loadRepositoryReferenceLists(isl);
    try {
      isdtest::loadBytes(isl, file);
    } catch (const isd::ConversionError&) {
      failed = true;
    }
    isl.setListener(nullptr);
  }
};

TEST(ObjectSections, EqualHIDsOfDifferentSectionsListTheLaterReadFirst) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old);
    // The first nature object takes the HID of the first simple object (which the snap
    // partners and the names, read later, also name).
    Loaded l(withID(old, "400", "100"));
    ASSERT_FALSE(l.failed);
    const auto list = hidList(l.isl);
    std::vector<std::string> tablesOf100;
    for (const auto& [hid, table] : list)
      if (hid == "100") tablesOf100.push_back(table);
    EXPECT_EQ(tablesOf100,
              (std::vector<std::string>{"NamesGrid", "SnapGrid", "NatureGrid", "SimpleGrid"}));
    EXPECT_EQ(objectLogLines(l.log.lines),
              (std::vector<std::string>{"Get GetAllObjects", "Get GetSimpleObjects",
                                        "Get GetHandleObjects", "Get GetNatureObjects",
                                        "Get GetGrassObjects"}));
    for (int row : {isd::SimpleObjectsRow, isd::HandleObjectsRow, isd::NatureObjectsRow,
                    isd::GrassObjectsRow})
      EXPECT_NE(remark(l.isl, row), "") << row;
    EXPECT_EQ(l.isl.grids.GetNumLinesInGrid(isd::NatureGrid), 2);
    EXPECT_EQ(l.isl.grids.GetNumLinesInGrid(isd::GrassGrid), 1);
  }
}

TEST(ObjectSections, AReadingErrorLeavesWhatReadingInTurnLeaves) {
  struct Case {
    const char* id;  // the object whose ID becomes "4x"
    int simpleRows, handleRows, natureRows, grassRows;
    const char* lastObjectLogLine;
    std::vector<std::string> hids;  // the HIDs in the list (sorted)
  };
  const Case cases[] = {
      // The simple objects stop the load: the later sections are not read at all.
      {"205", 2, 0, 0, 0, "Get GetSimpleObjects", {"100"}},
      // The nature objects stop it: simple and handle objects complete, the bad row kept.
      {"401", 3, 1, 2, 0, "Get GetNatureObjects", {"100", "205", "300", "400", "7"}},
      // The grass objects stop it at their first object.
      {"500", 3, 1, 2, 1, "Get GetGrassObjects", {"100", "205", "300", "400", "401", "7"}},
  };
  for (bool old : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.id) + (old ? " old" : " standard"));
      Loaded l(withID(old, c.id, "4x"));
      ASSERT_TRUE(l.failed);
      const isd::SectionTables& g = l.isl.grids;
      // Tables 12 and 13 also hold mesh, movement and sub-element rows: an object row is one
      // without a kind that has an ID.
      auto objectRows = [&](int grid) {
        int n = 0;
        for (int r = 1; r <= g.GetNumLinesInGrid(grid); ++r)
          if (grid >= isd::NatureGrid || (g.GetFromGrid(grid, isd::ObjectCol::Kind, r).empty() &&
                                          !g.GetFromGrid(grid, isd::ObjectCol::ID, r).empty()))
            ++n;
        return n;
      };
      EXPECT_EQ(objectRows(isd::SimpleGrid), c.simpleRows);
      EXPECT_EQ(objectRows(isd::HandleGrid), c.handleRows);
      EXPECT_EQ(objectRows(isd::NatureGrid), c.natureRows);
      EXPECT_EQ(objectRows(isd::GrassGrid), c.grassRows);
      const auto lines = objectLogLines(l.log.lines);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), c.lastObjectLogLine);
      EXPECT_EQ(l.log.lines.back(), c.lastObjectLogLine);
      std::vector<std::string> hids;
      for (const auto& entry : hidList(l.isl)) hids.push_back(entry.first);
      std::sort(hids.begin(), hids.end());
      EXPECT_EQ(hids, c.hids);
      // No section after the failing one reported.
      EXPECT_EQ(remark(l.isl, isd::GrassObjectsRow), "");
    }
  }
}

// The nature and grass sections are written beside the others; a writing error is still the
// first one in file order, raised after the log line of its section.
TEST(ObjectSections, AWritingErrorIsTheFirstInFileOrder) {
  struct Case {
    std::vector<int> spoiltGrids;  // each gets "x" in its first row's x coordinate
    int failingGrid;
    const char* lastLogLine;
  };
  const Case cases[] = {
      {{isd::SimpleGrid, isd::NatureGrid, isd::GrassGrid}, isd::SimpleGrid, "WriteSimpleObjects"},
      {{isd::NatureGrid, isd::GrassGrid}, isd::NatureGrid, "WriteNatureObjects"},
      {{isd::GrassGrid}, isd::GrassGrid, "WriteGrassObjects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLogLine);
    Loaded l(isdtest::EverySection(false).file());
    ASSERT_FALSE(l.failed);
    for (int grid : c.spoiltGrids)
      l.isl.grids.setCell(
          grid, grid == isd::SimpleGrid ? int{isd::ObjectCol::X} : int{isd::NatureCol::X}, 1, "x");
    isdtest::LogCollector log;
    l.isl.setListener(&log);
    try {
      isdtest::writeIsland(l.isl);
      ADD_FAILURE() << "written";
    } catch (const isd::ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(isd::tableCaption(c.failingGrid) + ","),
                std::string::npos)
          << e.what();
    }
    l.isl.setListener(nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), c.lastLogLine);
  }
}

}  // namespace
