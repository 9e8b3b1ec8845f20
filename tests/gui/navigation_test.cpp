// Finding one's way in the editor: Find (Ctrl+F, Enter, double click, F3 and Shift+F3) on the demo
// island, Go to (Ctrl+G) with and without the zoom window, the help windows from the main, map
// and zoom windows, the editor help of a structure from any page, the zoom window's close item
// and the tooltips of its controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>

#include "app/desktop.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "app/navigation.h"
#include "document/document.h"
#include "document/session.h"
#include "editor_harness.h"
#include "fake_dialogs.h"
#include "island/columns.h"
#include "island/positions.h"
#include "island/structures.h"
#include "map_test_support.h"
#include "support/island_bytes.h"
#include "views/displayform.h"
#include "views/findwindow.h"
#include "views/gotodialog.h"
#include "views/helpwindows.h"
#include "views/windows.h"
#include "views/zoomform.h"

namespace {

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    form = std::make_unique<TForm1>(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    ASSERT_FALSE(form->startupFailed());
    views = std::make_unique<Windows>(doc, session);
    settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    desktop = std::make_unique<Desktop>(doc, *form, *views, *settings, fake.dialogs());
    form->show();
    activate(form.get());
  }
  void TearDown() override {
    QDir::setCurrent(previousFolder);
    desktop.reset();
    views.reset();
    form.reset();
  }

  // The window gets the keyboard, as a click into it would give it.
  static void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  void loadDemo() {
    const std::string bytes = isdtest::demoIslandBytes();
    ASSERT_FALSE(bytes.empty());
    form->loadIslandFile(maptest::writeFile(dir, "demo.isd", isdtest::Bytes(bytes)));
    ASSERT_EQ(doc.island().TheIsland.IWidth, 128);
  }

  // Opens the zoom window on a square of the map dragged with the right button, in pixels.
  void zoomInto(int from, int to) {
    QDir::setCurrent(dir.path());  // where the zoom window keeps its picture
    TDisplayForm& map = views->DisplayForm();
    map.ImageMouseDown(Qt::RightButton, from, from);
    map.ImageMouseMove(to, to);
    map.ImageMouseUp(Qt::RightButton, to, to);
    ASSERT_TRUE(views->ZoomForm().isVisible());
  }

  Navigation& navigation() const { return desktop->menu().navigation(); }
  FindWindow& find() const { return navigation().findWindow(); }
  QAction* action(const char* name) const { return desktop->menu().action(name); }

  // What Find typed and Enter show: the table on its page, its current row, the crosshair.
  void search(const QString& text) {
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(find().isVisible());
    // The field takes the keys once the window is active.
    ASSERT_EQ(find().focusWidget(), find().field());
    find().field()->clear();
    QTest::keyClicks(find().field(), text);
    QTest::keyClick(find().field(), Qt::Key_Return);
  }
  // The table whose page is shown and that has the main window's focus, with its current row.
  std::pair<int, int> shownRow() const {
    for (int grid = 0; grid <= isd::kLastGrid; ++grid) {
      QTableView* view = form->gridView(grid);
      if (view && view->isVisible() && form->focusWidget() == view)
        return {grid, view->currentIndex().row() + 1};
    }
    return {-2, 0};
  }

  QTemporaryDir dir;
  guitest::FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<TForm1> form;
  std::unique_ptr<Windows> views;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<Desktop> desktop;
  const QString previousFolder = QDir::currentPath();
};

// ---- Find

TEST_F(NavigationTest, FindShowsAndLocatesAnObjectByHIDByGUIDNameAndByName) {
  loadDemo();
  struct Case {
    const char* query;
    int table;
    int column;  // a cell of the row found
    const char* cell;
  } cases[] = {
      {"4003", isd::SimpleGrid, isd::ObjectCol::ID, "4003"},
      {"hafenmole", isd::SimpleGrid, isd::ObjectCol::GUIDName, "1000030=Hafenmole"},
      {"Alte Eiche", isd::NatureGrid, isd::NatureCol::ID, "5004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    session.hideElement();
    search(c.query);
    const auto [table, row] = shownRow();
    ASSERT_EQ(table, c.table);
    EXPECT_EQ(doc.island().grids.GetFromGrid(table, c.column, row), c.cell);
    const auto located = isd::locateTableRow(doc.island().grids, table, row);
    ASSERT_TRUE(located);
    EXPECT_EQ(session.crosshair(), located);
    EXPECT_TRUE(views->DisplayForm().xHairOn());
    EXPECT_EQ(find().currentResult(), 0);
  }
}

TEST_F(NavigationTest, F3AndShiftF3StepThroughTheResultsFromAnyWindowAndADoubleClickShowsOne) {
  loadDemo();
  QSignalSpy requested(&session, &EditingSession::rowRequested);
  search("Eiche");  // the GUID name of trees and the name "Alte Eiche"
  const std::vector<isd::FindHit>& hits = find().result().hits;
  ASSERT_GE(hits.size(), 3u);
  ASSERT_EQ(requested.size(), 1);
  auto lastShown = [&] {
    if (requested.isEmpty()) return std::pair{-1, -1};
    const QList<QVariant> r = requested.takeLast();
    return std::pair{r[0].toInt(), r[1].toInt()};
  };
  EXPECT_EQ(lastShown(), std::pair(hits[0].table, hits[0].row));

  // From the map window too: the keys belong to the program, not to the find window.
  activate(&views->DisplayForm());
  QTest::keyClick(&views->DisplayForm(), Qt::Key_F3);
  EXPECT_EQ(lastShown(), std::pair(hits[1].table, hits[1].row));
  QTest::keyClick(&views->DisplayForm(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(lastShown(), std::pair(hits[0].table, hits[0].row));
  // Before the first comes the last.
  QTest::keyClick(&views->DisplayForm(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(lastShown(), std::pair(hits.back().table, hits.back().row));
  EXPECT_EQ(find().currentResult(), static_cast<int>(hits.size()) - 1);

  // A double click on the second result shows it.
  QTreeWidget* list = find().list();
  const QRect second = list->visualItemRect(list->topLevelItem(1));
  ASSERT_FALSE(second.isEmpty());
  // (The first click of a double click, then the second, as a mouse gives them.)
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(lastShown(), std::pair(-1, -1));  // one click only chooses
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(lastShown(), std::pair(hits[1].table, hits[1].row));
  EXPECT_EQ(shownRow(), std::pair(hits[1].table, hits[1].row));
}

TEST_F(NavigationTest, FindFollowsTheIslandAndSaysWhenNothingIsFound) {
  loadDemo();
  search("no such thing anywhere");
  EXPECT_TRUE(find().result().hits.empty());
  EXPECT_EQ(find().findChild<QLabel*>("FindSummary")->text(), "Nothing found.");
  // An edit that writes the text into a cell: the next step searches again and finds it.
  ASSERT_TRUE(doc.setCell(isd::NamesGrid, 1, isd::NameCol::Name, "no such thing anywhere"));
  QTest::keyClick(form.get(), Qt::Key_F3);
  ASSERT_FALSE(find().result().hits.empty());
  EXPECT_EQ(find().result().hits[0].match, isd::FindMatch::Name);
}

TEST_F(NavigationTest, FindAndTheHelpWindowsOpenWholeOnTheScreenOverAMainWindowInTheCorner) {
  const QRect screen = form->screen()->availableGeometry();
  form->move(screen.bottomRight() - form->frameGeometry().bottomRight() + form->pos());
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_F1);
  navigation().guide().open();
  for (QWidget* window : std::initializer_list<QWidget*>{&find(), &navigation().keyboardHelp(),
                                                         &navigation().guide()}) {
    ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->objectName().toStdString();
    EXPECT_TRUE(form->frameGeometry().intersects(window->frameGeometry()))
        << window->objectName().toStdString();
  }
}

// ---- Go to

TEST_F(NavigationTest, GoToCentresTheCrosshairAndAnOpenZoomWindowOnATile) {
  loadDemo();
  GoToDialog& dialog = navigation().goToDialog();
  auto goTo = [&](const char* x, const char* y) {
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(dialog.isVisible());
    dialog.xField()->selectAll();
    QTest::keyClicks(dialog.xField(), x);
    dialog.yField()->selectAll();
    QTest::keyClicks(dialog.yField(), y);
    QTest::keyClick(dialog.yField(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  };
  goTo("40", "50");
  EXPECT_EQ(session.crosshair(), (isd::MapPoint{40 * 4096, 50 * 4096}));
  EXPECT_TRUE(views->DisplayForm().xHairOn());
  EXPECT_FALSE(views->ZoomForm().isVisible());  // a hidden zoom window stays hidden

  form->chooseStructure(isd::BuildBlockerStructure);
  zoomInto(0, 100);
  TZoomForm& zoom = views->ZoomForm();
  const int side = zoom.viewport().width();
  ASSERT_GT(side, 5);
  goTo("70", "30");
  const isd::TileRect& area = zoom.viewport().area();
  EXPECT_EQ(area.Right - area.Left, side);
  EXPECT_NEAR((area.Left + area.Right) / 2.0, 70, 1);
  EXPECT_NEAR((area.Top + area.Bottom) / 2.0, 30, 1);
  EXPECT_TRUE(zoom.isVisible());
  // Near the edge the area stays on the island.
  goTo("1", "127");
  EXPECT_EQ(zoom.viewport().area().Left, 0);
  EXPECT_EQ(zoom.viewport().area().Top, 128);
  EXPECT_EQ(session.crosshair(), (isd::MapPoint{4096, 127 * 4096}));
}

// ---- Help

TEST_F(NavigationTest, TheHelpWindowsOpenFromTheMainTheMapAndTheZoomWindow) {
  KeyboardHelpWindow& keys = navigation().keyboardHelp();
  GuideWindow& guide = navigation().guide();

  // F1 in the main window: the keys read from the actions and the mouse gestures.
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_TRUE(keys.isVisible());
  const QString text = keys.browser()->toPlainText();
  for (const QString& expected :
       {QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText), QString("Find next"),
        QString("F3"), QString("Go to position"), QString("Ctrl+G"), QString("Undo"),
        QString("Ctrl+Z"), QString("Ctrl+Q"), QString("Insert element"), QString("Every window"),
        QString("Right-drag"), QString("Shift+drag"), QString("Ctrl+click"), QString("Zoom window"),
        QString("Keyboard and mouse")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  keys.hide();

  // The map window's Help menu.
  auto* mapHelp = views->DisplayForm().findChild<QMenu*>("MapHelpMenu");
  ASSERT_NE(mapHelp, nullptr);
  ASSERT_TRUE(mapHelp->actions().contains(action("actionEditorHelp")));
  for (QAction* a : mapHelp->actions())
    if (a->objectName() == "actionUserGuide") a->trigger();
  ASSERT_TRUE(guide.isVisible());
  EXPECT_TRUE(guide.browser()->source().toLocalFile().endsWith("guide/index.html"))
      << guide.browser()->source().toString().toStdString();
  EXPECT_TRUE(guide.browser()->toPlainText().contains("Getting started with the demo island"));
  guide.hide();

  // The zoom window's Help menu, and F1 there.
  TZoomForm& zoom = views->ZoomForm();
  auto* zoomHelp = zoom.findChild<QMenu*>("ZoomHelpMenu");
  ASSERT_NE(zoomHelp, nullptr);
  ASSERT_TRUE(zoom.findChild<QMenuBar*>("MainMenu1")->actions().contains(zoomHelp->menuAction()));
  activate(&zoom);
  QTest::keyClick(&zoom, Qt::Key_F1);
  EXPECT_TRUE(keys.isVisible());
  for (QAction* a : zoomHelp->actions())
    if (a->objectName() == "actionUserGuide") a->trigger();
  EXPECT_TRUE(guide.isVisible());
}

TEST_F(NavigationTest, TheEditorHelpOpensOnEveryPageAndAsksForTheStructureWithoutOne) {
  QAction* help = action("actionEditorHelp");
  ASSERT_TRUE(help->isEnabled());
  // Cancelled: nothing shown.
  help->trigger();
  ASSERT_EQ(fake.itemQuestions.size(), 1);
  EXPECT_TRUE(fake.itemQuestions[0].endsWith("|BuildBlocker"))
      << fake.itemQuestions[0].toStdString();
  EXPECT_TRUE(fake.messages.isEmpty());
  // The fifth structure of the list: the lakes.
  fake.itemChoices << isd::LakesStructure - 1;
  help->trigger();
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].startsWith("Seen (Lakes)")) << fake.messages[0].toStdString();
  // With a structure chosen, its help without a question.
  loadDemo();
  form->chooseStructure(isd::RiversStructure);
  help->trigger();
  EXPECT_EQ(fake.itemQuestions.size(), 2);
  EXPECT_EQ(fake.messages.size(), 2);
}

TEST_F(NavigationTest, FensterSchliesswenClosesTheZoomWindowAndItsControlsHaveTips) {
  loadDemo();
  form->chooseStructure(isd::BuildBlockerStructure);
  zoomInto(0, 100);
  TZoomForm& zoom = views->ZoomForm();
  auto* close = zoom.findChild<QAction*>("CloseZoomAction");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Fenster schliesswen");
  close->trigger();
  EXPECT_FALSE(zoom.isVisible());

  for (const char* name : {"xPanel", "yPanel", "TestPanel", "HideButton", "ToLeftButton",
                           "UpButton", "DownButton", "ToRightButton", "JumpSpin", "OpacitySpin"}) {
    QWidget* control = zoom.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->toolTip().isEmpty()) << name;
  }
  for (const char* name : {"xPanel", "yPanel", "hPanel", "SizeSpin", "OpacitySpin", "HeightSpin"}) {
    QWidget* control = views->DisplayForm().findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->toolTip().isEmpty()) << name;
  }
}

}  // namespace
