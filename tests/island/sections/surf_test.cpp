/*
 * Tests the readers and writers of the surf line and sandbank sections. Each case builds section
 * bytes with helpers that lay them out as the writer should, reads them, checks the table rows and
 * the status row, and compares what the writer produces with the input. SurfSection bundles tag
 * names, table, status row and the reader and writer, so one parameterized suite covers both
 * sections in both formats and with both decimal separators. The other tests cover a missing
 * section, the cursor after reading, name limits, value lookup across points, items without
 * points, rounding of tiny singles, placeholder names and cells that do not convert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "island/numbers.h"
#include "island/tablecaption.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

// Everything that differs between the two sections, so one test body can run on either.
struct SurfSection {
  const char* section;  // "SurfLines"
  const char* setting;  // "SurfSetting"
  const char* points;   // "SurfLinePoints"
  const char* value;    // "Width"
  // Table number passed to tableRows, GetNumLinesInGrid and tableCaption.
  int grid;
  // Row of the status table that statusRow reads for this section.
  int statusRow;
  // Expected status row, joined as statusRow returns it.
  const char* status;
  void (*reader)(isd::Island&);
  void (*writer)(isd::Island&);
};

// kSurf and kSand are the only two kinds; the tests pick between them by pointer or by the first
// test parameter.
const SurfSection kSurf{"SurfLines",
                        "SurfSetting",
                        "SurfLinePoints",
                        "Width",
                        isd::SurfLinesGrid,
                        5,
                        "100%|100%|60%|60%|params: <Width>,<y>",
                        isd::GetSurfLines,
                        isd::WriteSurfLines};
const SurfSection kSand{"Sandbanks",
                        "Setting",
                        "Points",
                        "Length",
                        isd::SandGrid,
                        8,
                        "100%|100%|80%|80%|params: <Length>",
                        isd::GetSandbanks,
                        isd::WriteSandbanks};

// Builds the tag text from a bare name, so the tag names in SurfSection serve for both opening and
// closing.
std::string open(const char* name) {
  return std::string("<") + name + ">";
}
std::string close(const char* name) {
  return std::string("</") + name + ">";
}

// f1, f2, f3 go into the position blob in this order, but the table shows them as f1, f3, f2 (P1
// shows as 1.5, 3.25, 20); value is the value tag's text, kept verbatim.
struct Point {
  float f1, f2, f3;  // in file order
  std::string value;
};

// One point item as the writer lays it out.
Bytes pointBytes(const SurfSection& s, const Point& p, bool old) {
  // The old format wraps the blob in <data> and closes it with "</>" inside Position; the standard
  // format puts the blob directly in Position.
  Bytes b(old ? "<i><Position><data>" : "<i><Position>");
  b.append(position(p.f1, p.f2, p.f3)).s(old ? "</></Position>" : "</Position>").crlf();
  return b.s(open(s.value) + p.value + close(s.value)).crlf().s("</i>").crlf();
}

// An empty points list yields the points tags with nothing between them, which ItemWithoutPoints
// relies on.
Bytes item(const SurfSection& s, const std::string& name, const std::vector<Point>& points,
           bool old) {
  Bytes b("<i>" + open(s.setting) + name + close(s.setting));
  b.crlf().s(open(s.points));
  for (const Point& p : points) b.append(pointBytes(s, p, old));
  return b.s(close(s.points)).crlf().s("</i>").crlf();
}

// Items follow one another without CRLF; only the closing section tag ends a line.
Bytes section(const SurfSection& s, std::initializer_list<Bytes> items) {
  Bytes b(open(s.section));
  for (const Bytes& i : items) b.append(i);
  return b.s(close(s.section)).crlf();
}

const float kInf = std::numeric_limits<float>::infinity();
// "3" and "3.0" show that the value text is kept as written rather than parsed.
const Point P1{1.5f, 20.0f, 3.25f, "3"};
// 0.1f is not exactly 0.1, so with 16 decimals it shows as .1000000014901161 in the expected rows.
const Point P2{-0.25f, 0.1f, 1024.0f, "3.0"};
// Covers a large coordinate, negative infinity (shown as "-Inf") and an empty value text.
const Point P3{100000.0f, -7.5f, -kInf, ""};

// Parameters are (sandbank?, old format?, decimal separator); Combine runs all 2 x 2 x 2 = 8
// cases.
class SurfRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool, char>> {
 protected:
  const SurfSection& kind() const { return std::get<0>(GetParam()) ? kSand : kSurf; }
  bool old() const { return std::get<1>(GetParam()); }
  char separator() const { return std::get<2>(GetParam()); }
  // A fraction in the table's form with this test's separator.
  std::string f(const std::string& dotted) const {
    std::string s = dotted;
    // With ',' as separator, "-.2500000000000000" becomes "-,2500000000000000"; "-Inf" is not
    // passed through f.
    for (char& c : s)
      if (c == '.') c = separator();
    return s;
  }
  // gtest builds a new fixture for each test, so every case starts from a fresh island.
  isd::Island isl;
};

// The stored order x, z, y shows as x, y, z; values and names come back byte for byte.
TEST_P(SurfRoundTrip, ReadsItemsAndWritesThemBackUnchanged) {
  const SurfSection& s = kind();
  Bytes sectionBytes =
      section(s, {item(s, "Surf_A", {P1, P2}, old()), item(s, "Surf_B", {P3}, old())});
  // The header picks the format; only the section bytes take part in the final comparison.
  Bytes file = old() ? isdtest::oldHeader() : isdtest::standardHeader();
  file.append(sectionBytes);
  // Set before loading, because the reader writes the table cells with this separator.
  isl.setDecimalSeparator(separator());
  isdtest::loadBytes(isl, file);
  // BadFormat is how the load reports the old format; if it is wrong, the rows below would not
  // match.
  ASSERT_EQ(isl.TheIsland.BadFormat, old());
  // Only the first point of an item carries the name; P2 is Surf_A's second point, so its name
  // cell is empty.
  const Rows expected = {
      {"Surf_A", f("1.5000000000000000"), f("3.2500000000000000"), f("20.0000000000000000"), "3"},
      {"", f("-.2500000000000000"), f("1024.0000000000000000"), f(".1000000014901161"), "3.0"},
      {"Surf_B", f("100000.0000000000000000"), "-Inf", f("-7.5000000000000000"), ""},
  };
  EXPECT_EQ(tableRows(isl, s.grid, 5), expected);
  EXPECT_EQ(statusRow(isl, s.statusRow), s.status);
  // The writer's output is compared with the section alone, header excluded.
  EXPECT_EQ(writeWith(isl, s.writer), sectionBytes.str());
}

INSTANTIATE_TEST_SUITE_P(BothSectionsFormatsAndSeparators, SurfRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(),
                                            ::testing::Values('.', ',')));

TEST(SurfReader, MissingSectionsAreEmptyAndReported) {
  // Both sections are read from a file that holds only the header.
  for (const SurfSection* s : {&kSurf, &kSand}) {
    isd::Island isl;
    readWith(isl, isdtest::standardHeader(), s->reader);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(s->grid), 0);
    // A section that is not found leaves the cursor negative.
    EXPECT_LT(isl.in.IBufPtr, 0);
    // The status row reads the same as after a successful read.
    EXPECT_EQ(statusRow(isl, s->statusRow), s->status);
  }
}

TEST(SurfReader, LeavesTheCursorAtTheClosingTag) {
  for (const SurfSection* s : {&kSurf, &kSand}) {
    isd::Island isl;
    Bytes file = isdtest::standardHeader();
    Bytes sec = section(*s, {item(*s, "A", {P1}, false)});
    const auto closing =
        static_cast<int32_t>(file.size() + sec.size() - close(s->section).size() - 2);
    file.append(sec);
    readWith(isl, file, s->reader);
    EXPECT_EQ(isl.in.IBufPtr, closing) << s->section;
  }
}

// An empty or over-long name: a surf line shows the placeholder and is written with an empty
// name; a sandbank gets an empty column 0 and its points join the sandbank before.
TEST(SurfReader, EmptyAndOverlongNames) {
  // Forty characters is the longest name kept; forty-one is treated as over-long.
  const std::string forty(40, 'n'), fortyOne(41, 'n');
  isd::Island isl;
  readWith(isl,
           section(kSurf, {item(kSurf, "", {P1}, false), item(kSurf, fortyOne, {P1}, false),
                           item(kSurf, forty, {P1}, false)}),
           isd::GetSurfLines);
  const Rows names = tableRows(isl, isd::SurfLinesGrid, 1);
  // The empty name and the 41-character name both show the placeholder.
  EXPECT_EQ(names, (Rows{{"*****"}, {"*****"}, {forty}}));
  // Placeholder rows are written with an empty setting name, not with "*****".
  EXPECT_EQ(writeWith(isl, isd::WriteSurfLines),
            section(kSurf, {item(kSurf, "", {P1}, false), item(kSurf, "", {P1}, false),
                            item(kSurf, forty, {P1}, false)})
                .str());

  // Reusing isl is fine, because readWith empties the tables first.
  readWith(isl,
           section(kSand, {item(kSand, "", {P1}, false), item(kSand, "Bank", {P2}, false),
                           item(kSand, fortyOne, {P3}, false)}),
           isd::GetSandbanks);
  EXPECT_EQ(tableRows(isl, isd::SandGrid, 1), (Rows{{""}, {"Bank"}, {""}}));
  // The leading point with an empty name is written bare, with no item wrapper; the point read
  // under the 41-character name joins the Bank item after P2.
  Bytes expected("<Sandbanks>");
  expected.append(pointBytes(kSand, P1, false));
  expected.s("<i><Setting>Bank</Setting>\r\n<Points>");
  expected.append(pointBytes(kSand, P2, false)).append(pointBytes(kSand, P3, false));
  expected.s("</Points>\r\n</i>\r\n</Sandbanks>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteSandbanks), expected.str());
}

// The value is the first value tag after the point inside the item: a point without one
// takes the next point's; the last point of an item gets an empty text.
TEST(SurfReader, PointValueComesFromTheNextTagInsideTheItem) {
  isd::Island isl;
  // Built by hand without CRLF, so the reader must find the value tags by search and not by line
  // position.
  Bytes s("<SurfLines><i><SurfSetting>A</SurfSetting><SurfLinePoints>");
  s.s("<i><Position>").append(position(1, 2, 3)).s("</Position></i>");
  s.s("<i><Position>").append(position(4, 5, 6)).s("</Position><Width>7</Width></i>");
  s.s("<i><Position>").append(position(8, 9, 10)).s("</Position></i>");
  s.s("</SurfLinePoints></i><i><SurfSetting>B</SurfSetting><SurfLinePoints>");
  s.s("<i><Position>").append(position(1, 1, 1)).s("</Position><Width>8</Width></i>");
  s.s("</SurfLinePoints></i></SurfLines>");
  readWith(isl, s, isd::GetSurfLines);
  const Rows values = tableRows(isl, isd::SurfLinesGrid, 5);
  ASSERT_EQ(values.size(), 4u);
  // The first point has no Width of its own and takes the 7 of the next point.
  EXPECT_EQ(values[0][4], "7");
  EXPECT_EQ(values[1][4], "7");
  // The last point of item A finds no value tag before the item ends and gets empty text, not B's
  // 8.
  EXPECT_EQ(values[2][4], "");
  EXPECT_EQ(values[3][4], "8");
}

// An item without points is its setting row alone; writing it stops at the empty point cells.
TEST(SurfReader, ItemWithoutPoints) {
  for (const SurfSection* s : {&kSurf, &kSand}) {
    isd::Island isl;
    readWith(isl, section(*s, {item(*s, "Empty", {}, false), item(*s, "Full", {P1}, false)}),
             s->reader);
    // One row for the item without points (its setting row) and one for Full.
    ASSERT_EQ(isl.grids.GetNumLinesInGrid(s->grid), 2);
    EXPECT_EQ(tableRows(isl, s->grid, 2)[0], (std::vector<std::string>{"Empty", ""}));
    // Writing fails on the empty first coordinate cell of the Empty row, and the error names that
    // cell.
    try {
      writeWith(isl, s->writer);
      ADD_FAILURE() << "no error";
    } catch (const isd::ConversionError& e) {
      const std::string where = isd::tableCaption(s->grid) + ", row 1, column 1";
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

// The table shows 16 decimals, so a tiny single is written back as 0.
TEST(SurfWriter, TinySingleIsWrittenAsZero) {
  isd::Island isl;
  // 1e-20 and -1e-20 both round to zero at 16 decimals; the expected bytes use 0.0f, so the
  // negative one comes back as positive zero.
  readWith(isl, section(kSurf, {item(kSurf, "A", {{1e-20f, -1e-20f, 2.5f, "1"}}, false)}),
           isd::GetSurfLines);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SurfLinesGrid, 1, 1), ".0000000000000000");
  EXPECT_EQ(writeWith(isl, isd::WriteSurfLines),
            section(kSurf, {item(kSurf, "A", {{0.0f, 0.0f, 2.5f, "1"}}, false)}).str());
}

// Names that hold the placeholder mark lose their name on writing surf lines only.
TEST(SurfWriter, PlaceholderMarkAndOldFormat) {
  isd::Island isl;
  // BadFormat makes both writers use the old layout, matched by item(..., true).
  isl.TheIsland.BadFormat = true;
  const Rows rows = {
      {"My***Name", "1.5000000000000000", "3.2500000000000000", "20.0000000000000000", "w"}};
  fillTable(isl, isd::SurfLinesGrid, rows);
  // The name holds "***", so the surf writer empties it.
  EXPECT_EQ(writeWith(isl, isd::WriteSurfLines),
            section(kSurf, {item(kSurf, "", {{1.5f, 20.0f, 3.25f, "w"}}, true)}).str());
  fillTable(isl, isd::SandGrid, rows);
  // The sandbank writer keeps the same name.
  EXPECT_EQ(writeWith(isl, isd::WriteSandbanks),
            section(kSand, {item(kSand, "My***Name", {{1.5f, 20.0f, 3.25f, "w"}}, true)}).str());
}

TEST(SurfWriter, EmptyTables) {
  isd::Island isl;
  // No rows at all: each writer emits only its opening and closing tags and a CRLF.
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteSurfLines), "<SurfLines></SurfLines>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteSandbanks), "<Sandbanks></Sandbanks>\r\n");
}

// Cells that are not singles stop the write and name the cell; so does a value beyond the
// single range.
TEST(SurfWriter, CellThatIsNotASingleStopsTheWrite) {
  // In order: not a number, empty, a comma under '.' separator, a dot under ',' separator, and a
  // value above the largest float.
  struct Case {
    const char* text;
    char separator;
  } cases[] = {{"abc", '.'},
               {"", '.'},
               {"1,5", '.'},
               {"1.5", ','},
               {"1000000000000000000000000000000000000000.0000000000000000", '.'}};
  for (const Case& c : cases) {
    isd::Island isl;
    isl.setDecimalSeparator(c.separator);
    // Only row 2, column 3 holds the bad text, so the error must point to exactly that cell.
    fillTable(isl, isd::SandGrid, {{"A", "1", "2", "3", "4"}, {"", "1", "2", c.text, "4"}});
    try {
      writeWith(isl, isd::WriteSandbanks);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const isd::ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("Sandbanks (SandGrid), row 2, column 3"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
