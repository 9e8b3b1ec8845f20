/*
 * Exercises the reference lists: naming a GUID from the GUID list, loading the support files from
 * a list of folders, and parsing numbered help blocks. guidList builds lists in memory for the
 * lookup tests. SupportFiles writes real files into a temporary folder to test the loader. The
 * last test reads the repository's own help file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "island/island.h"

namespace {

// Only the GUID list is filled and flagged as present, so GetGUIDString is tested against these
// lines alone.
isd::ReferenceLists guidList(std::vector<std::string> lines) {
  isd::ReferenceLists r;
  r.HasGuidList = true;
  r.GuidList = std::move(lines);
  return r;
}

// The title line is skipped, so "12=Title line" never matches. The rule is a substring test, so
// for 12, "112=Tower" comes before "12=Well". A GUID that matches nothing, a false second
// argument, or a list flagged absent all give the bare number.
TEST(GetGUIDString, SubstringRuleFromTheSecondLine) {
  auto r = guidList({"12=Title line", "100=Hut", "112=Tower", "12=Well"});
  EXPECT_EQ(r.GetGUIDString(12, true), "112=Tower");  // the first matching line wins
  EXPECT_EQ(r.GetGUIDString(100, true), "100=Hut");
  EXPECT_EQ(r.GetGUIDString(7, true), "7");
  EXPECT_EQ(r.GetGUIDString(-1, true), "-1");
  EXPECT_EQ(guidList({"12=only in the title"}).GetGUIDString(12, true), "12");
  EXPECT_EQ(r.GetGUIDString(100, false), "100");  // no texture list
  r.HasGuidList = false;
  EXPECT_EQ(r.GetGUIDString(100, true), "100");
}

TEST(SupportFiles, LinesInAnyBreakAndLatin1Fallback) {
  auto dir = std::filesystem::temp_directory_path() / "isd_reference_test";
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "GuidListe.txt", std::ios::binary);
    // The line breaks are CRLF, a bare CR, an LF, and none at the end, and each must still end a
    // line, giving 4 lines. The byte \xFC is not valid UTF-8 here, so it is read as Latin-1 and
    // stored as the two-byte UTF-8 sequence checked below.
    f << "Title\r\n5=Fischerh\xFCtte\r7=Mill\n9=Bridge";
  }
  {
    std::ofstream f(dir / "EditorHelp.txt", std::ios::binary);
    f << "Help\n<1> one\nfirst line\n<vars>\n012\nA\nB\nC\n<strings>\ns1\n<hints>\nh1\nh2\n"
         "<defaults>\nd1\n</1>\n";
  }
  isd::ReferenceLists r;
  // The first folder does not exist and is passed over, so the second folder supplies both files.
  // A missing texture list does not make loading fail.
  EXPECT_TRUE(r.load({(dir / "missing").string(), dir.string()}));
  EXPECT_TRUE(r.HasGuidList);
  EXPECT_FALSE(r.HasTextureList);
  ASSERT_EQ(r.GuidList.size(), 4u);
  EXPECT_EQ(r.GuidList[1], "5=Fischerh\xC3\xBCtte");
  EXPECT_EQ(r.GetGUIDString(9, true), "9=Bridge");
  auto b = r.helpBlock(1);
  EXPECT_TRUE(b.found);
  EXPECT_EQ(b.description, std::vector<std::string>{"first line"});
  EXPECT_EQ(b.types, "012");
  EXPECT_EQ(b.titles, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(b.strings, std::vector<std::string>{"s1"});
  EXPECT_EQ(b.hints, (std::vector<std::string>{"h1", "h2"}));
  EXPECT_EQ(b.defaults, std::vector<std::string>{"d1"});
  EXPECT_FALSE(r.helpBlock(2).found);
  std::filesystem::remove(dir / "EditorHelp.txt");
  // With the help file gone, load reports failure even though the GUID list is still there.
  EXPECT_FALSE(r.load({dir.string()}));
  std::filesystem::remove_all(dir);
}

// The one parser of the help blocks serves the editor list (from the top of the file) and the
// data-entry window (block after block, each from where the last one's type string stood).
TEST(EditorHelp, BlocksMarkersAndWhereTheSearchGoesOn) {
  isd::ReferenceLists r;
  r.HelpList = {"Help",    "<2> two", "text", "<vars>", "01",   "x",         "y",        "</2>",
                "<1> one", "<vars>",  "2",    "a",      "</1>", "<3> three", "no marker"};
  struct Case {
    int k;
    size_t from;
    bool found, hasVars;
    size_t typesLine;
    std::string types;
    std::vector<std::string> description;
  };
  const size_t none = isd::EditorHelpBlock::npos;
  const Case cases[] = {
      {2, 0, true, true, 4, "01", {"text"}},
      {1, 0, true, true, 10, "2", {}},
      {1, 5, true, true, 10, "2", {}},
      {2, 5, false, false, none, "", {}},  // the search goes on after block 2
      {3, 0, true, false, none, "", {"no marker"}},
      {4, 0, false, false, none, "", {}},
  };
  for (const Case& c : cases) {
    const isd::EditorHelpBlock b = r.helpBlock(c.k, c.from);
    EXPECT_EQ(b.found, c.found) << c.k << " from " << c.from;
    EXPECT_EQ(b.hasVars, c.hasVars) << c.k;
    EXPECT_EQ(b.typesLine, c.typesLine) << c.k;
    EXPECT_EQ(b.types, c.types) << c.k;
    EXPECT_EQ(b.description, c.description) << c.k;
  }
  EXPECT_EQ(r.helpBlock(2).titles, (std::vector<std::string>{"x", "y"}));
}

TEST(SupportFiles, RepositoryEditorHelpHasEveryBlock) {
  isd::ReferenceLists r;
  ASSERT_TRUE(r.load({ISD_TEST_DATA_DIR}));
  // These are the smallest type counts for blocks 1 to 17. Blocks 18 to 20 only have to exist and
  // have one title per type character.
  const size_t minimum[] = {3, 3, 5, 4, 4, 5, 5, 14, 7, 3, 10, 6, 31, 31, 14, 14, 7};
  for (int k = 1; k <= 20; ++k) {
    auto b = r.helpBlock(k);
    ASSERT_TRUE(b.found) << k;
    EXPECT_EQ(b.titles.size(), b.types.size()) << k;
    if (k <= 17) {
      EXPECT_GE(b.types.size(), minimum[k - 1]) << k;
    }
  }
}

}  // namespace
