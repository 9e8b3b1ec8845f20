// The editor as a desktop program: the menus run the buttons' functions, the settings of one run
// come back in the next, dropped files open, recent files, the windows' places, the map of an
// island without a minimap and the map saved as a picture.
#include "app/desktop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/editactions.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "app/pagebuttons.h"
#include "app/windowplacement.h"
#include "document/document.h"
#include "document/session.h"
#include "editor_harness.h"
#include "fake_dialogs.h"
#include "island/structures.h"
#include "island/version.h"
#include "map_test_support.h"
#include "small_island.h"
#include "support/island_bytes.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/maplayers.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

namespace {

using guitest::FakeDialogs;
using isdtest::Bytes;

// A 16-tile island whose western half is sea (height -10) and whose eastern half rises to 40.
Bytes hillyIsland() {
  Bytes heights;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col)
      heights.i16(static_cast<int16_t>(col < 8 ? -10 : col * 5 - 35));
  Bytes b = isdtest::standardHeader(16, 16, 0, 0);
  // Only the heights follow the header. The tests that open this island write no picture beside it
  // unless they want one, which is why its map falls back to a background drawn from these
  // heights.
  b.s("<m_HeightMap>").blob(heights).s("</m_HeightMap>").crlf();
  return b;
}

// One run of the editor: the document, the six windows and the desktop over one settings file.
struct Session {
  // The order of declaration matters: the session is built from doc, and settings must exist
  // before the desktop is given a reference to it.
  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<TForm1> form;
  std::unique_ptr<Windows> views;
  QSettings settings;
  std::unique_ptr<Desktop> desktop;

  Session(const QString& settingsFile, FakeDialogs& fake)
      : settings(settingsFile, QSettings::IniFormat) {
    // The form gets the test data folder and the fake's dialogs, so no real file dialog or message
    // box ever opens.
    form = std::make_unique<TForm1>(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    views = std::make_unique<Windows>(doc, session);
    desktop = std::make_unique<Desktop>(doc, *form, *views, settings, fake.dialogs());
    form->show();
  }
  // The resets run before any member is destroyed. The desktop, the windows and the form go first,
  // in that order, while settings, session and doc still exist. Left to the members' reverse
  // order, settings would be destroyed before the windows and the form.
  ~Session() {
    desktop.reset();
    views.reset();
    form.reset();
  }
  // A fresh tester over the form on each call; it holds no state of its own between calls.
  guitest::MainWindowTester ui() const { return guitest::MainWindowTester(*form); }
  QAction* action(const char* name) const { return desktop->menu().action(name); }
  TDisplayForm& map() const { return views->DisplayForm(); }
  TDrawSelection& palette() const { return views->DrawSelection(); }
  // The log is split on line breaks, so last() is the most recent line written to the memo.
  QStringList log() const { return ui().memo()->toPlainText().split('\n'); }
  // Empty when nothing is shown; the status bar tests compare against "" to see that a refusal or
  // warning has gone.
  QString status() const { return desktop->statusBar()->currentMessage(); }
};

class DesktopTest : public ::testing::Test {
 protected:
  // Every test gets its own temporary folder, so files and settings never leak between tests.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  // Every start() in one test uses this same file, which is how a second run reads what the first
  // one wrote. mkpath is not needed for the settings folder: QSettings creates it on writing.
  QString settingsFile() const { return dir.filePath("settings/Strukturen.ini"); }
  // Each call builds a whole new run over the same fake, so answers queued in the fake before a
  // start stay valid after it.
  std::unique_ptr<Session> start() { return std::make_unique<Session>(settingsFile(), fake); }
  QString file(const QString& name, const Bytes& bytes) {
    return maptest::writeFile(dir, name, bytes);
  }
  // The folder may be nested ("out/all"); mkpath creates the missing parents. The returned path
  // has no trailing slash, while the editor's saved paths carry one, as the settings test expects.
  QString folder(const QString& name) {
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
  }

  QTemporaryDir dir;
  FakeDialogs fake;
};

// Drops the files on a window at a point of it, as a file manager would.
bool drop(QWidget* target, const QStringList& files, const QPoint& at) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  data.setUrls(urls);
  // The enter event comes first, as in a real drag: a widget that does not accept it never gets
  // the drop.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
  QCoreApplication::processEvents();  // the load runs after the drop
  // The drop event's acceptance is the result, so a refused drop returns false even when the
  // window reports something in its status bar.
  return event.isAccepted();
}

// ---------------------------------------------------------------------------------------------
// Menus

TEST_F(DesktopTest, MenuItemsRunTheButtonsFunctions) {
  auto s = start();
  EXPECT_EQ(s->action("actionOpen")->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(s->action("actionQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  const QString island = file("hilly.isd", hillyIsland());
  const QString out = folder("out");

  // prepare queues the fake dialog answers before the action fires; check inspects what the action
  // did. The cases share one run and depend on their order: Open loads the island that Write and
  // the exports need, and Quit must come last since it hides the form.
  struct Case {
    const char* action;
    std::function<void()> prepare;
    std::function<void()> check;
  } cases[] = {
      {"actionOpen", [&] { fake.openAnswers << island; },
       [&] {
         EXPECT_EQ(fake.openCalls, 1);
         EXPECT_EQ(s->doc.fileName(), island);
         EXPECT_EQ(s->status(), "Loaded " + QDir::toNativeSeparators(island));
       }},
      {"actionWrite", [&] { fake.saveAnswers << out + "/Test.isd"; },
       [&] {
         // The save request records the dialog's suggestion after a "|", so the suggested name
         // must be Test.isd.
         EXPECT_TRUE(fake.saveRequests.last().endsWith("|Test.isd"));
         EXPECT_TRUE(QFileInfo::exists(out + "/Test.isd"));
         EXPECT_TRUE(s->status().startsWith("Test Insel schreiben: written to "))
             << s->status().toStdString();
       }},
      {"actionExportTable",
       [&] {
         s->form->notebook()->setCurrentIndex(5);  // "Lakes"
         // The answer has no extension; the check expects lakes.txt, so the export adds it.
         fake.saveAnswers << out + "/lakes";
       },
       [&] {
         EXPECT_EQ(fake.confirmations.last(),
                   "Tabelle abspeichern|Save this table into a csv textfile?");
         EXPECT_TRUE(QFileInfo::exists(out + "/lakes.txt"));
         EXPECT_TRUE(s->status().endsWith(QDir::toNativeSeparators(out + "/lakes.txt")));
       }},
      {"actionExportAll",
       [&] {
         folder("out/all");
         fake.folderAnswers << out + "/all";
       },
       [&] {
         // One file per table: the folder holds 23 files and the log reports 23 tables written.
         EXPECT_EQ(QDir(out + "/all").entryList(QDir::Files).size(), 23);
         EXPECT_TRUE(QFileInfo::exists(out + "/all/LakeGrid.csv"));
         // The export folder becomes the save path, kept with a trailing slash.
         EXPECT_EQ(s->ui().commands().SPath(), out + "/all/");
         EXPECT_EQ(s->log().last(), "23 tables written to " + out + "/all");
       }},
      {"actionNewIsland",
       [&] { fake.openAnswers << maptest::writePicture(dir, "pic.png", 64, Qt::green); },
       [&] {
         EXPECT_EQ(s->doc.templatePicture(), dir.filePath("pic.png"));
         EXPECT_EQ(s->ui().namePanelText(), "Neue Insel aus pic.png");
       }},
      {"actionQuit", [] {}, [&] { EXPECT_FALSE(s->form->isVisible()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.prepare();
    QAction* a = s->action(c.action);
    ASSERT_NE(a, nullptr);
    // A disabled action would make trigger() do nothing, so the case fails here instead of in its
    // check.
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    c.check();
  }
}

TEST_F(DesktopTest, ItemsAreDisabledWhileTheyCannotWork) {
  auto s = start();
  // These four start a load or write a file; none may be enabled while a load is running.
  const char* loadCommands[] = {"actionOpen", "actionNewIsland", "actionWrite", "actionExportAll"};
  // Before any island: nothing to write or export, no map to show.
  for (const char* name : {"actionWrite", "actionExportTable", "actionExportAll", "actionShowMap",
                           "actionShowTextures"})
    EXPECT_FALSE(s->action(name)->isEnabled()) << name;
  // The editor help works on every page (it asks for a structure when none is chosen).
  EXPECT_TRUE(s->action("actionEditorHelp")->isEnabled());
  // Page 1 would hold a table, but with no island loaded there is nothing to export.
  s->form->notebook()->setCurrentIndex(1);
  EXPECT_FALSE(s->action("actionExportTable")->isEnabled());

  // During a load every command that would start another or write is disabled.
  QStringList enabledDuringLoad;
  // progressMade fires during the load, so this slot sees the actions' state mid-load. It uses the
  // form as its context, so the connection ends with the form.
  QObject::connect(&s->doc, &IslandDocument::progressMade, s->form.get(), [&] {
    for (const char* name : loadCommands)
      if (s->action(name)->isEnabled()) enabledDuringLoad << name;
    if (s->desktop->menu().recentMenu()->isEnabled()) enabledDuringLoad << "recent";
  });
  // The load runs to its end inside this call; every progress signal has reached the slot above by
  // the time it returns.
  s->form->loadIslandFile(file("hilly.isd", hillyIsland()));
  EXPECT_TRUE(enabledDuringLoad.isEmpty()) << enabledDuringLoad.join(' ').toStdString();
  for (const char* name : loadCommands) EXPECT_TRUE(s->action(name)->isEnabled()) << name;
  EXPECT_TRUE(s->desktop->menu().recentMenu()->isEnabled());
  // A table's page exports it; the first page holds no table.
  for (const char* name : {"actionExportTable", "actionShowMap", "actionShowTextures"})
    EXPECT_TRUE(s->action(name)->isEnabled()) << name;
  // Page 0 holds no table, so export stays off even with an island loaded.
  s->form->notebook()->setCurrentIndex(0);
  EXPECT_FALSE(s->action("actionExportTable")->isEnabled());

  // The editor help needs a chosen structure; it shows that structure's help.
  s->form->chooseStructure(5);
  ASSERT_TRUE(s->action("actionEditorHelp")->isEnabled());
  s->action("actionEditorHelp")->trigger();
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].startsWith("Seen (Lakes)")) << fake.messages[0].toStdString();
}

TEST_F(DesktopTest, AboutNamesTheVersionAndTheViewMenuShowsEveryWindow) {
  auto s = start();
  s->action("actionAbout")->trigger();
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].contains(isd::programVersion()));
  // The map and texture actions are disabled before an island is loaded, so one is opened before
  // the view actions are triggered.
  s->form->loadIslandFile(file("hilly.isd", hillyIsland()));
  for (const char* name : {"actionShowMap", "actionShowPalette", "actionShowTextures",
                           "actionShowZoom", "actionShowData"}) {
    s->action(name)->trigger();
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{&s->map(), &s->palette(), &s->views->TextureForm(),
                                       &s->views->ZoomForm(), &s->views->ElementForm()})
    EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
}

TEST_F(DesktopTest, DocumentActionsGoAfterOpenRecentAndIntoTheEditMenu) {
  auto s = start();
  MainMenu& menu = s->desktop->menu();
  const EditActions& edits = s->form->editActions();
  QMenu* edit = menu.menuBar()->findChild<QMenu*>("EditMenu");
  ASSERT_NE(edit, nullptr);
  const QList<QAction*> file = menu.menuBar()->findChild<QMenu*>("FileMenu")->actions();
  // value() returns a null action past the end of the list, so a Save missing after the recent
  // files fails the comparison rather than crashing.
  const qsizetype recent = file.indexOf(menu.recentMenu()->menuAction());
  ASSERT_GE(recent, 0);
  EXPECT_EQ(file.value(recent + 1), edits.save());
  EXPECT_EQ(file.value(recent + 2), edits.saveAs());
  // The document's commands first; Find and Go to follow them.
  EXPECT_EQ(edit->actions().mid(0, edits.editActions().size()), edits.editActions());
  EXPECT_EQ(edit->actions().value(0), edits.undo());
  EXPECT_EQ(edit->actions().value(1), edits.redo());
  EXPECT_TRUE(edit->menuAction()->isVisible());
  EXPECT_EQ(edits.save()->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(edits.saveAs()->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_EQ(edits.undo()->shortcut(), QKeySequence("Ctrl+Z"));
  // Redo answers to two key combinations; both are checked, and their order matters in the list
  // comparison.
  EXPECT_EQ(edits.redo()->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  // Nothing to save or undo before an island is there.
  EXPECT_FALSE(edits.save()->isEnabled());
  EXPECT_FALSE(edits.saveAs()->isEnabled());
  EXPECT_FALSE(edits.undo()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(DesktopTest, SettingsWrittenByOneRunAreRestoredByTheNext) {
  const QString island = file("hilly.isd", hillyIsland());
  const QString out = folder("written");
  {
    // This run lives only inside the braces. Its close saves the settings, and its destruction
    // releases the settings file before the second run opens it.
    auto s = start();
    s->form->loadIslandFile(island);
    fake.saveAnswers << out + "/Test.isd";
    s->form->WriteButtonClick();
    s->form->setExportAsXml(true);
    s->form->notebook()->setCurrentIndex(3);
    s->form->move(40, 30);
    s->palette().move(500, 60);
    // Palette check boxes are numbered one past their layer, as the checks below read them with
    // layer + 1.
    s->palette().checkBox(7)->click();  // Fogbanks on
    s->palette().setLayerColour(isd::LakesLayer, QColor(0x11, 0x22, 0x33));
    // Unticking this box turns off riverBuild only; riverPoints stays on, as the checks below
    // expect.
    s->palette().findChild<QCheckBox*>("RiverType2Check")->click();  // off
    s->map().setPictureFolder(out);
    s->form->close();  // closing the main window saves the settings
  }
  auto s = start();
  EXPECT_EQ(s->form->pos(), QPoint(40, 30));
  EXPECT_EQ(s->palette().pos(), QPoint(500, 60));
  EXPECT_EQ(s->form->notebook()->currentIndex(), 3);
  EXPECT_TRUE(s->ui().commands().exportAsXml());
  // The load path is the folder of the island opened, kept with a trailing slash.
  EXPECT_EQ(s->ui().commands().LPath(), dir.path() + "/");
  EXPECT_EQ(s->ui().commands().SPath(), out + "/");
  EXPECT_EQ(s->map().pictureFolder(), out + "/");
  // Loading added the island to the recent files; the list and its menu come back with that one
  // entry.
  EXPECT_EQ(s->desktop->recentFiles(), QStringList{island});
  EXPECT_EQ(s->desktop->menu().recentMenu()->actions().size(), 1);

  MapLayers& layers = s->views->layers();
  for (int layer = 0; layer < isd::kLayerCount; ++layer) {
    EXPECT_EQ(layers.item(layer), layer == isd::FogbanksLayer) << layer;
    EXPECT_EQ(s->palette().checkBox(layer + 1)->isChecked(), layer == isd::FogbanksLayer) << layer;
  }
  EXPECT_EQ(s->palette().panelColour(isd::LakesLayer + 1), QColor(0x11, 0x22, 0x33));
  // The drawing colour is the panel's colour with 0x80 in its top byte; the panel itself shows the
  // plain colour.
  EXPECT_EQ(layers.colour(isd::LakesLayer), 0x80112233u);
  // A colour never chosen stays the layer's own (the drawing colour, not the panel's).
  EXPECT_EQ(layers.colour(isd::SandbanksLayer), MapLayers().colour(isd::SandbanksLayer));
  EXPECT_FALSE(layers.filters().riverBuild);
  EXPECT_TRUE(layers.filters().riverPoints);
  EXPECT_FALSE(s->palette().findChild<QCheckBox*>("RiverType2Check")->isChecked());
}

TEST_F(DesktopTest, TheStructureChoiceGivesBackTheUsersLayersAndRemembersOnlyThose) {
  const QString island = file("hilly.isd", hillyIsland());
  // The layers switched on, in layer order. Comparing these lists checks both which layers are on
  // and that no others are.
  auto layersOn = [](const MapLayers& layers) {
    QList<int> on;
    for (int layer = 0; layer < isd::kLayerCount; ++layer)
      if (layers.item(layer)) on << layer;
    return on;
  };
  const QList<int> users = {isd::LakesLayer, isd::StreetsLayer};
  {
    auto s = start();
    s->form->loadIslandFile(island);
    for (int layer : users) s->palette().checkBox(layer + 1)->click();
    ASSERT_EQ(layersOn(s->views->layers()), users);

    // Choosing a structure shows only that structure's layer, whatever the user had ticked.
    s->form->chooseStructure(isd::SurfLinesStructure);
    EXPECT_EQ(layersOn(s->views->layers()),
              QList<int>{isd::structureInfo(isd::SurfLinesStructure).layer});
    // The windows the choice hides are named.
    EXPECT_TRUE(s->status().contains("hidden while editing: \"Draw Elements\""))
        << s->status().toStdString();
    EXPECT_TRUE(s->status().contains("\"Dateneingabe\"")) << s->status().toStdString();

    // Back to no structure: the user's layers, ticked in the palette.
    s->form->chooseStructure(isd::NoStructure);
    // The palette boxes must show the restored layers too, not only the layer list.
    EXPECT_EQ(layersOn(s->views->layers()), users);
    for (int layer : users) EXPECT_TRUE(s->palette().checkBox(layer + 1)->isChecked()) << layer;

    // Another island opens during a choice: the user's layers again; and a run that ends
    // during a choice remembers the user's layers, not the structure's.
    s->form->chooseStructure(isd::LakesStructure);
    // Loading during a choice restores the user's layers. The close that follows while a structure
    // is chosen must save those layers, not the structure's one.
    s->form->loadIslandFile(island);
    EXPECT_EQ(layersOn(s->views->layers()), users);
    s->form->chooseStructure(isd::SurfLinesStructure);
    s->form->close();
  }
  auto s = start();
  EXPECT_EQ(layersOn(s->views->layers()), users);
}

TEST_F(DesktopTest, TheMapNeverGrowsPastTheScreen) {
  auto s = start();
  s->form->loadIslandFile(file("hilly.isd", hillyIsland()));
  const QRect screen = s->map().screen()->availableGeometry();
  auto* size = s->map().findChild<QSpinBox*>("SizeSpin");
  ASSERT_NE(size, nullptr);
  // Placed 300 pixels from the screen's bottom right corner, a 1200-pixel map could only fit by
  // shrinking and by moving the window back.
  s->map().move(screen.right() - 300, screen.bottom() - 300);
  size->setValue(1200);
  // The spin box value is held down so that the map and its tool bar fit the screen's height.
  EXPECT_LE(size->value() + TDisplayForm::kToolBarHeight, screen.height());
  EXPECT_TRUE(screen.contains(QRect(s->map().pos(), s->map().size()))) << size->value();
}

TEST_F(DesktopTest, TheStatusBarTellsRefusalsUntilAnEditIsTakenAndWarnsOfPositionsOffTheIsland) {
  auto s = start();
  s->form->loadIslandFile(file("small.isd", guitest::smallIsland()));
  const int table = isd::BuildBlockGrid;
  struct Case {
    const char* text;
    bool taken;
    // Checked with contains(), so a case may give only part of the status text.
    const char* status;  // what the status bar then says (part of it); "" for nothing
  } cases[] = {
      {"abc", false, "not a whole number"},
      {"12288", true, ""},  // taken: the refusal goes
      {"99999999999999999999", false,
       "is too large: the largest whole number here is "
       "9223372036854775807"},
      {"-99999999999999999999", false, "is too small"},
      // Taken, with a warning naming the island's bounds (64 by 64 tiles).
      {"-5000000", true, "Taken, but BuildBlocker row 1: position x -1220."},
      {"4096", true, ""},  // taken: the warning about the edit before goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // setCell returns whether the text was taken; a refused text leaves the cell as it was.
    EXPECT_EQ(s->doc.setCell(table, 1, 1, c.text), c.taken);
    // An empty C string marks the cases where the status bar must be empty.
    if (*c.status == 0)
      EXPECT_EQ(s->status(), "");
    else
      EXPECT_TRUE(s->status().contains(c.status)) << s->status().toStdString();
  }
  // The last case was taken without a warning, so nothing is left in the status bar.
  EXPECT_TRUE(s->status().isEmpty());
  // Repeating the off-island position shows the warning's end, which gives the island's bounds of
  // 0 to 64 both ways.
  ASSERT_TRUE(s->doc.setCell(table, 1, 1, "-5000000"));
  EXPECT_TRUE(s->status().endsWith("is outside the island (0 to 64, 0 to 64)"))
      << s->status().toStdString();
}

TEST_F(DesktopTest, AWindowWhoseSavedPlaceIsOnNoScreenIsMovedBack) {
  {
    auto s = start();
    // Far past any screen. saveSettings writes it without closing the form, so the next run reads
    // this place.
    s->palette().move(40000, 30000);
    s->desktop->saveSettings();
  }
  auto s = start();
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  // Only checks that the restored frame is reachable on one of the screens present, whatever their
  // layout.
  EXPECT_TRUE(onSomeScreen(s->palette().frameGeometry(), screens)) << s->palette().x();
}

TEST(WindowPlacement, AFirstStartPutsWindowsSideBySideWhereTheScreenHasRoom) {
  // Main window, map, palette, texture viewer, zoom window, data-entry window, with frames.
  const std::vector<QSize> frames = {{1196, 880}, {696, 736}, {300, 330},
                                     {441, 487},  {528, 600}, {336, 439}};
  struct Case {
    QRect screen;
    // On 1920 pixels the first three must be apart: main and map take 1196 + 696 = 1892 pixels
    // side by side. On 2560 all six must be apart; on the small screens only the main window is
    // checked, since the inner loop runs only while i is below apart.
    size_t apart;  // the first windows that must not overlap
  } cases[] = {{QRect(0, 0, 1920, 1080), 3},
               {QRect(0, 0, 2560, 1440), 6},
               {QRect(1920, 0, 1280, 1024), 1},
               {QRect(0, 0, 1024, 768), 1}};
  for (const Case& c : cases) {
    const std::vector<QPoint> corners = arrangeWindows(c.screen, frames);
    ASSERT_EQ(corners.size(), frames.size());
    std::vector<QRect> placed;
    for (size_t i = 0; i < frames.size(); ++i) placed.emplace_back(corners[i], frames[i]);
    for (size_t i = 0; i < placed.size(); ++i) {
      // On the screen: wholly where it fits, else with its top-left corner.
      const QRect r = placed[i];
      // A frame larger than the screen cannot be contained, so it must at least start at the
      // screen's top-left corner, keeping its title bar reachable.
      if (r.width() <= c.screen.width() && r.height() <= c.screen.height())
        EXPECT_TRUE(c.screen.contains(r)) << i << " on " << c.screen.width();
      else
        EXPECT_EQ(r.topLeft(), c.screen.topLeft()) << i;
      for (size_t j = 0; j < i && i < c.apart; ++j)
        EXPECT_FALSE(r.intersects(placed[j])) << i << " covers " << j << " on " << c.screen.width();
    }
  }
}

TEST(WindowPlacement, AFirstStartFitsLaptopAndDesktopScreensWithoutOverlap) {
  WindowPlanSizes sizes;
  // The frame adds 8 + 8 = 16 pixels to a width and 30 + 8 = 38 to a height; the checks below use
  // the 16.
  sizes.frame = QMargins(8, 30, 8, 8);
  sizes.main = QSize(1180, 830);
  sizes.mainSmallest = QSize(560, 420);
  sizes.palette = QSize(346, 248);
  sizes.zoom = QSize(512, 563);
  sizes.data = QSize(320, 401);
  struct Case {
    QRect screen;
    int mapSide;         // what the map draws there
    int textureAtLeast;  // the texture viewer's square at least
    bool mainUsual;      // the main window at its usual size
  } cases[] = {{QRect(0, 0, 1920, 1080), 640, 300, true},
               {QRect(0, 0, 1366, 768), 418, 200, false},
               {QRect(0, 0, 1366, 738), 388, 200, false},  // with a panel
               {QRect(1920, 0, 2560, 1440), 640, 425, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width());
    const WindowPlan plan = planWindows(c.screen, sizes);
    // The four windows shown at a first start must lie on the screen and not overlap one another.
    const QRect shown[] = {plan.main, plan.map, plan.palette, plan.textures};
    for (size_t i = 0; i < std::size(shown); ++i) {
      EXPECT_TRUE(c.screen.contains(shown[i])) << i;
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(shown[i].intersects(shown[j])) << i << "/" << j;
    }
    // The hidden windows, too, lie on the screen.
    EXPECT_TRUE(c.screen.contains(plan.zoom));
    EXPECT_TRUE(c.screen.contains(plan.data));
    // On 1366 by 768 the map draws 418 pixels; a panel taking 30 pixels off the height takes the
    // same 30 off the map's side, 388.
    EXPECT_EQ(plan.mapSide, c.mapSide);
    // The map window is its drawn side plus the 16 pixels of frame width.
    EXPECT_EQ(plan.map.width(), plan.mapSide + 16);
    EXPECT_GE(plan.textureSide, c.textureAtLeast);
    // On the smaller screens the main window shrinks, but never below its smallest width plus the
    // frame.
    EXPECT_EQ(plan.main.size() == sizes.main.grownBy(sizes.frame), c.mainUsual);
    EXPECT_GE(plan.main.width(), sizes.mainSmallest.width() + 16);
  }
}

TEST(WindowPlacement, ATitleBarOffEveryScreenIsOnNone) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  struct Case {
    QRect frame;
    bool reachable;
  } cases[] = {{QRect(100, 100, 400, 300), true},      {QRect(2500, 900, 400, 300), true},
               {QRect(40000, 30000, 400, 300), false}, {QRect(-390, 100, 400, 300), false},
               {QRect(100, -200, 400, 300), false},    {QRect(3190, 1030, 400, 300), false},
               {QRect(1800, 50, 400, 300), true}};
  for (const Case& c : cases)
    EXPECT_EQ(onSomeScreen(c.frame, screens), c.reachable) << c.frame.x() << "," << c.frame.y();
}

TEST_F(DesktopTest, EveryPageIsOneClickAwayAtTheSmallestSize) {
  auto s = start();
  // At the smallest size the tabs may not all fit, so each page is reached through its own button.
  s->form->resize(s->form->minimumSize());
  QCoreApplication::processEvents();
  QTabWidget* pages = s->form->notebook();
  for (int page = pages->count() - 1; page >= 0; --page) {
    SCOPED_TRACE(pages->tabText(page).toStdString());
    QAbstractButton* b = s->form->pageButtons()->button(page);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), pages->tabText(page));
    ASSERT_TRUE(b->isVisible());
    // The button's rectangle in form coordinates must lie wholly inside the form, so it can be
    // clicked.
    const QRect place(b->mapTo(s->form.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(s->form->rect().contains(place));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), page);
    // The clicked button shows as checked, marking the page now shown.
    EXPECT_TRUE(b->isChecked());
  }
  // The page shown by other means checks its button.
  pages->setCurrentIndex(3);
  // Pages changed without the buttons keep the buttons in step as well.
  EXPECT_TRUE(s->form->pageButtons()->button(3)->isChecked());
}

// Presses a key combination in a window as the user does: the window is the active one.
void pressIn(QWidget* window, QKeyCombination keys) {
  window->show();
  window->activateWindow();
  // Both calls make the window the active one, so the key goes where a user's key press would.
  QApplication::setActiveWindow(window);
  QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
  // Lets the work a shortcut starts, such as showing a window, finish before the test checks it.
  QCoreApplication::processEvents();
}

TEST_F(DesktopTest, ProgramShortcutsWorkFromEveryWindow) {
  auto s = start();
  const QString island = file("hilly.isd", hillyIsland());
  fake.openAnswers << island;
  s->action("actionOpen")->trigger();
  ASSERT_EQ(s->doc.fileName(), island);
  QWidget* windows[] = {s->form.get(),         &s->map(),
                        &s->palette(),         &s->views->TextureForm(),
                        &s->views->ZoomForm(), &s->views->ElementForm()};
  for (QWidget* w : windows) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    // An edit undone and redone by the keys.
    ASSERT_TRUE(s->doc.setClimate(1));
    pressIn(w, Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(s->doc.island().TheIsland.IClime, 0);
    pressIn(w, Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(s->doc.island().TheIsland.IClime, 1);
    ASSERT_TRUE(s->doc.setClimate(0));
    // The page "Editor", and the window switches.
    s->form->notebook()->setCurrentIndex(0);
    pressIn(w, Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    EXPECT_EQ(s->form->notebook()->tabText(s->form->notebook()->currentIndex()), "Editor");
    s->views->ElementForm().hide();
    // The data-entry window is hidden first, so only the shortcut can make it visible.
    pressIn(w, Qt::CTRL | Qt::Key_5);
    EXPECT_TRUE(s->views->ElementForm().isVisible());
    // Open asks for a file (cancelled here).
    const int asked = fake.openCalls;
    // No open answer is queued, so the dialog counts as called and cancelled, and the island stays
    // loaded.
    pressIn(w, Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(fake.openCalls, asked + 1);
  }
  // Quit from the map window asks about the unsaved climate change, then closes.
  fake.saveChoices << UnsavedChoice::Discard;
  pressIn(&s->map(), Qt::CTRL | Qt::Key_Q);
  EXPECT_EQ(fake.unsavedQuestions.size(), 1);
  EXPECT_FALSE(s->form->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Recent files

TEST_F(DesktopTest, RecentFilesKeepTheLastTenAndDropThoseThatAreGone) {
  auto s = start();
  // Twelve files, with ten kept: i0 and i1 fall out and i2 to i11 stay, i11 first.
  for (int n = 0; n < 12; ++n)
    s->desktop->addRecentFile(file(QString("i%1.isd").arg(n), hillyIsland()));
  // Re-adding i5 moves it to the front without a second entry, so i11 becomes second.
  s->desktop->addRecentFile(dir.filePath("i5.isd"));  // again: to the front, not twice
  // A reference to the desktop's own list, so it follows later changes: after the open below,
  // recent[0] is the file just opened.
  const QStringList& recent = s->desktop->recentFiles();
  ASSERT_EQ(recent.size(), Desktop::kRecentFiles);
  EXPECT_EQ(recent.first(), dir.filePath("i5.isd"));
  EXPECT_EQ(recent.count(dir.filePath("i5.isd")), 1);
  EXPECT_EQ(recent[1], dir.filePath("i11.isd"));
  EXPECT_FALSE(recent.contains(dir.filePath("i1.isd")));
  EXPECT_EQ(s->desktop->menu().recentMenu()->actions().size(), Desktop::kRecentFiles);

  // An entry chosen from the menu opens as "Insel laden" opens it.
  s->desktop->menu().recentMenu()->actions().at(3)->trigger();
  EXPECT_EQ(s->doc.fileName(), recent[0]) << "opened, and so first in the list now";
  EXPECT_EQ(s->ui().namePanelText(), QFileInfo(recent[0]).fileName());

  // One that is gone is removed, with a message.
  const QString gone = recent[2];
  QFile::remove(gone);
  s->desktop->openRecentFile(gone);
  EXPECT_FALSE(s->desktop->recentFiles().contains(gone));
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].contains("no longer exists")) << fake.messages[0].toStdString();
  // The failed open leaves the loaded island as it was, and that island is still first in the
  // list.
  EXPECT_EQ(s->doc.fileName(), s->desktop->recentFiles().first()) << "nothing else opened";
}

// ---------------------------------------------------------------------------------------------
// Dropped files

TEST_F(DesktopTest, DroppedFilesOpenOrAreRefusedWithAMessage) {
  auto s = start();
  const QString island = file("hilly.isd", hillyIsland());
  const QString other = file("other.isd", hillyIsland());
  const QString picture = maptest::writePicture(dir, "drawing.png", 64, Qt::green);
  const QString notes = file("notes.txt", Bytes("notes"));
  s->form->notebook()->setCurrentIndex(0);  // the page with the group "Neue Insel erstellen"
  QWidget* group = s->form->templateGroup();
  // The group's centre in the form's coordinates, where a dropped PNG starts a new island. The
  // point at x 5, half way down, lies outside the group.
  const QPoint onGroup = group->mapTo(s->form.get(), group->rect().center());
  const QPoint elsewhere(5, s->form->height() / 2);

  EXPECT_TRUE(drop(s->form.get(), {island}, elsewhere));
  EXPECT_EQ(s->doc.fileName(), island);
  // Opening an island by a drop shows the map window, which the next drop uses as its target.
  EXPECT_TRUE(s->map().isVisible());
  EXPECT_TRUE(drop(&s->map(), {other}, QPoint(100, 100)));
  EXPECT_EQ(s->doc.fileName(), other);
  // A PNG counts only when dropped on the template group; the first refused case shows that the
  // same picture dropped elsewhere on the form is not taken.
  EXPECT_TRUE(drop(s->form.get(), {picture}, onGroup));
  EXPECT_EQ(s->doc.templatePicture(), picture);

  struct Refused {
    QWidget* target;
    QStringList files;
    QPoint at;
    const char* status;
  } refused[] = {
      {s->form.get(), {picture}, elsewhere, "Not taken: a PNG picture starts a new island when"},
      {&s->map(), {picture}, QPoint(100, 100), "Not taken: drawing.png is not an island file"},
      {s->form.get(), {notes}, onGroup, "Not taken: notes.txt is not an island file (*.isd)"},
      {s->form.get(), {island, other}, elsewhere, "Not taken: drop one island file (*.isd)"},
      {s->form.get(), {dir.filePath("missing.isd")}, elsewhere, "Not taken: drop one island"},
  };
  for (const Refused& r : refused) {
    EXPECT_FALSE(drop(r.target, r.files, r.at)) << r.status;
    EXPECT_TRUE(s->status().startsWith(r.status)) << s->status().toStdString();
    // Each refused drop leaves the template picture from the accepted drop above, so nothing else
    // was loaded.
    EXPECT_EQ(s->doc.templatePicture(), picture) << "nothing else was opened";
  }
}

// ---------------------------------------------------------------------------------------------
// The map

TEST_F(DesktopTest, AnIslandWithoutAMinimapOpensItsMapOverItsHeights) {
  auto s = start();
  s->form->loadIslandFile(file("hilly.isd", hillyIsland()));
  TDisplayForm& map = s->map();
  EXPECT_TRUE(map.isVisible());
  EXPECT_TRUE(map.backgroundFromHeights());
  EXPECT_EQ(map.windowTitle(), "hilly.isd - background drawn from the heights");
  EXPECT_TRUE(
      s->log().contains("No readable minimap picture: the background is drawn from the heights"));
  const QImage& background = map.minimapPicture();
  // The background drawn from the heights is 384 pixels square for this 16-tile island.
  ASSERT_EQ(background.size(), QSize(384, 384));
  QSet<QRgb> colours;
  // One sample every 8 pixels along row 200 gives 48 pixels across both the sea and the rising
  // land.
  for (int x = 0; x < background.width(); x += 8) colours.insert(background.pixel(x, 200));
  EXPECT_GT(colours.size(), 3) << "sea and shaded land, not one flat colour";
  EXPECT_EQ(map.mapPicture(384).size(), QSize(384, 384));

  // With a picture beside the island nothing changes.
  const QString withPicture = file("pictured.isd", hillyIsland());
  // A picture named after the island with "_minimap.png", in the same folder, is taken as the
  // background.
  maptest::writePicture(dir, "pictured_minimap.png", 96, QColor(20, 120, 40));
  s->form->loadIslandFile(withPicture);
  EXPECT_FALSE(map.backgroundFromHeights());
  // iOrig matches the 96-pixel side written for the picture, not the 384 of the drawn background.
  EXPECT_EQ(map.iOrig(), 96);
  EXPECT_EQ(map.minimapPicture().pixel(5, 5), QColor(20, 120, 40).rgb());
  EXPECT_FALSE(
      s->log().contains("No readable minimap picture: the background is drawn from the heights"));
  EXPECT_EQ(map.windowTitle(), "pictured.isd - " + dir.filePath("pictured_minimap.png"));
}

TEST_F(DesktopTest, TheMapIsSavedAsAPictureAtTheChosenSize) {
  auto s = start();
  TDisplayForm& map = s->map();
  EXPECT_FALSE(map.saveMapPictureAction()->isEnabled()) << "nothing to save before an island";
  s->form->loadIslandFile(file("hilly.isd", hillyIsland()));
  s->palette().checkBox(20)->click();  // the height layer over the background
  const QString out = folder("pictures");
  map.setPictureFolder(out);
  QString suggested;
  int offered = 0;
  int side = 0;
  // The chooser stands in for the dialog. It records what it was offered and returns the side set
  // by the loop, read by reference at each call.
  map.setPictureChooser([&](const QString& path, int defaultSide) {
    suggested = path;
    offered = defaultSide;
    return std::optional(TDisplayForm::PictureChoice{out + "/map.png", side});
  });
  for (int chosen : {384, 200}) {
    side = chosen;
    // The File menu holds the map window's own item.
    ASSERT_TRUE(s->desktop->menu()
                    .menuBar()
                    ->findChild<QMenu*>("FileMenu")
                    ->actions()
                    .contains(map.saveMapPictureAction()));
    map.saveMapPictureAction()->trigger();
    // The offered side stays the background's own 384, whatever side was chosen before.
    EXPECT_EQ(offered, 384) << "the background's own size";
    EXPECT_EQ(suggested, out + "/hilly_map.png");
    QImage saved(out + "/map.png");
    ASSERT_EQ(saved.size(), QSize(chosen, chosen));
    // Both pictures are converted to ARGB32 first, so only the pixels are compared, not the
    // formats written and drawn.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32),
              map.mapPicture(chosen).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(s->status(), "Map picture written to " + QDir::toNativeSeparators(out + "/map.png"));
  }
  // With the height layer on, the saved map differs from the plain background.
  EXPECT_NE(map.mapPicture(384), map.minimapPicture().convertToFormat(map.mapPicture(384).format()))
      << "the picture shows the layers too";
}

}  // namespace
