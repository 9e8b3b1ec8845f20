// isdtool check and isdtool diff run as programs: their lines, their JSON, their exit codes,
// and a diff after editing the exported tables of an island and importing them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/small_sections.h"
#include "support/tool_runner.h"

namespace fs = std::filesystem;

namespace {

using ToolTest = isdtest::ToolFolderTest;
using isdtest::Bytes;

// Splits the tool's output at newlines; a final newline adds no empty line, so "a\nb\n" gives two
// lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Counts lines that contain part, each line at most once however often part occurs in it.
int count(const std::vector<std::string>& all, const std::string& part) {
  int n = 0;
  for (const std::string& l : all) n += l.find(part) != std::string::npos;
  return n;
}

// A clean island exits with 0, prints only the summary line, and prints an empty JSON array with
// --json.
TEST_F(ToolTest, CheckOfTheDemoIslandFindsNothing) {
  write("demo.isd", isdtest::demoIslandBytes());
  EXPECT_EQ(run("check demo.isd"), 0) << err();
  EXPECT_EQ(out(), "demo.isd: 0 errors, 0 warnings\n");
  EXPECT_EQ(run("check --json demo.isd"), 0);
  EXPECT_EQ(out(), "[]\n");
}

// Exit code 1 means at least one error. The 34 lines are 33 findings (8 errors plus 25 warnings)
// and the summary.
TEST_F(ToolTest, CheckListsEveryFindingAndSaysWhetherThereAreErrors) {
  write("every.isd", isdtest::EverySection(false).file().str());
  EXPECT_EQ(run("check every.isd"), 1) << err();
  const auto all = lines(out());
  ASSERT_EQ(all.size(), 34u) << out();
  EXPECT_EQ(
      all.front(),
      "Island: warning texture-chunks: the texture block has a chunk map of 1 by 1 chunks and "
      "2 elements; an island of 16 by 16 tiles has 1 by 1 chunks of 16 tiles");
  EXPECT_EQ(all[2],
            "BuildBlockGrid:4: error polygon-corners: element 2 has 2 corners; a polygon "
            "needs at least 3");
  EXPECT_EQ(all.back(), "every.isd: 8 errors, 25 warnings");

  // --errors-only leaves out the warning lines, giving 8 errors and the summary, but the summary
  // still counts the warnings.
  EXPECT_EQ(run("check every.isd --errors-only"), 1);
  const auto errors = lines(out());
  EXPECT_EQ(errors.size(), 9u);
  EXPECT_EQ(count(errors, ": warning "), 0);
  EXPECT_EQ(errors.back(), "every.isd: 8 errors, 25 warnings");
}

TEST_F(ToolTest, CheckAsJson) {
  using namespace isdtest::sections;
  // The river's name holds quotes, so the JSON shows that each quote in the message is escaped
  // once with a backslash.
  write("river.isd", island({river("River \"old\"", {})}).str());
  EXPECT_EQ(run("check --json river.isd"), 1) << err();
  EXPECT_EQ(out(),
            "[\n {\"severity\": \"error\", \"part\": \"RiverGrid\", \"table\": 8, \"row\": 1, "
            "\"element\": 1, \"column\": -1, \"columnTitle\": \"\", \"code\": \"river-no-course\", "
            "\"message\": \"river \\\"River \\\"old\\\"\\\" has no course point: its first row "
            "holds no position\"}\n]\n");
  // In the old format the same 8 errors give 10 lines: the brackets and one object per line.
  write("every.isd", isdtest::EverySection(true).file().str());
  EXPECT_EQ(run("check --json --errors-only every.isd"), 1);
  const auto all = lines(out());
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all.front(), "[");
  EXPECT_EQ(all.back(), "]");
  // Every object line but the last ends with a comma; the last, just before "]", ends with its
  // closing brace.
  for (size_t k = 1; k + 1 < all.size(); ++k) {
    EXPECT_EQ(all[k].rfind(" {\"severity\": \"error\", \"part\": \"", 0), 0u) << all[k];
    EXPECT_EQ(all[k].back(), k + 2 < all.size() ? ',' : '}') << all[k];
  }
}

// An island that cannot be loaded exits with 2, reports on stderr and prints nothing on stdout.
TEST_F(ToolTest, CheckOfAnIslandThatCannotBeLoaded) {
  EXPECT_EQ(run("check missing.isd"), 2);
  EXPECT_EQ(err(), "isdtool: Loading missing.isd failed: No such file or directory\n");
  EXPECT_EQ(out(), "");
  // A coast direction that is no number stops the reading.
  Bytes b = isdtest::standardHeader();
  // A coast line of two points whose direction is the word "north".
  b.s("<CoastBuildingLines><i><Points>").append(isdtest::sections::point({0, 0}));
  b.append(isdtest::sections::point({4096, 0})).s("</Points>").crlf();
  b.s("<Directions><i>north</i>").crlf().s("</Directions>").crlf().s("</i>").crlf();
  b.s("</CoastBuildingLines>").crlf();
  write("broken.isd", b.str());
  EXPECT_EQ(run("check broken.isd"), 2);
  EXPECT_NE(err().find("Loading broken.isd failed: "), std::string::npos) << err();
}

// Identical islands exit with 0 and print nothing. A missing file exits with 2 and differing
// islands with 1. The demo is 128 tiles wide against 16, so the header line comes first.
TEST_F(ToolTest, DiffExitCodesAndParts) {
  write("a.isd", isdtest::demoIslandBytes());
  write("b.isd", isdtest::demoIslandBytes());
  EXPECT_EQ(run("diff a.isd b.isd"), 0) << err();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(run("diff a.isd missing.isd"), 2);
  EXPECT_EQ(err(), "isdtool: Loading missing.isd failed: No such file or directory\n");
  write("every.isd", isdtest::EverySection(false).file().str());
  EXPECT_EQ(run("diff a.isd every.isd"), 1);
  const auto all = lines(out());
  EXPECT_GT(all.size(), 10u);
  EXPECT_EQ(all.front(), "Header: Width 128 -> 16");
  // --tables limits the diff to the named parts.
  EXPECT_EQ(run("diff a.isd every.isd --tables FogGrid"), 1);
  // The fog banks have no cell in common: the demo's is removed, the two others added.
  EXPECT_EQ(out(),
            "FogGrid: element 1 removed (row 1 of the first island)\n"
            "FogGrid: element 1 added (row 1)\n"
            "FogGrid: element 2 added (row 2)\n");
  // Page captions and numbers name tables too.
  EXPECT_EQ(run("diff a.isd every.isd --tables=fogbanks,6"), 1);
  // A lowercase caption and the number 6 pick FogGrid again, giving the same three lines as above.
  EXPECT_EQ(lines(out()).size(), 3u);
  // A name that matches no part, caption or number exits with 2, quoting the name it rejected.
  EXPECT_EQ(run("diff a.isd every.isd --tables Fog"), 2);
  EXPECT_NE(err().find("unknown part \"Fog\" in --tables"), std::string::npos) << err();
}

// In the JSON, the header change is the first entry after "[". The last four lines are FogGrid's
// removal, its two additions and "]", and only the last entry has no trailing comma.
TEST_F(ToolTest, DiffAsJson) {
  write("a.isd", isdtest::demoIslandBytes());
  write("every.isd", isdtest::EverySection(false).file().str());
  EXPECT_EQ(run("diff --json a.isd every.isd --tables FogGrid,Header"), 1) << err();
  const auto all = lines(out());
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[1],
            " {\"part\": \"Header\", \"kind\": \"changed\", \"name\": \"Width\", \"before\": "
            "\"128\", \"after\": \"16\"},");
  EXPECT_EQ(all[all.size() - 4],
            " {\"part\": \"FogGrid\", \"table\": 6, \"kind\": \"removed\", \"oldElement\": 1, "
            "\"key\": \"\", \"oldFirstRow\": 1, \"oldLastRow\": 1},");
  EXPECT_EQ(all[all.size() - 2],
            " {\"part\": \"FogGrid\", \"table\": 6, \"kind\": \"added\", \"element\": 2, \"key\": "
            "\"\", \"firstRow\": 2, \"lastRow\": 2}");
}

// ---- Export, edit the tables as text, import, diff ----

// The fields of one record of a comma-separated file as the export writes it (quoted fields
// with doubled quotes), and back.
std::vector<std::string> csvFields(const std::string& line) {
  // Starts with one empty field, so an empty line gives one empty field. Commas inside quotes stay
  // in the field, and a doubled quote inside quotes gives one quote; a,"b,""c""" yields a and
  // b,"c".
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted) {
      if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
        fields.back() += '"';
        ++k;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Quotes a field only if it holds a comma, a quote, a CR or an LF, doubling each quote inside.
// This is the reverse of csvFields, so "0,1" is written as "\"0,1\"".
std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string& f = fields[k];
    if (k) line += ',';
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line;
}

// Sets field `col` of record `record` (0 the titles) of a CSV file, checking the old text.
void editCsv(const fs::path& file, int record, int col, const std::string& before,
             const std::string& after) {
  // Read in binary so that the CR LF record ends stay intact. Records are split at each CR LF and
  // written back each followed by CR LF.
  std::ifstream in(file, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  std::vector<std::string> records;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    records.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // at() throws for a record or field index past the end. On a text mismatch, ASSERT_EQ returns
  // from editCsv before the file is rewritten.
  std::vector<std::string> fields = csvFields(records.at(static_cast<size_t>(record)));
  ASSERT_EQ(fields.at(static_cast<size_t>(col)), before) << file << " record " << record;
  fields[static_cast<size_t>(col)] = after;
  records[static_cast<size_t>(record)] = csvLine(fields);
  std::string out;
  for (const std::string& r : records) out += r + "\r\n";
  // The temporary stream replaces the whole file and closes at the end of the statement, before
  // the import reads it.
  std::ofstream(file, std::ios::binary) << out;
}

// Record numbers match the table rows that the diff reports, for example LakeGrid record 3 as row
// 3. Elements of a single row show no row number, and objects show their HID.
TEST_F(ToolTest, DiffAfterImportListsExactlyTheEditedCells) {
  write("a.isd", isdtest::demoIslandBytes());
  ASSERT_EQ(run("export a.isd tables"), 0) << err();
  const fs::path tables = dir / "tables";
  editCsv(tables / "LakeGrid.csv", 3, 1, "281657", "281000");
  editCsv(tables / "AIPointGrid.csv", 3, 1, "50", "55");
  editCsv(tables / "ConstructGrid.csv", 2, 5, "0", "3");
  editCsv(tables / "StreetGrid.csv", 2, 7, "1", "2");
  // A neighbour list with a comma goes through csvLine's quoting, and the import must read it back
  // as one cell.
  editCsv(tables / "StreetGrid.csv", 3, 5, "1", "0,1");
  editCsv(tables / "SimpleGrid.csv", 6, 5, "352256", "356352");
  editCsv(tables / "SimpleGrid.csv", 7, 34, "6", "7");
  editCsv(tables / "NatureGrid.csv", 2, 12, "1", "1.5");
  ASSERT_EQ(run("import a.isd tables b.isd"), 0) << err();
  EXPECT_EQ(run("diff a.isd b.isd"), 1) << err();
  EXPECT_EQ(out(),
            "LakeGrid: element 1 changed: row 3 column \"Pos x (Int64)\" 281657 -> 281000\n"
            "AIPointGrid: element 3 changed: column \"<x>\" 50 -> 55\n"
            "ConstructGrid: element 1 changed: row 2 column \"direction\" 0 -> 3\n"
            "StreetGrid: element 2 changed: column \"type\" 1 -> 2\n"
            "StreetGrid: element 3 changed: column \"Neighbours\" 1 -> 0,1\n"
            "SimpleGrid: element 3 (HID 4003) changed: row 6 column \"<x>\" 352256 -> 356352\n"
            "SimpleGrid: element 3 (HID 4003) changed: row 7 column \"<m_IdleSequenceID>\" 6 -> 7\n"
            "NatureGrid: element 2 (HID 5002) changed: column \"Scale\" 1 -> 1.5\n");
  // And back: the same cells, the texts the other way.
  EXPECT_EQ(run("diff b.isd a.isd --tables SimpleGrid"), 1);
  // Swapping the islands lists the same cells with before and after exchanged.
  EXPECT_EQ(
      out(),
      "SimpleGrid: element 3 (HID 4003) changed: row 6 column \"<x>\" 356352 -> 352256\n"
      "SimpleGrid: element 3 (HID 4003) changed: row 7 column \"<m_IdleSequenceID>\" 7 -> 6\n");
}

}  // namespace
