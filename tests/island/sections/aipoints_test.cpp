#include <gtest/gtest.h>

#include "terrain_support.h"

using namespace terraintest;

namespace {

struct AIPoint {
  std::string id, x, y;
};

// An AI point item as the writer lays it out (the same in both formats).
Bytes aiItem(const AIPoint& p) {
  Bytes b("<i><m_AIPointID>" + p.id + "</m_AIPointID>");
  b.crlf().s("<m_RasterPosition><x>" + p.x + "</x>").crlf().s("<y>" + p.y + "</y>").crlf();
  return b.s("</m_RasterPosition>").crlf().s("</i>").crlf();
}

Bytes aiSection(const std::vector<AIPoint>& points) {
  Bytes b("<AIPoints>");
  for (const auto& p : points) b.append(aiItem(p));
  return b.s("</AIPoints>").crlf();
}

// A rivers section long enough to be read, with one river.
Bytes rivers() {
  Bytes b("<Rivers><i><m_Setting>r</m_Setting>");
  b.crlf().s("<m_Points><i><position>").blob(Bytes().f32(1).f32(2).f32(3));
  b.s("</position>").crlf().s("<width>1</width>").crlf().s("<border>1</border>").crlf();
  return b.s("<depth>1</depth>")
      .crlf()
      .s("</i>")
      .crlf()
      .s("</m_Points>")
      .crlf()
      .s("</i>")
      .crlf()
      .s("</Rivers>")
      .crlf();
}

// The rivers reader and then the AI points reader, as the load runs them.
void readAfterRivers(isd::Island& isl, const Bytes& file) {
  readWith(isl, file, isd::GetRivers);
  isd::GetAIPoints(isl);
}

const std::string kStatus = "100%|100%|100%|100%|ok";

// Three points after the rivers read into three rows and are written back unchanged; the
// cursor ends after "</AIPoints>".
TEST(AIPoints, ReadAfterTheRiversAndWrittenBackUnchanged) {
  const Bytes section = aiSection({{"0", "12", "34"}, {"1", "-5", "0"}, {"2", "255", "7"}});
  Bytes file = isdtest::standardHeader().append(rivers());
  const int32_t sectionStart = static_cast<int32_t>(file.size());
  isd::Island isl;
  readAfterRivers(isl, file.append(section));
  EXPECT_EQ(tableRows(isl, isd::AIPointGrid, 3),
            (Rows{{"0", "12", "34"}, {"1", "-5", "0"}, {"2", "255", "7"}}));
  EXPECT_EQ(statusRow(isl, 13), kStatus);
  EXPECT_EQ(isl.in.IBufPtr, sectionStart + static_cast<int32_t>(section.size()) - 2);
  EXPECT_EQ(writeWith(isl, isd::WriteAIPoints), section.str());
}

// The identifier ends the list when it is negative, missing or no integer; x and y give -1
// and -2 as the sentinels say; leading zeros are lost.
TEST(AIPoints, ValuesAndTheEndOfTheList) {
  struct Case {
    std::vector<AIPoint> points;
    Rows rows;
  } cases[] = {
      {{{"5", "1", "1"}, {"-1", "2", "2"}, {"7", "3", "3"}}, {{"5", "1", "1"}}},
      {{{"5", "1", "1"}, {"x", "2", "2"}, {"7", "3", "3"}}, {{"5", "1", "1"}}},
      {{{"", "1", "1"}, {"7", "3", "3"}}, {}},
      {{{"007", "", "abc"}, {"8", "1.5", "+3"}}, {{"7", "-2", "-1"}, {"8", "-1", "-1"}}},
  };
  for (const auto& c : cases) {
    isd::Island isl;
    readAfterRivers(isl, isdtest::standardHeader().append(rivers()).append(aiSection(c.points)));
    EXPECT_EQ(tableRows(isl, isd::AIPointGrid, 3), c.rows) << c.points.size();
    EXPECT_EQ(statusRow(isl, 13), kStatus);
  }
}

// AI points before the rivers section are found by the search from the start of the file,
// so writing the island keeps them.
TEST(AIPoints, PointsBeforeTheRiversAreReadAllTheSame) {
  const Bytes section = aiSection({{"0", "1", "2"}, {"1", "3", "4"}});
  isd::Island isl;
  readAfterRivers(isl, isdtest::standardHeader().append(section).append(rivers()));
  EXPECT_EQ(tableRows(isl, isd::AIPointGrid, 3), (Rows{{"0", "1", "2"}, {"1", "3", "4"}}));
  EXPECT_EQ(writeWith(isl, isd::WriteAIPoints), section.str());
}

// Without a rivers closing tag the search starts at the beginning of the file.
TEST(AIPoints, NoRiversMeansASearchFromTheStart) {
  isd::Island isl;
  readAfterRivers(isl, isdtest::standardHeader().append(aiSection({{"3", "1", "2"}})));
  EXPECT_EQ(tableRows(isl, isd::AIPointGrid, 3), (Rows{{"3", "1", "2"}}));
}

// Fewer than 40 bytes from the end of the opening tag to the end of the closing tag read as an
// empty table; the status row says "ok" and the cursor stays.
TEST(AIPoints, ShortOrMissingSectionsReadAsEmpty) {
  const Bytes files[] = {
      // "<m_AIPointID>1</m_AIPointID>" (28) + "</AIPoints>" (11) = 39 bytes.
      Bytes("<Rivers></Rivers><AIPoints><m_AIPointID>1</m_AIPointID></AIPoints>"),
      Bytes("<Rivers></Rivers><Other></Other>"),
  };
  for (const Bytes& file : files) {
    isd::Island isl;
    readAfterRivers(isl, file);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::AIPointGrid), 0) << file.str();
    EXPECT_EQ(statusRow(isl, 13), kStatus);
  }
}

TEST(AIPoints, FortyBytesAreEnough) {
  // "<i><m_AIPointID>4</m_AIPointID>" (31) + "</AIPoints>" (11) = 42 bytes.
  isd::Island isl;
  readAfterRivers(isl, Bytes("<Rivers></Rivers><AIPoints><i><m_AIPointID>4</m_AIPointID>"
                             "</AIPoints><x>9</x>"));
  // The point's x and y lie beyond the section: they are not found.
  EXPECT_EQ(tableRows(isl, isd::AIPointGrid, 3), (Rows{{"4", "-1", "-1"}}));
}

TEST(AIPointsWriter, CellsAreWrittenAsText) {
  isd::Island isl;
  fillTable(isl, isd::AIPointGrid, {{"a", "", "1.5"}});
  EXPECT_EQ(writeWith(isl, isd::WriteAIPoints), aiSection({{"a", "", "1.5"}}).str());
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteAIPoints), "<AIPoints></AIPoints>\r\n");
}

}  // namespace
