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
#include <cmath>
#include <cstdio>
#include <string>

#include "island/island.h"
#include "island/load.h"
#include "island/newisland.h"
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

  // Plain objects without property data: ID, GUID, variation, position, player, orientation.
  void objects() {
    struct Obj {
      int grid;
      const char* id;
      const char* guid;
      double x, y;
    } objs[] = {{isd::SimpleGrid, "4001", "1000", 60, 58},
                {isd::SimpleGrid, "4002", "1000", 61, 58},
                {isd::HandleGrid, "4101", "1100", 66, 68},
                {isd::HandleGrid, "4102", "1101", 69, 61}};
    for (const Obj& o : objs) {
      g_.AddStringToGrid(o.grid, 0, "", true);
      cell(o.grid, 1, o.id);
      cell(o.grid, 2, o.guid);
      cell(o.grid, 4, "0");
      g_.AddInt64ToGrid(o.grid, 5, 4, static_cast<int64_t>(o.x * kUnit), false);
      g_.AddInt64ToGrid(o.grid, 6, 4, static_cast<int64_t>(o.y * kUnit), false);
      g_.AddInt64ToGrid(o.grid, 7, 4, 0, false);
      cell(o.grid, 12, "0");
      cell(o.grid, 13, "0");
    }
  }

  void nature() {
    const double trees[][2] = {{52, 66}, {54, 69}, {57, 65}, {76, 76}};
    int id = 5001;
    for (auto& t : trees) {
      g_.AddStringToGrid(isd::NatureGrid, 0, std::to_string(id++), true);
      cell(isd::NatureGrid, 1, "1200");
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
    cell(isd::GrassGrid, 1, "1300");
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

int checkReadBack(const isd::Island& made, const std::string& path) {
  isd::Island back;
  back.setDecimalSeparator(made.decimalSeparator());
  if (!isd::LoadIsland(back, path)) {
    std::fprintf(stderr, "cannot read %s back\n", path.c_str());
    return 1;
  }
  back.ClearStringGrids();
  isd::ProcessIsland(back);
  int differences = 0;
  for (int n = 0; n <= 20; ++n) {
    const int rows = made.grids.GetNumLinesInGrid(n);
    std::printf("table %2d %-15s %d rows, read back %d\n", n, isd::gridInfo(n).controlName, rows,
                back.grids.GetNumLinesInGrid(n));
    const int cols = made.grids.table(n).columnCount();
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const std::string& a = made.grids.GetFromGrid(n, c, r);
        const std::string& b = back.grids.GetFromGrid(n, c, r);
        if (!a.empty() && a != b && differences++ < 40)
          std::printf("  table %d row %d column %d: \"%s\" read back as \"%s\"\n", n, r, c,
                      a.c_str(), b.c_str());
      }
  }
  return 0;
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
  DemoIsland(isl).fill();
  try {
    isd::InitNewIsland(isl);
    const std::string path = folder + "/demo.isd";
    isd::saveFileAtomically(path,
                            std::string_view(reinterpret_cast<const char*>(isl.out.OutBuf.data()),
                                             static_cast<size_t>(isl.out.BufWritePos)));
    std::printf("%s: %d bytes\n", path.c_str(), isl.out.BufWritePos);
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
