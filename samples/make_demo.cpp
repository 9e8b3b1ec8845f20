// Makes the demo island of samples/: demo.isd with demo_minimap.png (the map background) and
// demo.png (the texture viewer's picture) beside it. The island is filled the way a load fills
// the tables, written by the island writer and read back as a check.
//
//   make_demo_island <output folder>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "island/island.h"
#include "island/load.h"
#include "island/newisland.h"
#include "island/savefile.h"
#include "island/write.h"

namespace {

constexpr int kSide = 128;       // tiles
constexpr int64_t kUnit = 4096;  // file units per tile

// The island's outline: a rounded blob around the centre, radius in tiles per direction.
double radiusAt(double angle) {
  return 40.0 + 8.0 * std::sin(3 * angle) + 4.0 * std::cos(5 * angle);
}

class DemoIsland {
 public:
  explicit DemoIsland(isd::Island& isl) : isl_(isl), g_(isl.grids) {}

  void fill() {
    header();
    heights();
    pathBlockers();
    polygons();
    surfAndSand();
    coast();
    lakes();
    fog();
    splines();
    natives();
    rivers();
    aiPoints();
    constructions();
    streets();
    objects();
    nature();
    links();
  }

 private:
  // A point given in tiles, written as raw units with its scaled copy (tables 0, 1, 3, 4, 11).
  void rawPoint(int grid, const std::string& first, double x, double y) {
    g_.AddStringToGrid(grid, 0, first, true);
    g_.AddInt64ToGrid(grid, 1, 2, static_cast<int64_t>(x * kUnit), false);
    g_.AddInt64ToGrid(grid, 2, 2, static_cast<int64_t>(y * kUnit), false);
  }
  // A point in tiles as fractions: x, y, z in columns 1, 2, 3 (surf lines, sandbanks, splines).
  void fractionPoint(int grid, const std::string& first, double x, double y, double z) {
    g_.AddStringToGrid(grid, 0, first, true);
    g_.AddSingleToGrid(grid, 1, static_cast<float>(x), false);
    g_.AddSingleToGrid(grid, 2, static_cast<float>(y), false);
    g_.AddSingleToGrid(grid, 3, static_cast<float>(z), false);
  }
  void cell(int grid, int col, const std::string& s) { g_.AddStringToGrid(grid, col, s, false); }

  void header() {
    isl_.ClearStringGrids();
    isl_.textures.clear();
    isd::ClearIsland(isl_);
    isd::InitIsland(isl_, kSide, isd::kClimeOkzident, 1);
  }

  void heights() {
    auto& h = isl_.TheTiles.Heights;
    int16_t lo = 0, hi = 0;
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c) {
        const double dx = c - 64.0, dy = r - 64.0;
        const double d = std::hypot(dx, dy) / radiusAt(std::atan2(dy, dx));
        const double v = d < 1 ? 600 * (1 - d) * (1 - d) + 40 * std::sin(c / 5.0) : -80 * (d - 1);
        const int16_t s = static_cast<int16_t>(std::lround(std::clamp(v, -300.0, 800.0)));
        h[static_cast<size_t>(r)][static_cast<size_t>(c)] = s;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
      }
    }
    isl_.TheIsland.MinHeight = lo;
    isl_.TheIsland.MaxHeight = hi;
  }

  void pathBlockers() {
    for (int x = 60; x < 68; ++x)
      for (int y = 70; y < 74; ++y) {
        isl_.TheTiles.PBlockA[static_cast<size_t>(x)][static_cast<size_t>(y)] = 3;
        isl_.TheTiles.PBlockB[static_cast<size_t>(y)][static_cast<size_t>(x)] = 1;
      }
  }

  void polygons() {
    const double blocker[][2] = {{50, 50}, {58, 50}, {58, 56}, {50, 56}};
    const double blocker2[][2] = {{70, 40}, {76, 42}, {73, 48}};
    int k = 0;
    for (auto& p : blocker) rawPoint(isd::BuildBlockGrid, k++ ? "" : "1", p[0], p[1]);
    k = 0;
    for (auto& p : blocker2) rawPoint(isd::BuildBlockGrid, k++ ? "" : "2", p[0], p[1]);
    const double desert[][2] = {{40, 70}, {55, 80}, {48, 92}, {36, 84}};
    k = 0;
    for (auto& p : desert) rawPoint(isd::DesertGrid, k++ ? "" : "1", p[0], p[1]);
  }

  void surfAndSand() {
    for (int k = 0; k < 6; ++k) {
      const double a = 0.4 + 0.25 * k;
      const double r = radiusAt(a) + 1.5;
      fractionPoint(isd::SurfLinesGrid, k ? "" : "Brandung_Sandstrand", 64 + r * std::cos(a),
                    64 + r * std::sin(a), 0);
      cell(isd::SurfLinesGrid, 4, "2");
    }
    for (int k = 0; k < 4; ++k) {
      const double a = 3.6 + 0.2 * k;
      const double r = radiusAt(a) + 5;
      fractionPoint(isd::SandGrid, k ? "" : "Sandbank_flach", 64 + r * std::cos(a),
                    64 + r * std::sin(a), 0);
      cell(isd::SandGrid, 4, "3");
    }
  }

  void coast() {
    for (int k = 0; k < 4; ++k) {
      const double a = 5.0 + 0.12 * k;
      const double r = radiusAt(a) - 0.5;
      rawPoint(isd::CoastBuildGrid, k ? "" : "1", 64 + r * std::cos(a), 64 + r * std::sin(a));
      if (k) cell(isd::CoastBuildGrid, 5, std::to_string(368640 * (k + 2)));
    }
  }

  void lakes() {
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      rawPoint(isd::LakeGrid, k ? "" : "See_klar", 72 + 4 * std::cos(a), 66 + 3 * std::sin(a));
      if (!k) cell(isd::LakeGrid, 5, "2048");
    }
  }

  void fog() {
    g_.AddStringToGrid(isd::FogGrid, 0, "Nebel_Morgen", true);
    const char* sides[] = {"10", "118", "30", "96"};
    for (int c = 1; c <= 4; ++c) cell(isd::FogGrid, c, sides[c - 1]);
  }

  void splines() {
    for (int k = 0; k < 3; ++k) {
      fractionPoint(isd::TerrainGrid, k ? "" : "1", 56 + 6 * k, 60 + 2 * k, 0);
      cell(isd::TerrainGrid, 4, "1");
      cell(isd::TerrainGrid, 5, "3");
      cell(isd::TerrainGrid, 6, "3");
    }
  }

  void natives() {
    const std::string row[] = {"1",    "360448", "245760", "0",      "800101", "3", "0",
                               "7001", "4",      "364544", "241664", "0",      "2", "7002"};
    g_.AddStringToGrid(isd::NativesGrid, 0, row[0], true);
    for (int c = 1; c < 14; ++c) cell(isd::NativesGrid, c, row[c]);
  }

  void rivers() {
    const double course[][2] = {{64, 64}, {70, 58}, {78, 54}, {90, 50}};
    int k = 0;
    for (auto& p : course) {
      fractionPoint(isd::RiverGrid, k++ ? "" : "Fluss_klein", p[0], p[1], 0);
      cell(isd::RiverGrid, 4, "2");
      cell(isd::RiverGrid, 5, "1");
      cell(isd::RiverGrid, 6, "1");
    }
  }

  void aiPoints() {
    const int pts[][2] = {{60, 60}, {80, 70}, {50, 80}};
    int id = 1;
    for (auto& p : pts) {
      g_.AddStringToGrid(isd::AIPointGrid, 0, std::to_string(id++), true);
      cell(isd::AIPointGrid, 1, std::to_string(p[0]));
      cell(isd::AIPointGrid, 2, std::to_string(p[1]));
    }
  }

  void streets() {
    const double pts[][2] = {{58, 62}, {64, 62}, {70, 64}};
    const char* neighbours[] = {"1", "0,2", "1"};
    for (int k = 0; k < 3; ++k) {
      rawPoint(isd::StreetGrid, std::to_string(k), pts[k][0], pts[k][1]);
      cell(isd::StreetGrid, 5, neighbours[k]);
      cell(isd::StreetGrid, 6, k == 1 ? "2" : "1");
      cell(isd::StreetGrid, 7, "1");
    }
  }

  // ---- Simple and handle objects (tables 12 and 13), in the rows a load produces ----

  // The height under a point given in whole tiles, as the object reader shows it (column 8).
  std::string heightAt(int x, int y) const {
    return std::to_string(isl_.TheTiles.Heights[static_cast<size_t>(y)][static_cast<size_t>(x)]);
  }

  // The object row: ID, GUID with its name, variation, position with its scaled copy, the
  // height under it, player and orientation.
  void objectRow(int grid, const std::string& id, int32_t guid, int x, int y,
                 const std::string& orientation) {
    g_.AddStringToGrid(grid, 0, "", true);
    cell(grid, 1, id);
    cell(grid, 2, std::to_string(guid));
    cell(grid, 3, isl_.GetGUIDString(guid, true));
    cell(grid, 4, "0");
    g_.AddInt64ToGrid(grid, 5, 4, x * kUnit, false);
    g_.AddInt64ToGrid(grid, 6, 4, y * kUnit, false);
    g_.AddInt64ToGrid(grid, 7, 4, 0, false);
    cell(grid, 8, heightAt(x, y));
    cell(grid, 12, "0");
    cell(grid, 13, orientation);
  }

  // Columns 14 to 18: the first 18 bytes of both mesh layouts (three integers, a single, a
  // 16-bit value).
  void meshHead(int grid, int32_t a, int32_t b, int32_t c, float d, int16_t e) {
    cell(grid, 14, std::to_string(a));
    cell(grid, 15, std::to_string(b));
    cell(grid, 16, std::to_string(c));
    g_.AddSingleToGrid(grid, 17, d, false);
    cell(grid, 18, std::to_string(e));
  }
  // Columns 19 to 21 (integers) and 22 to 33 (twelve singles: scale, rotation, colour ...).
  void meshBody(int grid, int32_t f, int32_t g, int32_t h, const float (&singles)[12]) {
    cell(grid, 19, std::to_string(f));
    cell(grid, 20, std::to_string(g));
    cell(grid, 21, std::to_string(h));
    for (int c = 22; c <= 33; ++c) g_.AddSingleToGrid(grid, c, singles[c - 22], false);
  }

  // The 78-byte property mesh, all in the object row.
  void mesh78(int grid, float scale, const std::string& idle) {
    const float singles[12] = {scale, scale, scale, 1, 0, 0, 0, 1, 1, 1, 1, 0.5f};
    meshHead(grid, 1, 0, 250, 1.5f, 3);
    meshBody(grid, 7, 0, -1, singles);
    cell(grid, 34, idle);
    cell(grid, 35, "78");
  }

  // The 130-byte property mesh: the object row holds the head and the blob's last twelve
  // singles, a second mesh row (empty columns 0 and 1) the middle part and the idle sequence.
  void mesh130(int grid) {
    const float last[12] = {0.25f, 0.5f, 0.75f, 1, 2, 4, 8, 16, -1, -2, -4, -8};
    const float middle[12] = {1, 1, 1, 1, 0, 0, 0, 1, 0.9f, 0.8f, 0.7f, 1};
    meshHead(grid, 2, 1, 500, 0.75f, 5);
    for (int c = 22; c <= 33; ++c) g_.AddSingleToGrid(grid, c, last[c - 22], false);
    cell(grid, 35, "130");
    g_.AddStringToGrid(grid, 0, "", true);
    meshBody(grid, 9, 1, 2, middle);
    cell(grid, 18, "42");
    cell(grid, 34, "6");
  }

  void marker(int grid, const char* kind, const std::string& col1, const std::string& col2 = "") {
    g_.AddStringToGrid(grid, 0, kind, true);
    if (!col1.empty()) cell(grid, 1, col1);
    if (!col2.empty()) cell(grid, 2, col2);
  }

  // One block of a harbour dock: all blocks of the standard format share the dock's reserved
  // HID (column 2), which the file keeps once, after the registered ships.
  void harbourBlock(int grid, const std::string& reserved, const std::string& enabled, int x, int y,
                    const std::string& direction) {
    marker(grid, "BL", "1", reserved);
    cell(grid, 4, enabled);
    g_.AddInt64ToGrid(grid, 5, 3, x * kUnit, false);
    g_.AddInt64ToGrid(grid, 6, 3, y * kUnit, false);
    cell(grid, 12, direction);
  }

  void simpleObjects() {
    const int g = isd::SimpleGrid;
    objectRow(g, "4001", 1000001, 60, 58, "0");  // Fischerhütte
    mesh78(g, 1.0f, "4");
    marker(g, "PI", "-1");
    marker(g, "BL", "-1");
    objectRow(g, "4002", 1000004, 61, 52, "1");  // Lagerhaus, without property data
    marker(g, "W", "4001", "0");
    // Hafenmole on the south-east coast, with a harbour of two blocks and its ships.
    objectRow(g, "4003", 1000030, 86, 46, "2");
    mesh130(g);
    harbourBlock(g, "4010", "1", 87, 45, "2");
    harbourBlock(g, "4010", "0", 88, 44, "3");
    marker(g, "BR", "");
    objectRow(g, "4004", 3000001, 57, 60, "3");  // Holzzaun
    mesh78(g, 0.5f, "0");
    marker(g, "W", "4002", "1");
  }

  void handleObjects() {
    const int g = isd::HandleGrid;
    objectRow(g, "4101", 1000002, 66, 68, "0");  // Holzfällerhütte
    mesh78(g, 1.0f, "2");
    marker(g, "PI", "-1");
    objectRow(g, "4102", 1000010, 69, 61, "1");  // Steinbruch
    mesh78(g, 2.0f, "1");
    marker(g, "BL", "-1");
    objectRow(g, "4103", 1000021, 63, 70, "2");  // Kapelle
    marker(g, "BS", "-1");
    objectRow(g, "4104", 3000002, 64, 72, "0");  // Steinmauer
    mesh78(g, 1.0f, "0");
    marker(g, "W", "4103", "0");
  }

  void objects() {
    simpleObjects();
    handleObjects();
  }

  // ---- Construction records (table 10) ----

  void constructionRecord(const std::string& name, const std::string& check,
                          const std::string& counter) {
    g_.AddStringToGrid(isd::ConstructGrid, 0, name, true);
    cell(isd::ConstructGrid, 7, check);
    cell(isd::ConstructGrid, 8, counter);
  }

  // A construction type with its snap positions (tiles); without positions the type gets the
  // marker row that the reader adds.
  void constructionType(const std::string& code, int32_t guid, double x, double y,
                        const std::string& direction, const std::string& snapTo,
                        const std::string& name, std::initializer_list<std::pair<int, int>> snaps) {
    const int g = isd::ConstructGrid;
    g_.AddStringToGrid(g, 0, "", true);
    g_.AddInt64ToGrid(g, 1, 0, static_cast<int64_t>(x * kUnit), false);
    g_.AddInt64ToGrid(g, 2, 0, static_cast<int64_t>(y * kUnit), false);
    g_.AddInt64ToGrid(g, 3, 0, 0, false);
    cell(g, 4, code);
    cell(g, 5, direction);
    cell(g, 6, isl_.GetGUIDString(guid, true));
    cell(g, 7, "0");
    cell(g, 8, snapTo);
    cell(g, 9, name);
    cell(g, isd::ConstructPlayerIDCol, "0");
    cell(g, isd::ConstructGUIDCol, std::to_string(guid));
    for (auto [sx, sy] : snaps) {
      g_.AddStringToGrid(g, 0, "SnapPositions", true);
      g_.AddInt64ToGrid(g, 1, 0, sx * kUnit, false);
      g_.AddInt64ToGrid(g, 2, 0, sy * kUnit, false);
    }
    if (snaps.size() == 0) {
      g_.AddStringToGrid(g, 0, "SnapPositions", true);
      cell(g, 1, "0");
    }
  }

  void constructions() {
    constructionRecord("Siedlung am Markt", "1", "0");
    constructionType("Haus", 1000005, 58, 64, "0", "4001", "Wohnhaus am Markt",
                     {{57, 63}, {59, 63}, {59, 65}});
    constructionType("Markt", 1000020, 61.5, 65, "2", "", "Marktplatz", {});
    constructionRecord("Hafen", "0", "2");
    constructionType("Kontor", 1000003, 84, 48, "1", "4003", "Kontor am Hafen",
                     {{83, 49}, {85, 48}});
  }

  void nature() {
    const double trees[][2] = {{52, 66}, {54, 69}, {57, 65}, {76, 76}};
    int id = 5001;
    for (auto& t : trees) {
      g_.AddStringToGrid(isd::NatureGrid, 0, std::to_string(id++), true);
      cell(isd::NatureGrid, 1, std::to_string(2000001 + (id - 5001) % 3));  // Eiche, Buche, Palme
      cell(isd::NatureGrid, 3, "0");
      cell(isd::NatureGrid, 4, "0");
      g_.AddInt64ToGrid(isd::NatureGrid, 5, 3, static_cast<int64_t>(t[0] * kUnit), false);
      g_.AddInt64ToGrid(isd::NatureGrid, 6, 3, static_cast<int64_t>(t[1] * kUnit), false);
      g_.AddInt64ToGrid(isd::NatureGrid, 7, 3, 0, false);
      cell(isd::NatureGrid, 11, "0");
      cell(isd::NatureGrid, 12, "1");
      for (int c = 13; c <= 16; ++c)
        g_.AddSingleToGrid(isd::NatureGrid, c, c == 13 ? 1.0f : 0.0f, false);
      cell(isd::NatureGrid, 17, "0");
    }
    g_.AddStringToGrid(isd::GrassGrid, 0, "6001", true);
    cell(isd::GrassGrid, 1, "2000010");  // Grasbüschel
    cell(isd::GrassGrid, 3, "0");
    cell(isd::GrassGrid, 4, "0");
    g_.AddInt64ToGrid(isd::GrassGrid, 5, 3, 60 * kUnit, false);
    g_.AddInt64ToGrid(isd::GrassGrid, 6, 3, 75 * kUnit, false);
    g_.AddInt64ToGrid(isd::GrassGrid, 7, 3, 0, false);
    cell(isd::GrassGrid, 11, "0");
    cell(isd::GrassGrid, 12, "1");
    for (int c = 13; c <= 16; ++c)
      g_.AddSingleToGrid(isd::GrassGrid, c, c == 13 ? 1.0f : 0.0f, false);
    cell(isd::GrassGrid, 17, "0");
  }

  void links() {
    g_.AddStringToGrid(isd::SnapGrid, 0, "5001", true);
    cell(isd::SnapGrid, 1, "5002");
    g_.AddStringToGrid(isd::NamesGrid, 0, "5004", true);
    cell(isd::NamesGrid, 1, "Alte Eiche");
    g_.AddStringToGrid(isd::OGroupGrid, 0, "2", true);
    cell(isd::OGroupGrid, 1, "5001,5002");
  }

  isd::Island& isl_;
  isd::SectionTables& g_;
};

// The minimap: sea, beach and land after the outline and the heights, 256 pixels a side.
QImage minimap(const isd::Island& isl) {
  QImage img(256, 256, QImage::Format_RGB32);
  for (int py = 0; py < 256; ++py) {
    for (int px = 0; px < 256; ++px) {
      const int c = px / 2, r = (255 - py) / 2;  // north is up
      const int16_t h = isl.TheTiles.Heights[static_cast<size_t>(r)][static_cast<size_t>(c)];
      QColor col = h < 0    ? QColor(30, 80, 150)
                   : h < 30 ? QColor(220, 200, 140)
                            : QColor(60 + h / 8, 130 + h / 10, 60);
      img.setPixel(px, py, col.rgb());
    }
  }
  return img;
}

// The texture picture: the same island in soft colours with a grid of chunks.
QImage texturePicture(const isd::Island& isl) {
  QImage img = minimap(isl).convertToFormat(QImage::Format_RGB32);
  QPainter p(&img);
  p.setPen(QColor(255, 255, 255, 60));
  for (int k = 0; k < 256; k += 32) {
    p.drawLine(k, 0, k, 255);
    p.drawLine(0, k, 255, k);
  }
  return img;
}

// ---- The terrain texture block ----
//
// The writer copies texture blobs from the loaded file, so the block is built here byte by byte
// in the writer's layout and appended in place of the empty block the writer emits.

constexpr int kChunk = 16;             // tiles per chunk side
constexpr int kVertices = kChunk + 1;  // vertices per chunk side: 17
constexpr int kMaxTexturesPerChunk = 3;

// The ground textures and where they lie: a weight from 0 to 1 per vertex.
struct Ground {
  int number;  // in Texturen.txt
  double (*weight)(double height, double forest);
};

// A smooth step from 0 at a to 1 at b.
double smooth(double a, double b, double v) {
  const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

const Ground kGrounds[] = {
    {30, [](double h, double) { return 1 - smooth(-40, 0, h); }},  // Korallensand
    {0, [](double h, double) { return smooth(-40, 0, h) * (1 - smooth(30, 80, h)); }},  // Sand hell
    {2, [](double h, double f) { return smooth(30, 80, h) * (1 - smooth(300, 420, h)) * (1 - f); }},
    {4, [](double h, double f) { return smooth(30, 80, h) * (1 - smooth(300, 420, h)) * f; }},
    {7, [](double h, double) { return smooth(300, 420, h); }},  // Fels grau
};
constexpr int kGroundCount = sizeof(kGrounds) / sizeof(kGrounds[0]);

class TextureBlock {
 public:
  explicit TextureBlock(const isd::Island& isl) : isl_(isl) {}

  // Chunks in file order: west to east, then south to north.
  std::string bytes() {
    const int across = isl_.TheIsland.IWidth / kChunk, down = isl_.TheIsland.IHeight / kChunk;
    value("<Terrain><Version>", 2);
    value("<TileCountX>", across);
    value("<TileCountZ>", down);
    value("<TileCount>", across * down);
    value("<ChunkMap><Width>", across);
    value("<Height>", down);
    for (int cy = 0; cy < down; ++cy)
      for (int cx = 0; cx < across; ++cx) element(cx * kChunk, cy * kChunk);
    close();
    close();
    return s_;
  }

 private:
  void close() { s_ += "</>\r\n"; }
  void value(const char* open, int v) {
    s_ += open;
    s_ += std::to_string(v);
    close();
  }
  void blob(const std::string& payload) {
    s_ += "<Data>CDATA[";
    const uint32_t n = static_cast<uint32_t>(payload.size());
    for (int k = 0; k < 4; ++k) s_ += static_cast<char>((n >> (8 * k)) & 0xFF);
    s_ += payload;
    s_ += "]";
    close();
  }

  // The height raster at a vertex; vertices on the island's north and east edge take the last
  // tile's height.
  double height(int x, int y) const {
    const int last = isl_.TheIsland.IWidth - 1;
    return isl_.TheTiles
        .Heights[static_cast<size_t>(std::min(y, last))][static_cast<size_t>(std::min(x, last))];
  }
  // The forest floor: a soft blob under the trees in the west.
  static double forest(int x, int y) {
    const double d2 = (x - 54.0) * (x - 54.0) + (y - 67.0) * (y - 67.0);
    return std::exp(-d2 / 30.0);
  }

  void element(int x0, int y0) {
    // Weights of every ground at every vertex, row by row from the south.
    std::vector<std::array<double, kGroundCount>> w(kVertices * kVertices);
    std::array<double, kGroundCount> total{}, peak{};
    bool land = false;
    std::string heights;
    for (int j = 0; j < kVertices; ++j)
      for (int i = 0; i < kVertices; ++i) {
        const double h = height(x0 + i, y0 + j);
        land = land || h >= 0;
        const int16_t raw = static_cast<int16_t>(h);
        heights += static_cast<char>(raw & 0xFF);
        heights += static_cast<char>((raw >> 8) & 0xFF);
        for (int g = 0; g < kGroundCount; ++g) {
          const double v = kGrounds[g].weight(h, forest(x0 + i, y0 + j));
          w[static_cast<size_t>(j * kVertices + i)][static_cast<size_t>(g)] = v;
          total[static_cast<size_t>(g)] += v;
          peak[static_cast<size_t>(g)] = std::max(peak[static_cast<size_t>(g)], v);
        }
      }
    // The chunk's textures: those that show somewhere in it, the most covering first.
    std::vector<int> used;
    for (int g = 0; g < kGroundCount; ++g)
      if (peak[static_cast<size_t>(g)] > 0.05) used.push_back(g);
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) {
      return total[static_cast<size_t>(a)] > total[static_cast<size_t>(b)];
    });
    if (used.size() > kMaxTexturesPerChunk) used.resize(kMaxTexturesPerChunk);

    value("<Element><VertexResolution>", kVertices);
    value("<Flags>", land ? 1 : 0);
    value("<HeightMap><Width>", kVertices);
    blob(heights);
    close();
    for (int g : used) {
      std::string alpha;
      for (size_t v = 0; v < w.size(); ++v) {
        double sum = 0;
        for (int u : used) sum += w[v][static_cast<size_t>(u)];
        const double share = sum > 0 ? w[v][static_cast<size_t>(g)] / sum : (g == used[0] ? 1 : 0);
        alpha += static_cast<char>(std::lround(255 * share));
      }
      value("<TexIndexData><TextureIndex>", kGrounds[g].number);
      value("<AlphaMap><Width>", kVertices);
      blob(alpha);
      close();
      close();
    }
    close();
  }

  const isd::Island& isl_;
  std::string s_;
};

// The island file: the writer's bytes with the texture block replaced by ours.
std::string islandBytes(isd::Island& isl) {
  isd::InitNewIsland(isl);
  std::string bytes(isl.out.written());
  const std::string gopEnd = "</m_GOPManager>\r\n";
  const size_t cut = bytes.rfind(gopEnd);
  if (cut == std::string::npos) throw std::runtime_error("the writer wrote no </m_GOPManager>");
  bytes.resize(cut + gopEnd.size());
  return bytes + TextureBlock(isl).bytes();
}

// ---- Checks of the written file ----

// Cells of table n that differ between the made and the read tables. Tables 10, 12 and 13 are
// made exactly as the reader fills them, so every cell counts (the hidden ones of table 10
// too); of the others only the cells the generator fills are compared.
int compareTable(const isd::Island& made, const isd::Island& back, int n) {
  const bool exact = n == isd::ConstructGrid || n == isd::SimpleGrid || n == isd::HandleGrid;
  const int rows = made.grids.GetNumLinesInGrid(n);
  int differences = exact && rows != back.grids.GetNumLinesInGrid(n) ? 1 : 0;
  const int cols = made.grids.table(n).columnCount() + made.grids.table(n).hiddenColumnCount();
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < cols; ++c) {
      std::string_view a = made.grids.GetFromGrid(n, c, r);
      std::string_view b = back.grids.GetFromGrid(n, c, r);
      if ((exact || !a.empty()) && a != b && differences++ < 40)
        std::printf("  table %d row %d column %d: \"%s\" read back as \"%s\"\n", n, r, c,
                    std::string(a).c_str(), std::string(b).c_str());
    }
  return differences;
}

int checkReadBack(const isd::Island& made, const std::string& path) {
  isd::Island back;
  back.refs = made.refs;
  back.setDecimalSeparator(made.decimalSeparator());
  if (!isd::LoadIsland(back, path)) {
    std::fprintf(stderr, "cannot read %s back\n", path.c_str());
    return 1;
  }
  back.ClearStringGrids();
  isd::ProcessIsland(back);
  int differences = 0;
  for (int n = 0; n <= 21; ++n) {
    std::printf("table %2d %-15s %d rows, read back %d\n", n, isd::gridInfo(n).controlName,
                made.grids.GetNumLinesInGrid(n), back.grids.GetNumLinesInGrid(n));
    if (n != isd::TextureGrid && n != isd::HIDGrid) differences += compareTable(made, back, n);
  }
  const auto& t = back.TheIsland.FstTexture;
  const int chunks = (made.TheIsland.IWidth / kChunk) * (made.TheIsland.IHeight / kChunk);
  if (back.grids.GetNumLinesInGrid(isd::TextureGrid) != chunks ||
      static_cast<int>(t.elements.size()) != chunks) {
    std::printf("  the texture table has %d rows, not one per chunk (%d)\n",
                back.grids.GetNumLinesInGrid(isd::TextureGrid), chunks);
    ++differences;
  }
  // The file as read must be written again byte for byte.
  isd::InitNewIsland(back);
  const std::string_view again = back.out.written();
  const std::string_view file(reinterpret_cast<const char*>(back.in.ABuf.data()),
                              static_cast<size_t>(back.in.IISize));
  if (again != file) {
    size_t at = 0;
    while (at < again.size() && at < file.size() && again[at] == file[at]) ++at;
    std::printf(
        "  writing the file again gives %zu bytes instead of %zu, first difference at %zu\n",
        again.size(), file.size(), at);
    ++differences;
  } else {
    std::printf("written again byte for byte: %zu bytes\n", file.size());
  }
  if (differences) std::fprintf(stderr, "%d differences\n", differences);
  return differences ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_island <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  isd::Island isl;
  isl.setDecimalSeparator('.');
  // The GUID names of the object and construction tables come from the project's data folder.
  isl.refs.load({folder + "/../data"});
  if (!isl.refs.HasGuidList)
    std::fprintf(stderr, "warning: no GuidListe.txt in %s/../data\n", folder.c_str());
  DemoIsland(isl).fill();
  try {
    const std::string bytes = islandBytes(isl);
    const std::string path = folder + "/demo.isd";
    isd::saveFileAtomically(path, bytes);
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    if (!minimap(isl).save(QString::fromStdString(folder + "/demo_minimap.png")) ||
        !texturePicture(isl).save(QString::fromStdString(folder + "/demo.png"))) {
      std::fprintf(stderr, "cannot write the pictures\n");
      return 1;
    }
    return checkReadBack(isl, path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
