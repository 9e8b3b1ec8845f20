#include "views/zoomform.h"

#include "views/layeredimage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "document_access.h"
#include "island/island.h"
#include "map_test_support.h"
#include "views/elementform.h"
#include "views/maplayers.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

// A 64 by 64 island, the zoom window and the data-entry window, run in a temporary working
// folder (the zoom window writes "Zoomed.bmp" there).
class ZoomFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    island.TheIsland.IWidth = 64;
    island.TheIsland.IHeight = 64;
    element = std::make_unique<TElementForm>(doc, session);
    zoom = std::make_unique<TZoomForm>(doc, session, layers);
    zoom->SetMessageSink([this](const QString& m) { messages.push_back(m); });
    zoom->SetDrawColor(kRed);
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // Chooses the structure (its layer colour replaced by red) and fills the editor list.
  void editorList(int structure, const std::vector<std::string>& titles,
                  const std::vector<std::vector<std::string>>& rows) {
    doc.chooseStructure(structure);
    zoom->SetDrawColor(kRed);
    maptest::setEditorList(island, titles, rows);
  }

  // The 32-tile square from map tile (10, 20): island x 10..42, y 44 (north) .. 12 (south),
  // over a map picture.
  void zoom32() {
    session.setMapPicture(picture());
    zoom->ZoomMap(QRectF(QPointF(10, 20), QPointF(42, 52)), 1.0f);
  }
  // The palette's filters as the test sets them, then a redraw.
  void redraw() {
    layers.setFilters(filters, false);
    zoom->DrawStructure();
  }

  static QImage picture() {
    QImage p(384, 384, QImage::Format_ARGB32);
    for (int y = 0; y < 384; ++y)
      for (int x = 0; x < 384; ++x) p.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return p;
  }

  QRgb px(int x, int y) const { return zoom->layerImage().pixel(x, y); }
  template <typename T>
  T* child(const char* name) const {
    return zoom->findChild<T*>(name);
  }

  QTemporaryDir dir;
  QString previous;
  IslandDocument doc;
  EditingSession session{doc};
  isd::Island& island = maptest::writable(doc);
  MapLayers layers;
  std::unique_ptr<TElementForm> element;
  std::unique_ptr<TZoomForm> zoom;
  mapdraw::DrawFilters filters;
  std::vector<QString> messages;
};

TEST_F(ZoomFormTest, ZoomMapSetsTheAreaAndItsScales) {
  zoom32();
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{10, 44, 42, 12}));
  EXPECT_FLOAT_EQ(zoom->scale(), 0.0625f);
  EXPECT_EQ(zoom->shiftIn(), 8);
  EXPECT_EQ(zoom->deltaIn(), 5);
  // A 384-pixel minimap: 6 minimap pixels per tile.
  EXPECT_FLOAT_EQ(zoom->drawRect().Left, 60);
  EXPECT_FLOAT_EQ(zoom->drawRect().Top, 120);
  EXPECT_FLOAT_EQ(zoom->drawRect().Right, 252);
  EXPECT_FLOAT_EQ(zoom->drawRect().Bottom, 312);

  zoom->ZoomMap(QRectF(QPointF(0, 0), QPointF(128, 128)), 1.0f);
  EXPECT_FLOAT_EQ(zoom->scale(), 0.25f);
  EXPECT_EQ(zoom->shiftIn(), 2);
  EXPECT_EQ(zoom->deltaIn(), 1);
  zoom->ZoomMap(QRectF(QPointF(0, 0), QPointF(180, 180)), 1.0f);
  EXPECT_EQ(zoom->deltaIn(), 0);
}

TEST_F(ZoomFormTest, ASquareBelowFiveTilesKeepsPictureAndLayer) {
  zoom32();
  const QImage before = zoom->backgroundImage();
  zoom->ZoomMap(QRectF(QPointF(1, 1), QPointF(5, 5)), 1.0f);
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{1, 63, 5, 59}));
  EXPECT_FLOAT_EQ(zoom->scale(), 4.0f / 512);
  EXPECT_EQ(zoom->backgroundImage(), before);
  EXPECT_EQ(zoom->shiftIn(), 8);  // unchanged
}

TEST_F(ZoomFormTest, TheCropIsStoredAsZoomedBmpAndShownFromThere) {
  zoom32();
  const QString path = QDir(dir.path()).filePath("Zoomed.bmp");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_GT(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  int32_t height = 0;
  std::memcpy(&height, bytes.constData() + 22, 4);
  EXPECT_EQ(height, 192);  // positive: rows stored bottom-up
  const QImage stored(path);
  ASSERT_EQ(stored.size(), QSize(192, 192));
  const QImage map = picture();
  EXPECT_EQ(stored.pixel(0, 0), map.pixel(60, 120));
  EXPECT_EQ(stored.pixel(191, 191), map.pixel(251, 311));
  EXPECT_EQ(zoom->backgroundImage().pixel(5, 7), map.pixel(65, 127));

  zoom->ToLeftButtonClick();  // 4 tiles = 24 minimap pixels west
  EXPECT_EQ(QImage(path).pixel(0, 0), map.pixel(36, 120));
}

TEST_F(ZoomFormTest, ShiftButtonsStepByJumpSpinAndStopAtTheEdge) {
  zoom32();  // x 10..42, y 12..44
  zoom->ToLeftButtonClick();
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{6, 44, 38, 12}));
  zoom->ToLeftButtonClick();
  zoom->ToLeftButtonClick();  // 2 - 4 < 0: up to the edge
  EXPECT_EQ(zoom->coordRect().Left, 0);
  EXPECT_FLOAT_EQ(zoom->drawRect().Left, 0);
  zoom->ToLeftButtonClick();
  EXPECT_EQ(zoom->coordRect().Left, 0);

  child<QSpinBox>("JumpSpin")->setValue(32);
  zoom->UpButtonClick();  // north: 44 + 32 > 64, up to the edge
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{0, 64, 32, 32}));
  zoom->ToRightButtonClick();  // 64 - 32 - 32 = 0: a full step
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{32, 64, 64, 32}));
  zoom->ToRightButtonClick();
  EXPECT_EQ(zoom->coordRect().Right, 64);
  zoom->DownButtonClick();  // south: 32 - 32 = 0
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{32, 32, 64, 0}));
  EXPECT_FLOAT_EQ(zoom->drawRect().Top, 192);

  child<QSpinBox>("JumpSpin")->setValue(4);
  zoom->UpButtonClick();
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{32, 36, 64, 4}));
}

TEST_F(ZoomFormTest, DrawMarkModes) {
  editorList(1, {"n", "x", "y"}, {});
  zoom32();
  zoom->DrawStructure();  // white layer, the next point is a line's first point
  zoom->DrawMark(11, 13, DrMode::Move);
  EXPECT_EQ(zoom->penPosition(), QPoint(24, 504));
  EXPECT_EQ(px(24, 504), kWhite);
  zoom->DrawMark(11, 13, DrMode::MoveAndMark);  // the 10 by 10 square around (24, 504)
  EXPECT_EQ(px(19, 499), kRed);
  EXPECT_EQ(px(28, 508), kRed);
  EXPECT_EQ(px(29, 504), kWhite);
  EXPECT_EQ(px(24, 509), kWhite);
  zoom->DrawMark(15, 13, DrMode::LineAndMark);
  EXPECT_EQ(px(40, 504), kRed);
  EXPECT_EQ(px(88, 504), kRed);
  EXPECT_EQ(px(40, 505), kWhite);
  zoom->DrawMark(15, 15, DrMode::Line);  // no mark
  EXPECT_EQ(px(88, 480), kRed);
  EXPECT_EQ(px(84, 472), kWhite);
  zoom->DrawMark(15, 15, DrMode::LineToFirst);  // back to the first point (11, 13)
  EXPECT_EQ(zoom->penPosition(), QPoint(24, 504));
  EXPECT_EQ(px(56, 488), kRed);  // on the diagonal (88, 472) - (24, 504)
  zoom->DrawMark(15, 15, DrMode::Mark);
  EXPECT_EQ(zoom->penPosition(), QPoint(24, 504));  // a mark leaves the pen
  const QImage before = zoom->layerImage();
  zoom->DrawMark(43, 13, DrMode::Mark);     // east of the area
  zoom->DrawMark(11, 11.9f, DrMode::Mark);  // south of it
  EXPECT_EQ(zoom->layerImage(), before);
}

TEST_F(ZoomFormTest, PositionsAreTilesFileUnitsOrFractions) {
  editorList(1, {"n", "x", "y"},
             {{"1", "4096", "4096"},
              {"", "4097", "8192"},
              {"", "12.5", "3"},
              {"", "", "9"},
              {"", "x", "1"}});
  ASSERT_TRUE(zoom->GetFloatCoords(1));
  EXPECT_FLOAT_EQ(zoom->xFloat(), 4096);
  ASSERT_TRUE(zoom->GetFloatCoords(2));
  EXPECT_FLOAT_EQ(zoom->xFloat(), 4097 / 4096.0f);
  EXPECT_FLOAT_EQ(zoom->yFloat(), 2);
  ASSERT_TRUE(zoom->GetFloatCoords(3));
  EXPECT_FLOAT_EQ(zoom->xFloat(), 12.5f);
  ASSERT_TRUE(zoom->GetFloatCoords(4));
  EXPECT_FLOAT_EQ(zoom->yFloat(), 0);
  EXPECT_FALSE(zoom->GetFloatCoords(5));
  island.setDecimalSeparator(',');
  island.grids.setCell(isd::TempGrid, 1, 3, "12,5");
  ASSERT_TRUE(zoom->GetFloatCoords(3));
  EXPECT_FLOAT_EQ(zoom->xFloat(), 12.5f);
}

TEST_F(ZoomFormTest, GenericMarksSkipMalformedRowsAndTheDataFrameFollowsShifts) {
  editorList(13, {"n", "x", "y"},
             {{"1", "11", "13"}, {"2", "bad", "13"}, {"3", "45056", "53248"}, {"4", "", ""}});
  zoom32();
  // Rows 1 and 3 lie both at (11, 13), in tiles and in file units; row 2 is skipped, row 4
  // has no position to mark.
  EXPECT_EQ(px(24, 504), kRed);
  EXPECT_EQ(px(19, 499), kRed);
  EXPECT_EQ(px(24, 488), kWhite);
  EXPECT_EQ(zoom->dataFrame(), (isd::TileRect{11, 13, 11, 13}));
  zoom->ToLeftButtonClick();  // x 6..38: the origin row is still west of the area
  EXPECT_EQ(zoom->dataFrame(), (isd::TileRect{11, 13, 11, 13}));
}

TEST_F(ZoomFormTest, AIPointsFollowTheTypeFilters) {
  editorList(10, {"Type", "x", "y"}, {{"1", "11", "13"}, {"4", "15", "13"}, {"x", "20", "13"}});
  zoom32();
  EXPECT_EQ(px(24, 504), kRed);
  EXPECT_EQ(px(88, 504), kWhite);  // type 4 never shows
  filters.aiType1 = false;
  redraw();
  EXPECT_EQ(px(24, 504), kWhite);
}

TEST_F(ZoomFormTest, FogBanksAreOutlinesClippedToTheLayer) {
  // Left 10, top 40, right 20, bottom 30 in tiles; a second bank reaching past the area.
  editorList(7, {"n", "x1", "y1", "x2", "y2"},
             {{"1", "20", "40", "30", "30"}, {"2", "5", "60", "100", "0"}});
  zoom->ZoomMap(QRectF(QPointF(10, 20), QPointF(42, 52)), 1.0f);
  // First bank: L = 160, T = 512 - 28 * 16 = 64, R = 320, B = 512 - 18 * 16 = 224.
  EXPECT_EQ(px(160, 100), kRed);
  EXPECT_EQ(px(320, 100), kRed);
  EXPECT_EQ(px(200, 64), kRed);
  EXPECT_EQ(px(200, 224), kRed);
  EXPECT_EQ(px(200, 100), kWhite);
  // Second bank: held at the layer's edges.
  EXPECT_EQ(px(0, 300), kRed);
  EXPECT_EQ(px(511, 300), kRed);
  EXPECT_EQ(px(300, 0), kRed);
  EXPECT_EQ(px(300, 511), kRed);
}

TEST_F(ZoomFormTest, RiverBuildBlockLineIsClosedAtTheFirstPathBlockRow) {
  // Build-block points in file units at (4, 40), (20, 40), (20, 56); then a path-block point.
  editorList(9, {"Type", "x", "y"},
             {{"", "2.5", "50.0"},
              {"BuildBlock", "16384", "163840"},
              {"BuildBlock", "81920", "163840"},
              {"BuildBlock", "81920", "229376"},
              {"PathBlock", "102400", "204800"}});
  filters.riverPath = true;
  layers.setFilters(filters, false);
  zoom->ZoomMap(QRectF(QPointF(0, 0), QPointF(32, 32)), 1.0f);  // x 0..32, y 32..64
  // Pixels: x = 16 * tile + 8, y = 512 - 16 * (tile - 32) + 8.
  EXPECT_EQ(px(200, 392), kRed);  // (4, 40) - (20, 40)
  EXPECT_EQ(px(328, 260), kRed);  // (20, 40) - (20, 56)
  EXPECT_EQ(px(200, 264), kRed);  // the closing line (20, 56) - (4, 40)
  EXPECT_EQ(px(408, 232), kRed);  // the path-block mark (25, 50)
  EXPECT_EQ(px(48, 232), kRed);   // the river point (2.5, 50)

  filters.riverPath = false;  // "Pa" off: the line stays open
  redraw();
  EXPECT_EQ(px(200, 264), kWhite);
  EXPECT_EQ(px(408, 232), kWhite);
  EXPECT_EQ(px(200, 392), kRed);
  filters.riverPoints = false;
  redraw();
  EXPECT_EQ(px(48, 232), kWhite);
}

TEST_F(ZoomFormTest, HeightMapFillsTilesInsideTheRasterOnly) {
  editorList(20, {"n"}, {});
  island.TheIsland.MinHeight = 0;  // scaled heights equal to the heights
  island.TheIsland.MaxHeight = 255;
  island.TheTiles.Heights[40][5] = 77;  // [y][x]
  session.scaleHeights();
  zoom->ZoomMap(QRectF(QPointF(0, 0), QPointF(32, 32)), 1.0f);  // x 0..32, y 32..64
  // Tile (5, 40): X = 80, Y = 512 - 8 * 16 = 384, 17 pixels square.
  EXPECT_EQ(px(85, 390), qRgb(77, 77, 77));
  EXPECT_EQ(px(90, 398), qRgb(77, 77, 77));
  EXPECT_EQ(px(85, 420), qRgb(0, 0, 0));
}

TEST_F(ZoomFormTest, MouseShowsTilePositionAndHeightAndClickFindsTheRow) {
  editorList(13, {"n", "x", "y", "a"}, {{"7", "11", "13", "A"}, {"8", "11", "13", "B"}});
  island.refs.HelpList = {"help", "<13>", "<vars>",    "0112",    "n",          "x",
                          "y",    "a",    "<strings>", "<hints>", "<defaults>", "</13>"};
  element->SetVarList();
  island.TheTiles.Heights[12][12] = 777;
  zoom32();
  zoom->ImageMouseMove(24, 504);  // tile (11.5, 12.5): rounded half to even (12, 12)
  EXPECT_EQ(child<QLabel>("xPanel")->text(), "11.50");
  EXPECT_EQ(child<QLabel>("yPanel")->text(), "12.50");
  EXPECT_EQ(child<QLabel>("TestPanel")->text(), "777");
  zoom->ImageMouseUp(18, 494);     // tile (11.125, 13.125)
  EXPECT_EQ(zoom->gridLine(), 1);  // two rows at one position: the first
  EXPECT_TRUE(element->isVisible());
  EXPECT_EQ(element->findChild<QLineEdit*>("IndexEdit")->text(), "7");
  zoom->ImageMouseUp(100, 100);
  EXPECT_EQ(zoom->gridLine(), -1);
  EXPECT_EQ(element->findChild<QLineEdit*>("IndexEdit")->text(), "");

  // South of the raster the height panel stays empty.
  zoom->ZoomMap(QRectF(QPointF(0, 40), QPointF(32, 72)), 1.0f);  // y -8..24
  zoom->ImageMouseMove(100, 500);
  EXPECT_EQ(child<QLabel>("TestPanel")->text(), "");
}

TEST_F(ZoomFormTest, SaveWritesTheZoomAreaFileAndLoadChecksIt) {
  editorList(9, {"Type", "x", "y"}, {{"", "11.0", "13.0"}, {"", "50.0", "13.0"}});
  zoom32();
  const QString name = QDir(dir.path()).filePath("area");
  zoom->SaveZoomArea(name);
  QFile f(name + ".txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(),
            "<Structure>\r\n9\r\n<Parameters>\r\nType\r\nx\r\ny\r\n"
            "<Zoomarea><left><top><right><bottom>\r\n10\r\n44\r\n42\r\n12\r\n"
            "<ActualSize><left><top><right><bottom>\r\n11\r\n13\r\n11\r\n13\r\n"
            "<DataPoint>\r\n\r\n11.0\r\n13.0\r\n");
  f.close();
  // An accepted file goes on to be added (zoomediting_test covers adding): these made-up rows,
  // which lack the river's other columns, are refused as a whole and no table changes.
  const int rivers = island.grids.GetNumLinesInGrid(isd::RiverGrid);
  zoom->LoadZoomArea(name);
  EXPECT_EQ(island.grids.GetNumLinesInGrid(isd::RiverGrid), rivers);
  messages.clear();
  editorList(7, {"Type", "x", "y"}, {{"", "11.0", "13.0"}, {"", "50.0", "13.0"}});
  EXPECT_FALSE(zoom->LoadZoomArea(name + ".txt"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("Fehler: Datei enthält Strukturen für Rivers anstelle "
                                           "von Strukturen für Fogbanks"));
  EXPECT_FALSE(zoom->LoadZoomArea(QDir(dir.path()).filePath("missing.txt")));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(island.grids.GetNumLinesInGrid(isd::TempGrid), 2);  // nothing added or removed
  // Clearing the whole island asks first; answered no, nothing goes.
  zoom->SetQuestionSink([](const QString&) { return false; });
  zoom->ClearElements(true);
  EXPECT_EQ(island.grids.GetNumLinesInGrid(isd::TempGrid), 2);
}

TEST_F(ZoomFormTest, HideAndVisibility) {
  zoom->ZommVisible(true);
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_EQ(zoom->windowTitle(), "Who's Zoomin' Who?");
  QMetaObject::invokeMethod(child<QObject>("HideButton"), "click");
  EXPECT_FALSE(zoom->isVisible());
  child<QSpinBox>("OpacitySpin")->setValue(200);
  EXPECT_EQ(zoom->image()->masterAlpha(0), 200);
}

}  // namespace
