/*
 * Tests checkIslandFile, which reads an island file's bytes and reports whether any section tag
 * occurs, whether the bytes end inside a section, and which section is open there. intact()
 * combines these results, and warning() turns a failed check into a message that is empty when the
 * file is intact. Whole files pass: the shipped sample, generated standard and old headers, and
 * old-format sections closed by the generic tag. Files without tags and files cut inside a section
 * fail, each with its own warning.
 */
#include "island/filecheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/island_bytes.h"

namespace isd {
namespace {

using isdtest::Bytes;

// Reads the sample island in binary; an unreadable file yields an empty string, which the size
// assertion below turns into a failure rather than a false pass.
std::string demoIsland() {
  std::ifstream f(std::string(ISD_TEST_DATA_DIR) + "/../samples/demo.isd", std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(FileCheck, WholeIslandsAreIntact) {
  const std::string demo = demoIsland();
  ASSERT_GT(demo.size(), 1000u);
  EXPECT_TRUE(checkIslandFile(demo).intact());
  EXPECT_TRUE(checkIslandFile(isdtest::standardHeader().str()).intact());
  EXPECT_TRUE(checkIslandFile(isdtest::oldHeader().str()).intact());
  // The old format's generic closing tag and its empty values.
  Bytes old = isdtest::oldHeader();
  old.s("<Streets><i><m_Neighbours><data>empty</></m_Neighbours>\r\n</i>\r\n</Streets>\r\n");
  // Sixteen bytes of blob payload, made of two 64-bit integers, closed by the generic tag instead
  // of a named one.
  old.s("<Lakes><i><data>").blob(Bytes().i64(1).i64(2)).s("</></i></Lakes>");
  EXPECT_TRUE(checkIslandFile(old.str()).intact()) << checkIslandFile(old.str()).warning();
  EXPECT_EQ(checkIslandFile(demo).warning(), "");
}

TEST(FileCheck, FilesWithoutSectionTags) {
  for (const std::string& text : {std::string(), std::string("just some text\r\n"),
                                  std::string("<html><body>a page</body></html>")}) {
    const FileCheck c = checkIslandFile(text);
    EXPECT_FALSE(c.hasSectionTags) << text;
    EXPECT_FALSE(c.intact());
    EXPECT_EQ(c.warning(),
              "Warning: the file holds none of the island's section tags; writing it will not "
              "give back the original file");
  }
}

TEST(FileCheck, CutOffFilesEndInsideTheirSection) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string openSection;
  };
  const std::string header = isdtest::standardHeader().str();
  // A blob whose length runs past the end, a blob cut inside its length field, a closing tag
  // cut in half and a section without its closing tag.
  const Case cases[] = {
      {"blob payload", header + Bytes("<Lakes><i>").blobWithLength(16, Bytes().i64(1)).str(),
       "<Lakes>"},
      {"blob length", header + "<Lakes><i>CDATA[\x10\x00", "<Lakes>"},
      {"closing tag", header + "<Streets></Stre", "<Streets>"},
      {"no closing tag", header + "<Fogbanks><i><Setting>x</Setting></i>", "<Fogbanks>"},
  };
  for (const Case& c : cases) {
    const FileCheck check = checkIslandFile(c.bytes);
    EXPECT_TRUE(check.hasSectionTags) << c.name;
    EXPECT_TRUE(check.endsInsideSection) << c.name;
    EXPECT_EQ(check.openSection, c.openSection) << c.name;
  }
  EXPECT_EQ(checkIslandFile(cases[3].bytes).warning(),
            "Warning: the file ends inside <Fogbanks> (a closing tag or a blob is cut short); "
            "writing it will not give back the original file");
}

TEST(FileCheck, TheDemoIslandCutAnywhereInsideASectionIsNoticed) {
  const std::string demo = demoIsland();
  // The last cut drops only seven bytes from the end, so even a nearly whole file must be reported
  // as ending inside a section.
  for (size_t cut : {demo.size() / 10, demo.size() / 3, demo.size() / 2, demo.size() - 7}) {
    const FileCheck check = checkIslandFile(std::string_view(demo).substr(0, cut));
    EXPECT_TRUE(check.endsInsideSection) << cut;
    EXPECT_FALSE(check.openSection.empty()) << cut;
  }
}

}  // namespace
}  // namespace isd
