// The nature brush in the zoom window, driven as a user drives it: the panel in "Dateneingabe"
// set through its controls, then drags on the zoom picture. A drag plants (or erases) objects
// under the brush as one undo step; the panel's values reach the objects; the picture drawn dab
// by dab is the one a full redraw gives.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/desktop.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "document_access.h"
#include "fake_dialogs.h"
#include "island/columns.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/structures.h"
#include "map_test_support.h"
#include "support/forest_island.h"
#include "views/brushcircle.h"
#include "views/elementform.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
#include "views/naturebrushsettings.h"
#include "views/windows.h"
#include "views/zoomform.h"

namespace {

using isdtest::ForestIsland;

constexpr double kTile = ForestIsland::kTile;

// An object of the table as the tests look at it.
struct Planted {
  std::string guid;
  double x = 0, y = 0;  // tiles
  std::string variation;
  std::string scale;
};

// The objects of table 14 or 15 by their HID.
std::map<std::string, Planted> objects(const isd::Island& isl, int table) {
  const auto& g = isl.grids;
  std::map<std::string, Planted> out;
  for (int r = 1; r <= g.GetNumLinesInGrid(table); ++r) {
    Planted p;
    p.guid = g.GetFromGrid(table, isd::NatureCol::GUID, r);
    p.x = std::stod(std::string(g.GetFromGrid(table, isd::NatureCol::X, r))) / kTile;
    p.y = std::stod(std::string(g.GetFromGrid(table, isd::NatureCol::Y, r))) / kTile;
    p.variation = g.GetFromGrid(table, isd::NatureCol::Variation, r);
    p.scale = g.GetFromGrid(table, isd::NatureCol::Scale, r);
    out.emplace(std::string(g.GetFromGrid(table, isd::NatureCol::ID, r)), p);
  }
  return out;
}

// The objects of `after` that `before` does not have.
std::map<std::string, Planted> added(const std::map<std::string, Planted>& before,
                                     const std::map<std::string, Planted>& after) {
  std::map<std::string, Planted> out;
  for (const auto& [hid, p] : after)
    if (!before.count(hid)) out.emplace(hid, p);
  return out;
}

// The distance of (x, y) from the segment a-b (tiles).
double distanceFromSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// The 32 by 32 forest island (sea west of x 8, a build blocker from (10, 20) to (16, 26)),
// opened in a document with the zoom window and "Dateneingabe" over it, the zoom window showing
// the whole island (16 pixels a tile).
class NatureBrushTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The support lists are loaded before the windows are made, as the editor does.
    isdtest::loadRepositoryReferenceLists(maptest::writable(doc));
    element = std::make_unique<TElementForm>(doc, session);
    zoom = std::make_unique<TZoomForm>(doc, session, layers);
    element->attachBrush(zoom->brush());
    element->attachNatureBrush(zoom->natureBrush());
    zoom->SetMessageSink([this](const QString& m) { messages << m; });
    QObject::connect(&doc, &IslandDocument::editRefused, &context,
                     [this](const QString& m) { messages << "refused: " + m; });
    open(false);
  }
  void TearDown() override { QDir::setCurrent(previous); }

  void open(bool old) {
    const QString path =
        maptest::writeFile(dir, old ? "old.isd" : "forest.isd", ForestIsland(old).file());
    ASSERT_TRUE(doc.open(path));
  }

  void edit(int k) {
    doc.chooseStructure(k);
    session.zoomInto(QRectF(0, 0, ForestIsland::kSide, ForestIsland::kSide), 1.0f);
    ASSERT_TRUE(zoom->isVisible());
  }

  QPoint at(double x, double y) const {
    const isd::TileRect& a = zoom->coordRect();
    return QPoint(qRound((x - a.Left) / zoom->viewport().scale()),
                  qRound(TZoomForm::kSide - (y - a.Bottom) / zoom->viewport().scale()));
  }
  QWidget* image() const { return zoom->image(); }
  // The mouse moved over the zoom picture with no button held (sent to the zoom window itself:
  // the windows of the offscreen platform overlap).
  void hover(double x, double y) {
    QTest::mouseMove(zoom->windowHandle(), image()->mapTo(zoom.get(), at(x, y)));
  }
  // A drag in a few steps, as a hand moves the mouse; `beforeRelease` runs with the button
  // still held.
  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers m = {},
            const std::function<void()>& beforeRelease = {}) {
    QTest::mousePress(image(), Qt::LeftButton, m, at(from.x(), from.y()));
    for (int s = 1; s <= 8; ++s) {
      const QPointF p = from + (to - from) * (s / 8.0);
      QTest::mouseMove(image(), at(p.x(), p.y()));
    }
    if (beforeRelease) beforeRelease();
    QTest::mouseRelease(image(), Qt::LeftButton, m, at(to.x(), to.y()));
  }

  template <typename T>
  T* control(const char* name) const {
    T* c = element->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Chooses a GUID in the chooser as a user does: its entry typed, then "Add".
  void addGUID(const QString& entry) {
    auto* choice = control<QComboBox>("NatureGuidChoice");
    choice->setCurrentText(entry);
    QTest::mouseClick(control<QPushButton>("NatureGuidAdd"), Qt::LeftButton);
  }
  void setWeight(int row, double weight) {
    auto* table = control<QTableWidget>("NatureGuidTable");
    auto* spin = qobject_cast<QDoubleSpinBox*>(table->cellWidget(row, 2));
    ASSERT_NE(spin, nullptr);
    spin->setValue(weight);
  }
  void brushOn(int diameter, double density, double spacing = 0) {
    control<QSpinBox>("NatureDiameterSpin")->setValue(diameter);
    control<QDoubleSpinBox>("NatureDensitySpin")->setValue(density);
    control<QDoubleSpinBox>("NatureSpacingSpin")->setValue(spacing);
    auto* on = control<QPushButton>("NatureBrushButton");
    ASSERT_TRUE(on->isVisible());
    if (!on->isChecked()) on->click();
  }

  QTemporaryDir dir;
  QString previous;
  QObject context;
  IslandDocument doc;
  EditingSession session{doc};
  MapLayers layers;
  std::unique_ptr<TElementForm> element;
  std::unique_ptr<TZoomForm> zoom;
  QStringList messages;
};

}  // namespace

TEST_F(NatureBrushTest, ADragPlantsTheChosenGUIDUnderTheBrushAsOneUndoStep) {
  for (const int k : {isd::NatureObjectsStructure, isd::GrassObjectsStructure}) {
    SCOPED_TRACE(k);
    const int table = isd::structureInfo(k).table;
    edit(k);
    addGUID("2000003 Palme");
    brushOn(6, 100);
    const auto before = objects(doc.island(), table);
    const int steps = doc.undoStack().count();
    const QPointF from(18, 6), to(26, 6);
    QImage dabbed;
    drag(from, to, {}, [&] { dabbed = zoom->layerImage().copy(); });

    const auto after = objects(doc.island(), table);
    const auto planted = added(before, after);
    EXPECT_GT(planted.size(), 20u);
    for (const auto& [hid, p] : planted) {
      EXPECT_EQ(p.guid, "2000003") << hid;
      EXPECT_LE(distanceFromSegment(QPointF(p.x, p.y), from, to), 3.0 + 1e-6) << hid;
    }
    EXPECT_EQ(doc.undoStack().count(), steps + 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The picture drawn dab by dab is the one drawn whole when the stroke ends.
    EXPECT_EQ(dabbed, zoom->layerImage());

    doc.undoStack().undo();
    EXPECT_EQ(objects(doc.island(), table).size(), before.size());
    EXPECT_EQ(added(before, objects(doc.island(), table)).size(), 0u);
    doc.undoStack().redo();
    EXPECT_EQ(added(before, objects(doc.island(), table)).size(), planted.size());

    // The GUID stays chosen for the next structure.
    control<QPushButton>("NatureBrushButton")->click();
    open(false);
  }
}

struct EraseCase {
  const char* name;
  bool eraseSwitch;
  bool chosenOnly;  // erase only the chosen GUID (2000002, the beech)
  Qt::KeyboardModifiers modifiers;
  std::set<std::string> left;  // of the objects 400, 401 (oaks) and 402 (a beech)
  bool plants;
};

TEST_F(NatureBrushTest, ShiftDragOrTheEraseSwitchRemovesTheObjectsUnderTheBrush) {
  // The drag passes over all three objects: (12, 12), (14, 12.5) and (20, 8).
  const EraseCase cases[] = {
      {"Shift+drag erases every object under the brush",
       false,
       false,
       Qt::ShiftModifier,
       {},
       false},
      {"the erase switch makes a plain drag erase", true, false, Qt::NoModifier, {}, false},
      {"Shift+drag with the erase switch on plants",
       true,
       false,
       Qt::ShiftModifier,
       {"400", "401", "402"},
       true},
      {"an erase of the chosen GUIDs only keeps the others",
       false,
       true,
       Qt::ShiftModifier,
       {"400", "401"},
       false},
  };
  for (const EraseCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(false);
    edit(isd::NatureObjectsStructure);
    auto* guids = control<QTableWidget>("NatureGuidTable");
    for (int i = 0; i < 4 && guids->rowCount() > 0; ++i) {
      guids->selectRow(0);
      QTest::mouseClick(control<QPushButton>("NatureGuidRemove"), Qt::LeftButton);
    }
    ASSERT_EQ(guids->rowCount(), 0);
    addGUID("2000002 Buche");
    control<QCheckBox>("NatureEraseCheck")->setChecked(c.eraseSwitch);
    control<QCheckBox>("NatureEraseChosenCheck")->setChecked(c.chosenOnly);
    brushOn(4, 50);
    const auto before = objects(doc.island(), isd::NatureGrid);
    const int steps = doc.undoStack().count();
    drag({11, 12}, {20, 8}, c.modifiers);

    const auto after = objects(doc.island(), isd::NatureGrid);
    std::set<std::string> left;
    for (const char* hid : {"400", "401", "402"})
      if (after.count(hid)) left.insert(hid);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(added(before, after).empty(), !c.plants);
    EXPECT_EQ(doc.undoStack().count(), steps + 1);
    doc.undoStack().undo();
    EXPECT_EQ(objects(doc.island(), isd::NatureGrid).size(), before.size());
    EXPECT_EQ(objects(doc.island(), isd::NatureGrid).count("402"), 1u);
  }
}

TEST_F(NatureBrushTest, ThePanelsValuesReachTheObjects) {
  edit(isd::NatureObjectsStructure);
  addGUID("2000001 Eiche");
  addGUID("2000004");  // typed as a number
  setWeight(1, 3);
  control<QSpinBox>("NatureVariationMinSpin")->setValue(2);
  control<QSpinBox>("NatureVariationMaxSpin")->setValue(2);
  control<QDoubleSpinBox>("NatureScaleMinSpin")->setValue(1.5);
  control<QDoubleSpinBox>("NatureScaleMaxSpin")->setValue(1.5);
  control<QCheckBox>("NatureAvoidWaterCheck")->setChecked(true);
  control<QCheckBox>("NatureAvoidBlockersCheck")->setChecked(true);
  brushOn(6, 200, 0.25);
  const auto before = objects(doc.island(), isd::NatureGrid);
  // Across the shore at x 8, and across the build blocker (x 10 to 16, y 20 to 26).
  drag({3, 16}, {12, 16});
  drag({6, 23}, {20, 23});

  const auto planted = added(before, objects(doc.island(), isd::NatureGrid));
  ASSERT_GT(planted.size(), 30u);
  std::map<std::string, int> guids;
  for (const auto& [hid, p] : planted) {
    ++guids[p.guid];
    EXPECT_EQ(p.variation, "2") << hid;
    EXPECT_EQ(isd::parseFraction(p.scale, doc.island().decimalSeparator()), 1.5)
        << hid << " " << p.scale;
    EXPECT_GE(p.x, ForestIsland::kShore - 0.5) << hid;  // no object in the sea
    const bool inBlocker = p.x > ForestIsland::kBlockerWest && p.x < ForestIsland::kBlockerEast &&
                           p.y > ForestIsland::kBlockerSouth && p.y < ForestIsland::kBlockerNorth;
    EXPECT_FALSE(inBlocker) << hid << " at " << p.x << ", " << p.y;
  }
  EXPECT_EQ(guids.size(), 2u);
  EXPECT_GT(guids["2000004"], guids["2000001"]);  // weight 3 against 1
  // Each spacing kept.
  for (auto a = planted.begin(); a != planted.end(); ++a)
    for (auto b = std::next(a); b != planted.end(); ++b)
      EXPECT_GE(std::hypot(a->second.x - b->second.x, a->second.y - b->second.y), 0.25 - 1e-6);
}

TEST_F(NatureBrushTest, ThePanelShowsForNatureAndGrassAndTheCircleFollowsTheMouse) {
  auto* panel = element->findChild<QWidget*>("NatureBrushPanel");
  ASSERT_NE(panel, nullptr);
  for (const int k : {isd::NatureObjectsStructure, isd::GrassObjectsStructure}) {
    edit(k);
    EXPECT_TRUE(element->isVisible());
    EXPECT_TRUE(panel->isVisible());
  }
  edit(isd::HeightMapStructure);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(control<QPushButton>("SprayButton")->isVisible());

  edit(isd::NatureObjectsStructure);
  const BrushCircle& circle = zoom->brushCircle();
  hover(16, 16);
  EXPECT_FALSE(circle.shown());  // the brush is off
  brushOn(6, 20);
  hover(17, 16);
  ASSERT_TRUE(circle.shown());
  EXPECT_EQ(circle.centre(), QPointF(at(17, 16)));
  EXPECT_DOUBLE_EQ(circle.radius(), 3 * 16.0);  // 16 pixels a tile
  control<QSpinBox>("NatureDiameterSpin")->setValue(10);
  EXPECT_DOUBLE_EQ(circle.radius(), 5 * 16.0);
  edit(isd::SimpleObjectsStructure);
  EXPECT_FALSE(circle.shown());
}

TEST(NatureBrushSettingsTest, TheSavedChoiceComesBackAndMalformedEntriesAreLeftOut) {
  NatureBrushSettings chosen;
  chosen.setGUIDs({{2000001, 2}, {2000004, 0.5}});
  chosen.setDiameter(9);
  chosen.setDensity(35);
  chosen.setSpacing(1.25);
  chosen.setVariation(3, 1);  // the ends ordered
  chosen.setScale(0.8, 1.2);
  chosen.setAvoidWater(true);
  chosen.setEraseChosenOnly(true);

  NatureBrushSettings restored;
  restored.restore(chosen.saved());
  EXPECT_EQ(restored.saved(), chosen.saved());
  EXPECT_EQ(restored.values().variationMin, 1);
  EXPECT_EQ(restored.values().variationMax, 3);
  EXPECT_FALSE(restored.active());  // the brush always starts off

  QVariantMap odd = chosen.saved();
  odd["guids"] = QStringList{"2000002:1", "tree:1", "2000003:-1", "2000005", "2000006:x"};
  odd["density"] = "lots";
  restored.restore(odd);
  ASSERT_EQ(restored.values().guids.size(), 2u);
  EXPECT_EQ(restored.values().guids[0].guid, 2000002);
  EXPECT_EQ(restored.values().guids[1].guid, 2000005);
  EXPECT_EQ(restored.values().guids[1].weight, 1);
  EXPECT_EQ(restored.values().density, 35);
}

namespace {

// One run of the editor over a settings file: the main window, its windows and the desktop.
struct EditorRun {
  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<TForm1> form;
  std::unique_ptr<Windows> views;
  QSettings settings;
  std::unique_ptr<Desktop> desktop;
  EditorRun(const QString& file, guitest::FakeDialogs& fake)
      : settings(file, QSettings::IniFormat) {
    form = std::make_unique<TForm1>(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    views = std::make_unique<Windows>(doc, session);
    desktop = std::make_unique<Desktop>(doc, *form, *views, settings, fake.dialogs());
  }
  ~EditorRun() {
    desktop.reset();
    views.reset();
    form.reset();
  }
  template <typename T>
  T* control(const char* name) const {
    return views->ElementForm().findChild<T*>(name);
  }
};

}  // namespace

// The editor's runs over one settings file: the GUIDs and values chosen in one run are the
// panel's in the next.
TEST(NatureBrushSettingsFile, TheLastChoiceComesBackInTheNextRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  guitest::FakeDialogs fake;
  const QString file = dir.filePath("Strukturen.ini");
  {
    EditorRun first(file, fake);
    auto* choice = first.control<QComboBox>("NatureGuidChoice");
    ASSERT_NE(choice, nullptr);
    choice->setCurrentText("2000005 Dornbusch");
    QTest::mouseClick(first.control<QPushButton>("NatureGuidAdd"), Qt::LeftButton);
    choice->setCurrentText("2000011 Farn");
    QTest::mouseClick(first.control<QPushButton>("NatureGuidAdd"), Qt::LeftButton);
    first.control<QSpinBox>("NatureDiameterSpin")->setValue(9);
    first.control<QCheckBox>("NatureAvoidWaterCheck")->setChecked(true);
    first.control<QPushButton>("NatureBrushButton")->click();
  }
  EditorRun second(file, fake);
  auto* guids = second.control<QTableWidget>("NatureGuidTable");
  ASSERT_NE(guids, nullptr);
  ASSERT_EQ(guids->rowCount(), 2);
  EXPECT_EQ(guids->item(0, 0)->text(), "2000005");
  EXPECT_EQ(guids->item(0, 1)->text(), "Dornbusch");
  EXPECT_EQ(guids->item(1, 0)->text(), "2000011");
  EXPECT_EQ(second.control<QSpinBox>("NatureDiameterSpin")->value(), 9);
  EXPECT_TRUE(second.control<QCheckBox>("NatureAvoidWaterCheck")->isChecked());
  EXPECT_FALSE(second.control<QPushButton>("NatureBrushButton")->isChecked());
}
