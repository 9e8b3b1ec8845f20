// Editing in the zoom window with the mouse and the keyboard: each gesture changes the tables
// or rasters as the user sees it, survives a write and a load, and is one undo step that gives
// back the island's bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "document_access.h"
#include "island/columns.h"
#include "island/island.h"
#include "island/structures.h"
#include "island/write.h"
#include "map_test_support.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "views/brushsettings.h"
#include "views/elementform.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
#include "views/zoomform.h"

namespace {

using isdtest::Rows;

std::string written(isd::Island& isl) {
  isd::InitNewIsland(isl);
  return std::string(reinterpret_cast<const char*>(isl.out.OutBuf.data()),
                     static_cast<size_t>(isl.out.BufWritePos));
}

Rows visibleRows(const isd::Island& isl, int table) {
  return isdtest::tableRows(isl, table, isl.grids.columnCount(table));
}

// The 16 by 16 island with every section (standard format, or the old one as a second island),
// the zoom window and the data-entry window over one document, in a temporary working folder.
class ZoomEditingTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    isdtest::loadRepositoryReferenceLists(maptest::writable(doc));
    element = std::make_unique<TElementForm>(doc, session);
    zoom = std::make_unique<TZoomForm>(doc, session, layers);
    element->attachBrush(zoom->brush());
    zoom->SetMessageSink([this](const QString& m) { messages << m; });
    zoom->SetQuestionSink([this](const QString& q) {
      questions << q;
      return answer;
    });
    QObject::connect(&doc.log(), &IslandLog::lineAdded, &context,
                     [this](const QString& l) { log << l; });
    // The map redraws its heights, and the summary its lowest and highest height, on these.
    QObject::connect(&doc, &IslandDocument::rastersChanged, &context, [this] { ++rasterSignals; });
    QObject::connect(&doc, &IslandDocument::headerChanged, &context, [this] { ++headerSignals; });
    QObject::connect(&doc, &IslandDocument::editRefused, &context,
                     [this](const QString& m) { messages << "refused: " + m; });
    open(false);
  }
  void TearDown() override { QDir::setCurrent(previous); }

  void open(bool oldFormat) {
    const QString name = oldFormat ? "old.isd" : "island.isd";
    const QString path = maptest::writeFile(dir, name, isdtest::EverySection(oldFormat).file());
    ASSERT_TRUE(doc.open(path));
  }

  // Chooses structure k and zooms into the map square (tiles, y south).
  void edit(int k, const QRectF& square = QRectF(0, 0, 16, 16)) {
    doc.chooseStructure(k);
    session.zoomInto(square, 1.0f);
    ASSERT_TRUE(zoom->isVisible());
  }

  // The zoom pixel of a tile position.
  QPoint at(double x, double y) const {
    const isd::TileRect& a = zoom->coordRect();
    return QPoint(qRound((x - a.Left) / zoom->viewport().scale()),
                  qRound(TZoomForm::kSide - (y - a.Bottom) / zoom->viewport().scale()));
  }

  QWidget* image() const { return zoom->image(); }
  void click(double x, double y, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(image(), Qt::LeftButton, m, at(x, y));
  }
  // A drag in a few steps, as a hand moves the mouse.
  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(image(), Qt::LeftButton, m, at(from.x(), from.y()));
    for (int s = 1; s <= 4; ++s) {
      const QPointF p = from + (to - from) * (s / 4.0);
      QTest::mouseMove(image(), at(p.x(), p.y()));
    }
    QTest::mouseRelease(image(), Qt::LeftButton, m, at(to.x(), to.y()));
  }
  void triggerMenu(const QString& text) {
    for (QAction* a : zoom->findChild<QMenuBar*>("MainMenu1")->actions())
      for (QAction* item : a->menu()->actions())
        if (item->text() == text) return item->trigger();
    FAIL() << "no menu item " << text.toStdString();
  }
  void brush(int size, int height, int value) {
    element->findChild<QSpinBox*>("HeightSpin1")->setValue(size);
    element->findChild<QSpinBox*>("HeightSpin")->setValue(height);
    element->findChild<QSpinBox*>("PathValueSpin")->setValue(value);
    auto* spray = element->findChild<QPushButton*>("SprayButton");
    ASSERT_TRUE(spray->isVisible());
    if (!spray->isChecked()) spray->click();
  }

  QTemporaryDir dir;
  QString previous;
  QObject context;
  IslandDocument doc;
  EditingSession session{doc};
  MapLayers layers;
  std::unique_ptr<TElementForm> element;
  std::unique_ptr<TZoomForm> zoom;
  QStringList messages, questions, log;
  bool answer = true;
  int rasterSignals = 0;
  int headerSignals = 0;
};

// One gesture: what it needs first, what the user does, and what the island shows afterwards.
struct GestureCase {
  const char* name;
  std::function<void(ZoomEditingTest&)> prepare;
  std::function<void(ZoomEditingTest&)> act;
  std::function<void(ZoomEditingTest&, const isd::Island&)> check;
};

constexpr int kBuildBlock = 0;  // tables
constexpr int kAIPoints = 9;
constexpr int kSimpleObjects = 12;

}  // namespace

TEST_F(ZoomEditingTest, EachGestureIsOneUndoStepThatSurvivesAWriteAndALoad) {
  const std::vector<GestureCase> cases = {
      {"drag a point: only that point moves, by whole file units",
       [](auto& t) { t.edit(isd::BuildBlockerStructure); },
       [](auto& t) {
         t.drag({1, 2}, {5, 6});
       },
       [](auto&, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3), (Rows{{"1", "20480", "24576"},
                                                                  {"", "-4096", "0"},
                                                                  {"", "12288", "4"},
                                                                  {"2", "1", "2"},
                                                                  {"", "3", "4"}}));
       }},
      {"Shift+drag moves the whole element", [](auto& t) { t.edit(isd::BuildBlockerStructure); },
       [](auto& t) {
         t.drag({1, 2}, {2, 2}, Qt::ShiftModifier);
       },
       [](auto&, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3), (Rows{{"1", "8192", "8192"},
                                                                  {"", "0", "0"},
                                                                  {"", "16384", "4"},
                                                                  {"2", "1", "2"},
                                                                  {"", "3", "4"}}));
       }},
      {"a drag in a table of whole tiles lands on whole tiles",
       [](auto& t) { t.edit(isd::AIPointsStructure); },
       [](auto& t) {
         t.drag({4, 9}, {6.3, 5.8});
       },
       [](auto&, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kAIPoints, 3),
                   (Rows{{"1", "12", "3"}, {"2", "6", "6"}, {"5", "0", "15"}}));
       }},
      {"a brush left on paints no structure of elements: the drag moves the point",
       [](auto& t) {
         t.edit(isd::HeightMapStructure);
         t.brush(3, 2000, 0);
         t.edit(isd::AIPointsStructure);
       },
       [](auto& t) {
         t.drag({4, 9}, {6.3, 5.8});
       },
       [](auto&, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kAIPoints, 3),
                   (Rows{{"1", "12", "3"}, {"2", "6", "6"}, {"5", "0", "15"}}));
         EXPECT_EQ(isl.TheTiles.Heights[7][5], isdtest::EverySection::height(7, 5));
       }},
      {"Ctrl+click with a point selected adds a point after it",
       [](auto& t) {
         t.edit(isd::BuildBlockerStructure);
         t.click(1, 2);
         ASSERT_EQ(t.zoom->selectedRow(), 1);
       },
       [](auto& t) { t.click(2, 5, Qt::ControlModifier); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3), (Rows{{"1", "4096", "8192"},
                                                                  {"", "8192", "20480"},
                                                                  {"", "-4096", "0"},
                                                                  {"", "12288", "4"},
                                                                  {"2", "1", "2"},
                                                                  {"", "3", "4"}}));
         EXPECT_EQ(t.zoom->selectedRow(), 2);
       }},
      {"Ctrl+click in a point structure adds an element there",
       [](auto& t) { t.edit(isd::AIPointsStructure); },
       [](auto& t) { t.click(7, 7, Qt::ControlModifier); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kAIPoints, 3),
                   (Rows{{"1", "12", "3"}, {"2", "4", "9"}, {"5", "0", "15"}, {"1", "7", "7"}}));
         EXPECT_EQ(t.zoom->selectedRow(), 4);
       }},
      {"Ctrl+click among objects adds one with an unused HID and the editor help's defaults",
       [](auto& t) { t.edit(isd::SimpleObjectsStructure); },
       [](auto& t) { t.click(7, 7, Qt::ControlModifier); },
       [](auto&, const isd::Island& isl) {
         const auto& g = isl.grids;
         const int row = g.GetNumLinesInGrid(kSimpleObjects);
         const int hids = g.GetNumLinesInGrid(isd::HIDGrid);
         ASSERT_GE(hids, 2);
         const std::string hid(g.GetFromGrid(kSimpleObjects, isd::ObjectCol::ID, row));
         EXPECT_EQ(hid, g.GetFromGrid(isd::HIDGrid, isd::HIDCol::HID, hids));
         EXPECT_EQ(
             std::stoll(hid),
             std::stoll(std::string(g.GetFromGrid(isd::HIDGrid, isd::HIDCol::HID, hids - 1))) + 1);
         EXPECT_EQ(g.GetFromGrid(kSimpleObjects, isd::ObjectCol::X, row), "28672");
         EXPECT_EQ(g.GetFromGrid(kSimpleObjects, isd::ObjectCol::Y, row), "28672");
       }},
      {"Delete removes the selected corner alone",
       [](auto& t) {
         t.edit(isd::BuildBlockerStructure);
         t.click(1, 2);
         t.click(2, 5, Qt::ControlModifier);  // a fourth corner after the first
         t.click(3, 0.2);                     // the old third corner, row 4 now
         ASSERT_EQ(t.zoom->selectedRow(), 4);
       },
       [](auto& t) { QTest::keyClick(t.zoom.get(), Qt::Key_Delete); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3), (Rows{{"1", "4096", "8192"},
                                                                  {"", "8192", "20480"},
                                                                  {"", "-4096", "0"},
                                                                  {"2", "1", "2"},
                                                                  {"", "3", "4"}}));
         EXPECT_EQ(t.zoom->selectedRow(), 3);
       }},
      {"Shift+Delete removes the selected element",
       [](auto& t) {
         t.edit(isd::BuildBlockerStructure);
         t.click(3, 0.2);  // the third point of the first polygon
         ASSERT_EQ(t.zoom->selectedRow(), 3);
       },
       [](auto& t) { QTest::keyClick(t.zoom.get(), Qt::Key_Delete, Qt::ShiftModifier); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3),
                   (Rows{{"1", "1", "2"}, {"", "3", "4"}}));
         EXPECT_EQ(t.zoom->selectedRow(), -1);
       }},
      {"clearing the zoom area deletes what lies wholly inside and keeps the rest",
       [](auto& t) { t.edit(isd::BuildBlockerStructure, QRectF(0, 8, 8, 8)); },
       [](auto& t) { t.triggerMenu(QString::fromUtf8("Alle Elemente in Zoomarea löschen")); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isdtest::tableRows(isl, kBuildBlock, 3),
                   (Rows{{"1", "4096", "8192"}, {"", "-4096", "0"}, {"", "12288", "4"}}));
         EXPECT_TRUE(t.log.contains("Deleted 1 element")) << t.log.join("\n").toStdString();
         EXPECT_TRUE(t.log.contains("1 element partly inside the zoom area kept"));
       }},
      {"clearing the island asks first and then empties the structure",
       [](auto& t) { t.edit(isd::AIPointsStructure, QRectF(0, 0, 8, 8)); },
       [](auto& t) { t.triggerMenu(QString::fromUtf8("Alle Elemente auf der Insel löschen")); },
       [](auto& t, const isd::Island& isl) {
         EXPECT_EQ(isl.grids.GetNumLinesInGrid(kAIPoints), 0);
         ASSERT_EQ(t.questions.size(), 1);
         EXPECT_TRUE(t.questions[0].contains("AIPoints"));
         EXPECT_TRUE(t.log.contains("Deleted 3 elements"));
       }},
      {"a height stroke sets the cells under the brush and the highest height",
       [](auto& t) {
         t.edit(isd::HeightMapStructure);
         t.brush(3, 2000, 0);
       },
       [](auto& t) {
         t.rasterSignals = t.headerSignals = 0;
         t.drag({4, 4}, {8, 4});
         // The stroke reaches the other windows once, when it ends.
         EXPECT_EQ(t.rasterSignals, 1);
         EXPECT_EQ(t.headerSignals, 1);
       },
       [](auto&, const isd::Island& isl) {
         for (int x = 4; x <= 8; ++x) EXPECT_EQ(isl.TheTiles.Heights[4][x], 2000) << x;
         EXPECT_EQ(isl.TheTiles.Heights[7][6], isdtest::EverySection::height(7, 6));
         EXPECT_EQ(isl.TheIsland.MaxHeight, 2000);
       }},
      {"Shift+drag smooths a peak toward its neighbours",
       [](auto& t) {
         t.edit(isd::HeightMapStructure);
         t.brush(1, 4000, 0);
         t.click(8, 8);  // a one-cell peak, its own undo step
         ASSERT_EQ(t.doc.island().TheTiles.Heights[8][8], 4000);
         t.brush(3, 4000, 0);
       },
       [](auto& t) {
         t.drag({8, 8}, {8.2, 8}, Qt::ShiftModifier);
       },
       [](auto&, const isd::Island& isl) {
         const int peak = isl.TheTiles.Heights[8][8];
         EXPECT_LT(peak, 4000);
         EXPECT_GT(peak, isdtest::EverySection::height(8, 8));
       }},
      {"a path-blocker stroke paints the chosen value into its layer only",
       [](auto& t) {
         t.edit(isd::PathBlockerAStructure);
         t.brush(1, 0, 3);
       },
       [](auto& t) {
         t.drag({2, 2}, {6, 2});
       },
       [](auto& t, const isd::Island& isl) {
         for (int x = 2; x <= 6; ++x) EXPECT_EQ(isl.TheTiles.PBlockA[x][2], 3) << x;
         isd::Island fresh;
         isdtest::loadBytes(fresh, isdtest::EverySection(false).file());
         EXPECT_EQ(isl.TheTiles.PBlockB, fresh.TheTiles.PBlockB);
         EXPECT_EQ(isl.TheTiles.PBlockA[2][3], fresh.TheTiles.PBlockA[2][3]);
         (void)t;
       }},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(false);
    log.clear();
    questions.clear();
    c.prepare(*this);
    const std::string before = written(maptest::writable(doc));
    const int steps = doc.undoStack().count();
    c.act(*this);
    EXPECT_EQ(doc.undoStack().count(), steps + 1) << "one undo step";
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    messages.clear();
    c.check(*this, maptest::writable(doc));

    // Written and loaded again, the island shows the same and writes the same bytes.
    const std::string after = written(maptest::writable(doc));
    EXPECT_NE(after, before);
    isd::Island reloaded;
    isdtest::loadRepositoryReferenceLists(reloaded);
    isdtest::loadBytes(reloaded, isdtest::Bytes(after));
    c.check(*this, reloaded);
    for (int table = 0; table <= 16; ++table)
      EXPECT_EQ(visibleRows(reloaded, table), visibleRows(doc.island(), table)) << table;
    EXPECT_EQ(reloaded.TheTiles.Heights, doc.island().TheTiles.Heights);
    EXPECT_EQ(written(reloaded), after);

    doc.undoStack().undo();
    EXPECT_EQ(written(maptest::writable(doc)), before);
  }
}

TEST_F(ZoomEditingTest, ASavedAreaMergesIntoASecondIslandAtTheCurrentArea) {
  // The AI points of the north-west quarter: (4, 9) and (0, 15).
  edit(isd::AIPointsStructure, QRectF(0, 0, 8, 8));
  const QString area = dir.filePath("area.txt");
  zoom->SaveZoomArea(area);

  open(true);  // the second island
  const std::string before = written(maptest::writable(doc));
  // The area now starts at x 13 and north y 8: (4, 9) would land at (17, 1), off the island.
  edit(isd::AIPointsStructure, QRectF(13, 8, 8, 8));
  ASSERT_TRUE(zoom->LoadZoomArea(area));
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
  EXPECT_EQ(visibleRows(doc.island(), kAIPoints),
            (Rows{{"1", "12", "3"}, {"2", "4", "9"}, {"5", "0", "15"}, {"5", "13", "7"}}));
  EXPECT_TRUE(log.contains("Added 1 element from area.txt to AIPoints"))
      << log.join("\n").toStdString();
  EXPECT_TRUE(log.contains("1 element left out: outside the island after the shift"));

  isd::Island reloaded;
  isdtest::loadRepositoryReferenceLists(reloaded);
  isdtest::loadBytes(reloaded, isdtest::Bytes(written(maptest::writable(doc))));
  EXPECT_EQ(visibleRows(reloaded, kAIPoints), visibleRows(doc.island(), kAIPoints));

  doc.undoStack().undo();
  EXPECT_EQ(written(maptest::writable(doc)), before);
}

TEST_F(ZoomEditingTest, FilesThatCannotBeMergedChangeNothing) {
  edit(isd::FogbanksStructure);
  const QString fog = dir.filePath("fog.txt");
  zoom->SaveZoomArea(fog);
  const std::string before = written(maptest::writable(doc));
  struct FileCase {
    const char* name;
    int structure;
    std::string text;  // empty: the fog-bank file saved above
    QString message;
  };
  const std::vector<FileCase> cases = {
      {"another structure's file", isd::RiversStructure, "",
       QString::fromUtf8(
           "Fehler: Datei enthält Strukturen für Fogbanks anstelle von Strukturen für Rivers")},
      {"not a zoom-area file", isd::FogbanksStructure, "hello\r\n7\r\n",
       QString::fromUtf8("Fehler: Daas ist keine Datei mit Zoomdaten")},
      {"a data block cut short", isd::FogbanksStructure, "cut", QString()},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    doc.chooseStructure(c.structure);
    QString path = fog;
    if (c.text == "cut") {
      // The saved file without its last line: the last "<DataPoint>" block lacks a cell.
      QFile f(fog);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      QByteArray bytes = f.readAll();
      bytes.chop(2);
      bytes.truncate(bytes.lastIndexOf("\r\n") + 2);
      path = maptest::writeFile(dir, "cut.txt", isdtest::Bytes(bytes.toStdString()));
    } else if (!c.text.empty()) {
      path = maptest::writeFile(dir, "other.txt", isdtest::Bytes(c.text));
    }
    EXPECT_FALSE(zoom->LoadZoomArea(path));
    ASSERT_EQ(messages.size(), 1);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(messages[0], c.message);
    }
    EXPECT_EQ(written(maptest::writable(doc)), before);
    EXPECT_EQ(doc.undoStack().count(), 0);
  }
}

TEST_F(ZoomEditingTest, AClickSelectsAndHighlightsTheElementAndADragKeepsItSelected) {
  edit(isd::AIPointsStructure);
  const QImage plain = zoom->layerImage();
  click(4, 9);
  EXPECT_EQ(zoom->selectedRow(), 2);
  EXPECT_EQ(element->gridLine(), 2);  // "Dateneingabe" shows it
  EXPECT_NE(zoom->layerImage(), plain);
  click(10, 10);  // beside every point
  EXPECT_EQ(zoom->selectedRow(), -1);
  EXPECT_EQ(zoom->layerImage(), plain);

  drag({12, 3}, {13, 3});
  EXPECT_EQ(zoom->selectedRow(), 1);
  // The drag is undone in one step; the selection stays on its row.
  doc.undoStack().undo();
  EXPECT_EQ(visibleRows(doc.island(), kAIPoints)[0], (std::vector<std::string>{"1", "12", "3"}));
  EXPECT_EQ(zoom->selectedRow(), 1);
}

// The zoom-area file is written from the data frame: after an edit it covers the rows as they
// now stand, so a point moved outside the old frame is saved too.
TEST_F(ZoomEditingTest, TheDataFrameFollowsEditsAndTheirUndo) {
  edit(isd::AIPointsStructure);
  const isd::TileRect before = zoom->dataFrame();
  drag({12, 3}, {15, 1});
  EXPECT_NE(zoom->dataFrame(), before);
  EXPECT_EQ(zoom->dataFrame(), isd::zoomDataFrame(doc.island().grids, zoom->coordRect()));
  doc.undoStack().undo();
  EXPECT_EQ(zoom->dataFrame(), before);
}

TEST_F(ZoomEditingTest, WithoutAStructureOrWithTheBrushOffNothingChanges) {
  edit(isd::HeightMapStructure);
  const std::string before = written(maptest::writable(doc));
  drag({4, 4}, {8, 4});  // the brush is off
  edit(isd::AIPointsStructure);
  // The brush belongs to the rasters: its controls hide for a structure of elements.
  EXPECT_FALSE(element->findChild<QPushButton*>("SprayButton")->isVisibleTo(element.get()));
  click(7, 7);               // a click beside the points adds nothing
  drag({10, 10}, {12, 12});  // nothing to drag there
  EXPECT_EQ(written(maptest::writable(doc)), before);
  EXPECT_EQ(doc.undoStack().count(), 0);
}

TEST_F(ZoomEditingTest, DeleteKeepsAPolygonsThreeCornersAndSaysSo) {
  edit(isd::BuildBlockerStructure);
  click(3, 0.2);
  ASSERT_EQ(zoom->selectedRow(), 3);
  const std::string before = written(maptest::writable(doc));
  QTest::keyClick(zoom.get(), Qt::Key_Delete);
  EXPECT_EQ(doc.undoStack().count(), 0);
  EXPECT_EQ(written(maptest::writable(doc)), before);
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().startsWith("refused: ")) << messages.last().toStdString();
  EXPECT_TRUE(messages.last().contains("3 corners"));
}

// The marks sit in the middle of their tile: a click on a mark's middle hits its point (half a
// tile from it), and the edges of a polygon are drawn in the structure's colour between them.
TEST_F(ZoomEditingTest, AClickOnAMarkHitsItsPointAndPolygonsShowTheirEdges) {
  edit(isd::AIPointsStructure);
  const int shift = zoom->viewport().shiftIn();
  ASSERT_GT(shift, 2);
  QTest::mouseClick(image(), Qt::LeftButton, {}, at(4, 9) + QPoint(shift, shift));
  EXPECT_EQ(zoom->selectedRow(), 2);
  QTest::mouseClick(image(), Qt::LeftButton, {}, at(8, 12) + QPoint(shift, shift));
  EXPECT_EQ(zoom->selectedRow(), -1);

  edit(isd::BuildBlockerStructure);
  const QImage& layer = zoom->layerImage();
  const QRgb colour = layers.colour(isd::BuildBlockerLayer);
  // The closing edge of polygon 1 from corner 3 (3,0.001) back to corner 1 (1,2) passes the
  // middle between their marks (within a pixel: the line is one pixel wide); without edges the
  // layer is white there.
  const QPoint c1 = zoom->viewport().markCentre({1, 2});
  const QPoint c3 = zoom->viewport().markCentre({3, 0.0009765625f});
  const QPoint mid = (c1 + c3) / 2;
  ASSERT_TRUE(layer.rect().contains(mid));
  bool onEdge = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      onEdge = onEdge || (layer.pixel(mid + QPoint(dx, dy)) | 0xFF000000) == (colour | 0xFF000000);
  EXPECT_TRUE(onEdge) << mid.x() << "," << mid.y();
}

// Enter in "Dateneingabe" with no element shown adds one from its fields: at the place clicked
// beside every element, or at the position typed; without either it says what to do.
TEST_F(ZoomEditingTest, EnterWithNoElementShownAddsOneFromTheFields) {
  edit(isd::AIPointsStructure);
  click(10, 10);  // beside every point
  ASSERT_TRUE(element->isVisible());
  ASSERT_EQ(element->gridLine(), -1);
  auto* index = element->findChild<QLineEdit*>("IndexEdit");
  auto* x = element->findChild<QLineEdit*>("PosXEdit");
  auto* y = element->findChild<QLineEdit*>("PosYEdit");
  QTest::keyClick(index, Qt::Key_Return);
  ASSERT_EQ(doc.undoStack().count(), 1);
  EXPECT_EQ(isdtest::tableRows(doc.island(), kAIPoints, 3),
            (Rows{{"1", "12", "3"}, {"2", "4", "9"}, {"5", "0", "15"}, {"1", "10", "10"}}));
  EXPECT_EQ(element->gridLine(), 4);  // the new point is shown

  // Typed values and position, nothing clicked.
  element->SetHeightmapForm(-1, 0, 0);
  element->findChild<QLabel*>("PosXLabel")->clear();
  index->setText("3");
  x->setText("7");
  y->setText("2");
  QTest::keyClick(y, Qt::Key_Return);
  EXPECT_EQ(doc.undoStack().count(), 2);
  EXPECT_EQ(isdtest::tableRows(doc.island(), kAIPoints, 3).back(),
            (std::vector<std::string>{"3", "7", "2"}));

  // Neither a position nor a place: the refusal says what to select or type.
  element->SetHeightmapForm(-1, 0, 0);
  element->findChild<QLabel*>("PosXLabel")->clear();
  messages.clear();
  QTest::keyClick(index, Qt::Key_Return);
  EXPECT_EQ(doc.undoStack().count(), 2);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("select an element")) << messages[0].toStdString();
}
