// "isdtool render" run as a program, without a display: the pictures it saves and the files it
// refuses.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <set>
#include <string>

#include "support/island_bytes.h"
#include "support/tool_runner.h"

namespace fs = std::filesystem;

namespace {

using isdtest::Bytes;

// One polygon corner as the file holds it: the two 64-bit coordinates in a blob inside "<i>" and
// "</i>", then CR LF.
Bytes pointItem(int64_t x, int64_t y) {
  Bytes p;
  p.i64(x).i64(y);
  Bytes b("<i>");
  return b.blob(p).s("</i>").crlf();
}

// A 32-tile island: one build-blocker square from tile (4, 4) to (28, 28), and heights that
// rise from the sea in the west to land in the east.
Bytes slopedIsland() {
  // A 32 by 32 island whose only sections are one build-blocker polygon and the height map.
  Bytes b = isdtest::standardHeader(32, 32, 0, 0);
  b.s("<BuildBlockerShapes><i><Polygon>");
  // The corners go round the square in order; a tile is 4096 units, so tile 28 is at 114688.
  for (auto [x, y] : {std::pair{4, 4}, {28, 4}, {28, 28}, {4, 28}})
    b.append(pointItem(int64_t{x} * 4096, int64_t{y} * 4096));
  b.s("</Polygon>").crlf().s("</i>").crlf().s("</BuildBlockerShapes>").crlf();
  Bytes heights;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) heights.i16(static_cast<int16_t>(x * 40 - 400));
  return b.s("<m_HeightMap>").blob(heights).s("</m_HeightMap>").crlf();
}

// The tool runs in a test folder; `picture` reads a saved file from it and gives a null image when
// the file is missing or unreadable.
class RenderTool : public isdtest::ToolFolderTest {
 protected:
  QImage picture(const std::string& name) const {
    return QImage(QString::fromStdString((dir / name).string()));
  }
};

// Compares pixel by pixel over the size of `a`, so `b` must be at least as large.
int differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST_F(RenderTool, WithoutAMinimapTheBackgroundIsDrawnFromTheHeights) {
  write("sloped.isd", slopedIsland().str());
  ASSERT_EQ(run("render sloped.isd map.png"), 0) << err();
  EXPECT_EQ(out(),
            "map.png: 384 x 384 pixels over the background drawn from the heights (no "
            "readable sloped_minimap.png)\n");
  const QImage map = picture("map.png");
  ASSERT_EQ(map.size(), QSize(384, 384));
  std::set<QRgb> colours;
  // Every fourth pixel of the middle row; the slope makes a new shade every 12-pixel tile.
  for (int x = 0; x < 384; x += 4) colours.insert(map.pixel(x, 192));
  EXPECT_GT(colours.size(), 10u) << "sea and land, heights shaded";
  // At 12 pixels a tile, pixel 5 lies in column 0 (height -400, sea) and pixel 150 in column 12
  // (height 80, land).
  const QColor west = map.pixelColor(5, 192), land = map.pixelColor(150, 192);
  EXPECT_GT(west.blue(), west.red());
  EXPECT_GT(land.green(), land.blue());

  ASSERT_EQ(run("render sloped.isd small.png --size 100"), 0) << err();
  EXPECT_EQ(picture("small.png").size(), QSize(100, 100));
}

TEST_F(RenderTool, TheMinimapBesideTheIslandIsTheBackgroundAtItsOwnSize) {
  write("isle.isd", slopedIsland().str());
  // With a readable minimap its size, 48, wins over the default 384.
  QImage minimap(48, 48, QImage::Format_ARGB32);
  minimap.fill(QColor(200, 0, 0));
  ASSERT_TRUE(minimap.save(QString::fromStdString((dir / "isle_minimap.png").string())));
  ASSERT_EQ(run("render isle.isd map.png"), 0) << err();
  EXPECT_EQ(out(), "map.png: 48 x 48 pixels over isle_minimap.png\n");
  const QImage map = picture("map.png");
  ASSERT_EQ(map.size(), QSize(48, 48));
  // The picture under the map's white info layer at half opacity.
  const QColor c = map.pixelColor(24, 24);
  // Half white over (200, 0, 0): red (200 + 255) / 2 is about 228, green and blue (0 + 255) / 2
  // about 128.
  EXPECT_NEAR(c.red(), 228, 2);
  EXPECT_NEAR(c.green(), 128, 2);
  EXPECT_NEAR(c.blue(), 128, 2);

  // A minimap that is no picture counts as none.
  write("isle_minimap.png", "not a picture");
  // The unreadable minimap brings back the height background at the default 384 pixels.
  ASSERT_EQ(run("render isle.isd map.png"), 0) << err();
  EXPECT_EQ(picture("map.png").size(), QSize(384, 384));
}

TEST_F(RenderTool, NamedLayersAreDrawnOverTheBackground) {
  write("sloped.isd", slopedIsland().str());
  ASSERT_EQ(run("render sloped.isd bare.png"), 0) << err();
  ASSERT_EQ(run("render sloped.isd blocker.png --layers BuildBlocker"), 0) << err();
  const QImage bare = picture("bare.png"), blocker = picture("blocker.png");
  // The square's outline, 12 pixels a tile: its corners and edges change, its inside does not.
  EXPECT_GT(differing(bare, blocker), 4 * 280);
  EXPECT_NE(bare.pixel(48, 48), blocker.pixel(48, 48));
  EXPECT_NE(bare.pixel(200, 336), blocker.pixel(200, 336));
  EXPECT_EQ(bare.pixel(200, 200), blocker.pixel(200, 200));

  // Names in any case and with blanks give the same picture; "all" draws every layer.
  ASSERT_EQ(run("render sloped.isd same.png --layers=' buildblocker ,'"), 0) << err();
  // The PNG files match byte for byte, not just in size.
  EXPECT_EQ(read(dir / "same.png"), read(dir / "blocker.png"));
  ASSERT_EQ(run("render sloped.isd all.png --layers all"), 0) << err();
  EXPECT_GT(differing(bare, picture("all.png")), 384 * 300) << "the height map covers the map";
}

TEST_F(RenderTool, ACutOffIslandIsDrawnWithAWarning) {
  const std::string whole = slopedIsland().str();
  // The last 16 bytes are the closing tag and CR LF, so the cut falls 84 bytes before the end of
  // the 2048-byte height blob.
  write("cut.isd", whole.substr(0, whole.size() - 100));  // inside the height map's blob
  ASSERT_EQ(run("render cut.isd map.png --layers BuildBlocker"), 0) << err();
  EXPECT_EQ(err(),
            "isdtool: warning: cut.isd ends inside <m_HeightMap>; the map shows what could "
            "be read\n");
  // Cut or not, the picture keeps the default size.
  EXPECT_EQ(picture("map.png").size(), QSize(384, 384));
}

// Files that cannot be loaded exit with 1, bad arguments with 2; the message only has to occur in
// the error output.
TEST_F(RenderTool, WhatCannotBeDrawnIsAMessageAndNoPicture) {
  write("sloped.isd", slopedIsland().str());
  write("notes.isd", "Shopping list\r\nbread, milk\r\n");
  write("empty.isd", "");
  struct Case {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"render notes.isd x.png", 1,
       "notes.isd is not an island file: it holds none of the island's section tags"},
      {"render empty.isd x.png", 1, "empty.isd is not an island file"},
      {"render missing.isd x.png", 1, "Loading missing.isd failed: No such file or directory"},
      {"render sloped.isd x.png --layers Rivers,Coast", 2,
       "unknown layer \"Coast\"; the layers are BuildBlocker, DesertShapes, Surflines, "
       "CoastBuildinglines, Lakes, Sandbanks, Fogbanks, NativeObjects, Rivers, AIPoints, "
       "Constructions, Streets, SimpleObjects, HandleObjects, NatureObjects, GrassObjects, "
       "TerrainSplines, Pathblocker A, Pathblocker B, Heightmap, or all"},
      {"render sloped.isd x.png --size 0", 2, "--size must be a whole number from 1 to 4096"},
      {"render sloped.isd x.png --size 4097", 2, "--size must be a whole number from 1 to 4096"},
      {"render sloped.isd", 2, "missing argument OUT.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.args;
    EXPECT_NE(err().find(c.message), std::string::npos) << c.args << ": " << err();
    // Every refusal must leave no picture behind, so x.png never exists after any case.
    EXPECT_FALSE(fs::exists(dir / "x.png")) << c.args;
  }
}

}  // namespace
