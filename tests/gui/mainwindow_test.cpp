// The main window driven as a user would: loading, the tables, the status table and the log,
// writing, exporting, locating, the structure choice and the new-island template.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/editactions.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "document_access.h"
#include "editor_harness.h"
#include "fake_dialogs.h"
#include "island/load.h"
#include "map_test_support.h"
#include "render/layerdrawing.h"
#include "small_island.h"
#include "support/island_bytes.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/layeredimage.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

// Readable failure messages for Qt texts.
void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
// Kept outside the anonymous namespace: googletest finds a PrintTo overload by looking in the
// namespace of the printed type, and Qt's classes sit in the global one when Qt is built without a
// namespace of its own.
void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  // Every entry is quoted after a space, so the list "a", "b" prints as { "a" "b" }, and an empty
  // list as { }.
  for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
  *os << " }";
}

namespace {

using guitest::FakeDialogs;
using guitest::MainWindowTester;
using isdtest::Bytes;

using guitest::smallIsland;

// Turns a number written with a point into the text the tables show under the system locale: every
// '.' becomes the locale's decimal point, so "2.0000000000000000" reads "2,0000000000000000" under
// a comma locale and stays unchanged under the C locale.
QString fraction(const char* digits) {
  return QString(digits).replace('.', QLocale::system().decimalPoint());
}

// Fixture for the main window and the windows around it; form, doc, session, views, fake and dir
// come from guitest::EditorTest and are used here unqualified.
class MainWindowTest : public guitest::EditorTest {
 protected:
  // The base SetUp must run first, because it creates views, from which the pointers to the
  // secondary windows are taken.
  void SetUp() override {
    EditorTest::SetUp();
    display = &views->DisplayForm();
    palette = &views->DrawSelection();
    textures = &views->TextureForm();
    zoom = &views->ZoomForm();
    element = &views->ElementForm();
  }

  // Writes the bytes under the test's temporary folder and returns the full path, ready for
  // loadIslandFile.
  QString file(const QString& name, const Bytes& bytes) {
    return maptest::writeFile(dir, name, bytes);
  }

  // A 64 by 64 picture in one green, used both as a minimap beside an island and as the template
  // for a new island.
  QString picture(const QString& name) {
    return maptest::writePicture(dir, name, 64, QColor(20, 120, 40));
  }

  QStringList logLines() const { return ui().logLines(); }
  QString cell(int grid, int row, int col) const { return ui().cell(grid, row, col); }
  int rows(int grid) const { return ui().rows(grid); }

  // Rows are counted from 1 as the status table numbers them, so status(3, 0) reads model row 2;
  // columns are taken as they stand, from 0.
  QString status(int row, int col) const {
    StatusTableModel* m = ui().statusModel();
    return m->data(m->index(row - 1, col), Qt::DisplayRole).toString();
  }

  // The cell's BackgroundRole turned into a brush and then into its colour, so the red and green
  // assessment fills compare as QColor values.
  QColor statusFill(int row, int col) const {
    StatusTableModel* m = ui().statusModel();
    return m->data(m->index(row - 1, col), Qt::BackgroundRole).value<QBrush>().color();
  }

  // The windows belong to views; the fixture only holds pointers to them, which stay null until
  // SetUp runs.
  TDisplayForm* display = nullptr;
  TDrawSelection* palette = nullptr;
  TTextureForm* textures = nullptr;
  TZoomForm* zoom = nullptr;
  TElementForm* element = nullptr;
};

TEST_F(MainWindowTest, WindowAndNotebookLayout) {
  // The title as the window shows it: "Strukturen", with "*" only while the island is modified.
  ASSERT_NE(form->windowHandle(), nullptr);
  // The title is read through the native window handle, where the "*" for a modified island would
  // appear.
  EXPECT_EQ(form->windowHandle()->title(), "Strukturen");
  // Resizable, down to what a laptop screen leaves beside the map.
  EXPECT_LT(form->minimumWidth(), form->maximumWidth());
  EXPECT_LE(form->minimumWidth(), 700);
  // The notebook's tab captions in order; the comparison fails on a missing, an extra or a moved
  // page.
  const QStringList expected = {"Inseldaten",     "BuildBlocker", "DesertShapes",  "SurfLines",
                                "CoastBuilding",  "Lakes",        "Sandbanks",     "Fogbanks",
                                "TerrainSplines", "Natives",      "Rivers",        "AIPoints",
                                "Constructions",  "Streets",      "SimpleObjects", "HandleObjects",
                                "NatureObjects",  "GrassObjects", "HID",           "ObjectGroups",
                                "Textures",       "Editor",       "Zustand"};
  QStringList pages;
  for (int k = 0; k < form->notebook()->count(); ++k) pages << form->notebook()->tabText(k);
  EXPECT_EQ(pages, expected);
  // The document's read-only island and the writable view used by the tests are one object, so
  // changes made through maptest::writable show up in doc.island().
  EXPECT_EQ(&doc.island(), &maptest::writable(doc));
  EXPECT_FALSE(ui().structureChoiceEnabled());
  EXPECT_FALSE(ui().crosshairButtonVisible());
  EXPECT_FALSE(ui().warningVisible());
  EXPECT_EQ(ui().climatePanelText(), "Okzident");
  // Default island size 160, changed in steps of 16.
  EXPECT_EQ(ui().islandSizeSpin()->value(), 160);
  EXPECT_EQ(ui().islandSizeSpin()->singleStep(), 16);
  EXPECT_TRUE(ui().showTexCheck()->isChecked());
  // Before the first load the status table shows its titles and red assessment cells.
  EXPECT_EQ(status(3, 0), "<BuildBlockerShapes>");
  EXPECT_EQ(status(3, 1), "");
  EXPECT_EQ(statusFill(3, 3), QColor(255, 0, 0));
  EXPECT_EQ(ui().statusModel()->headerData(5, Qt::Horizontal, Qt::DisplayRole), "Bemerkungen");
}

TEST_F(MainWindowTest, EveryModelPassesTheModelTester) {
  // The testers are attached before anything happens, so they check every change the models signal
  // during the loads, the structure choices and the template below.
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  // Fatal mode aborts at the first inconsistency a tester finds, rather than only logging it.
  auto mode = QAbstractItemModelTester::FailureReportingMode::Fatal;
  for (int grid = isd::kFirstGrid; grid <= isd::kLastGrid; ++grid)
    testers.push_back(std::make_unique<QAbstractItemModelTester>(ui().gridModel(grid), mode));
  testers.push_back(std::make_unique<QAbstractItemModelTester>(ui().statusModel(), mode));
  form->loadIslandFile(file("small.isd", smallIsland()));
  // Structures 1, 13 and 18 are chosen in turn, so the editor table is refilled and emptied while
  // the testers watch.
  form->chooseStructure(1);
  form->chooseStructure(13);
  form->chooseStructure(18);
  form->loadIslandFile(file("small.isd", smallIsland()));
  form->chooseStructure(2);
  // A template from a picture starts a new island, which empties the build blocker table; the
  // final check confirms the template really took effect.
  fake.openAnswers << picture("pic.png");
  form->BitmapButtonClick();
  EXPECT_EQ(rows(isd::BuildBlockGrid), 0);
}

TEST_F(MainWindowTest, LoadFillsTablesStatusPanelsAndLog) {
  const QString path = file("small.isd", smallIsland());
  form->loadIslandFile(path);

  // The small island has three build blocker rows; the expected cells below follow from its
  // contents.
  ASSERT_EQ(rows(isd::BuildBlockGrid), 3);
  // Column 4's header is compared with the exact text the model returns.
  EXPECT_EQ(ui().gridModel(isd::BuildBlockGrid)->headerData(4, Qt::Horizontal, Qt::DisplayRole),
            "y (sclaed)");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, 0), "1");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, 1), "8192");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, 3), fraction("2.0000000000000000"));
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, 0), "");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 3, 0), "2");
  EXPECT_EQ(rows(isd::DesertGrid), 0);

  EXPECT_EQ(status(1, 5), "ok");
  EXPECT_EQ(status(3, 1), "100%");
  EXPECT_EQ(status(3, 3), "100%");
  EXPECT_EQ(status(3, 5), "ok");
  EXPECT_EQ(statusFill(3, 3), QColor(0, 255, 0));
  EXPECT_EQ(statusFill(3, 4), QColor(0, 255, 0));
  // Model row 2 is status row 3: its remark column reads "ok" but has no background at all, unlike
  // the assessment columns beside it.
  EXPECT_FALSE(
      ui().statusModel()->data(ui().statusModel()->index(2, 5), Qt::BackgroundRole).isValid());

  const QStringList log = logLines();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), "Panels cleared");
  EXPECT_TRUE(log.contains("Get GetBuildBlockerShapes"));
  EXPECT_TRUE(log.contains("Structures loaded"));
  // No minimap beside the island: the map's background is drawn from the heights.
  const qsizetype image = log.indexOf("Image file " + dir.filePath("small_minimap.png"));
  ASSERT_GE(image, 0);
  // Everything the log holds after the image line: the fallback, a background of 384 pixels and a
  // layer of 576 pixels, which is 64 tiles at 9 pixels a tile.
  EXPECT_EQ(log.mid(image + 1),
            QStringList({"No readable minimap picture: the background is drawn from the heights",
                         "Bitmap dim  384", "Layer size  576"}));

  EXPECT_EQ(ui().panelText("pfileSize"), QString::number(smallIsland().size()));
  EXPECT_EQ(ui().panelText("pWidth"), "64");
  EXPECT_EQ(ui().panelText("pClime"), "1");
  EXPECT_EQ(ui().panelText("pBitGrid"), "16");
  EXPECT_FALSE(ui().warningVisible());
  EXPECT_TRUE(ui().structureChoiceEnabled());
  // The load path becomes the island's folder with a trailing slash.
  EXPECT_EQ(ui().commands().LPath(), dir.path() + "/");
  EXPECT_FALSE(display->dontReact());
  EXPECT_TRUE(ui().loadButton()->isEnabled());
}

TEST_F(MainWindowTest, LoadButtonUsesTheDialogAndCancelDoesNothing) {
  // No open answer is queued, so the dialog is cancelled: nothing is loaded and nothing is logged.
  form->LoadButtonClick();  // cancelled
  EXPECT_TRUE(logLines().isEmpty());
  fake.openAnswers << file("small.isd", smallIsland());
  form->LoadButtonClick();
  EXPECT_EQ(rows(isd::BuildBlockGrid), 3);
  // Both clicks reach the dialog, the cancelled one included.
  EXPECT_EQ(fake.openCalls, 2);
}

TEST_F(MainWindowTest, AFailedLoadKeepsThePreviousIsland) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  const QString missing = dir.filePath("missing.isd");
  // Loading a file that does not exist must leave the island loaded before it untouched: same
  // rows, same panels, structure choice still enabled.
  form->loadIslandFile(missing);
  EXPECT_EQ(rows(isd::BuildBlockGrid), 3);
  const QStringList log = logLines();
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log.last(), "Loading " + missing + " failed");
  // The reason stands on the line before.
  EXPECT_EQ(log[log.size() - 2],
            "Cannot read " + missing + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
  EXPECT_EQ(ui().panelText("pWidth"), "64");
  EXPECT_TRUE(ui().structureChoiceEnabled());
  EXPECT_FALSE(display->dontReact());
}

TEST_F(MainWindowTest, CommandsAreDisabledWhileALoadRuns) {
  bool sawDisabled = false;
  int attempts = 0;
  // Runs inside the event processing of the first progress report.
  QTimer::singleShot(0, form.get(), [&] {
    sawDisabled = !ui().loadButton()->isEnabled() && !ui().writeButton()->isEnabled() &&
                  !ui().bitmapButton()->isEnabled() && doc.busy();
    ++attempts;
    form->LoadButtonClick();
    form->BitmapButtonClick();
    form->WriteButtonClick();
  });
  form->loadIslandFile(file("small.isd", smallIsland()));
  // One attempt proves the timer fired during the load and not after it, so the checks below mean
  // something.
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(sawDisabled);
  // None of the three clicks reached a dialog, and afterwards the buttons are enabled again.
  EXPECT_EQ(fake.openCalls, 0);
  EXPECT_TRUE(fake.saveRequests.isEmpty());
  EXPECT_TRUE(ui().loadButton()->isEnabled());
  EXPECT_TRUE(ui().writeButton()->isEnabled());
}

TEST_F(MainWindowTest, AnErrorDuringTheLoadIsAMessageAndTheWindowStaysUsable) {
  Bytes bad = smallIsland();
  // Appends a SnapPartner section whose key "12x" is not a number, so reading fails after the
  // build blockers have already been read.
  bad.s("<SnapPartner><i><k>12x</k>").crlf().s("<v>5</v></i>").crlf().s("</SnapPartner>").crlf();
  form->loadIslandFile(file("bad.isd", bad));
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].contains("12x")) << fake.messages[0].toStdString();
  EXPECT_FALSE(display->dontReact());
  EXPECT_TRUE(ui().loadButton()->isEnabled());
  EXPECT_FALSE(doc.busy());
  // The rows read before the failure stay, but "Structures loaded" is never logged; the next good
  // load must still succeed and re-enable the structure choice.
  EXPECT_EQ(rows(isd::BuildBlockGrid), 3);  // read before the error
  EXPECT_FALSE(logLines().contains("Structures loaded"));
  form->loadIslandFile(file("small.isd", smallIsland()));
  EXPECT_TRUE(logLines().contains("Structures loaded"));
  EXPECT_TRUE(ui().structureChoiceEnabled());
}

TEST_F(MainWindowTest, TheDemoIslandOpensWithItsPictures) {
  // The demo island and its minimap come from the project's samples folder.
  const QString samples = QString(ISD_TEST_DATA_DIR) + "/../samples/";
  ASSERT_TRUE(QFileInfo::exists(samples + "demo.isd"));
  form->loadIslandFile(samples + "demo.isd");
  EXPECT_TRUE(fake.messages.isEmpty());
  // Every table from the build blockers to the object groups must have rows after the demo loads,
  // the construct table excepted.
  for (int grid = isd::BuildBlockGrid; grid <= isd::OGroupGrid; ++grid) {
    if (grid != isd::ConstructGrid) {
      EXPECT_GT(rows(grid), 0) << grid;
    }
  }
  EXPECT_GT(rows(isd::HIDGrid), 0);
  EXPECT_TRUE(logLines().contains("Structures loaded"));
  EXPECT_TRUE(logLines().contains("Image file " + samples + "demo_minimap.png"));
}

TEST_F(MainWindowTest, OldFormatShowsTheWarningUntilTheNextLoad) {
  // The second argument of smallIsland asks for the island in the old format, which must show the
  // warning until a file in the new format is loaded.
  form->loadIslandFile(file("old.isd", smallIsland(1, true)));
  EXPECT_TRUE(ui().warningVisible());
  form->loadIslandFile(file("new.isd", smallIsland()));
  EXPECT_FALSE(ui().warningVisible());
}

TEST_F(MainWindowTest, WriteSavesTheIslandAndItLoadsAgain) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The save path before the write; the save dialog must open in that folder.
  const QString programFolder = ui().commands().SPath();
  const QString out = dir.filePath("out/written.isd");
  QDir(dir.path()).mkdir("out");
  fake.saveAnswers << out;
  form->WriteButtonClick();
  ASSERT_EQ(fake.saveRequests.size(), 1);
  // The fake records a save request as folder, filter and suggested name joined by '|'.
  EXPECT_EQ(fake.saveRequests[0], programFolder + "|Tidemark Inseln *.isd (*.isd)|Test.isd");
  const QFileInfo written(out);
  ASSERT_TRUE(written.exists());
  const QStringList log = logLines();
  EXPECT_TRUE(log.contains("Test - Insel wird als Test.isd generiert"));
  EXPECT_TRUE(log.contains("WriteBuildBlocker"));
  EXPECT_TRUE(log.contains("Test - Insel wurde im Speicher generiert"));
  // The last log line gives the path and the byte count of the written file.
  EXPECT_EQ(log.last(), "Schreibe " + out + "   " + QString::number(written.size()) + " bytes");
  // After a write the save path follows the folder the file went to.
  EXPECT_EQ(ui().commands().SPath(), dir.filePath("out") + "/");

  form->loadIslandFile(out);
  ASSERT_EQ(rows(isd::BuildBlockGrid), 3);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 3, 1), "40960");
}

TEST_F(MainWindowTest, WriteCancelledOrFailingLeavesNoFile) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // No save answer queued: the dialog is cancelled and nothing is written.
  form->WriteButtonClick();  // cancelled: nothing written, no final line
  EXPECT_FALSE(logLines().last().startsWith("Schreibe"));
  const QString bad = dir.filePath("no/such/folder/x.isd");
  fake.saveAnswers << bad;
  form->WriteButtonClick();
  ASSERT_EQ(fake.messages.size(), 1);
  // A path in folders that do not exist fails on opening; the message carries the system's reason,
  // and no file and no final log line are left.
  EXPECT_EQ(fake.messages[0],
            "Cannot write " + bad + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
  EXPECT_FALSE(QFileInfo::exists(bad));
  EXPECT_FALSE(logLines().last().startsWith("Schreibe"));
}

TEST_F(MainWindowTest, WriteWithoutAnIslandOrWithoutASize) {
  form->WriteButtonClick();  // nothing loaded: silent
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_TRUE(fake.messages.isEmpty());
  // A file without any section tags still loads, with one warning message; that message is cleared
  // so the write's message is counted alone.
  form->loadIslandFile(file("noheader.isd", Bytes("no island at all")));
  ASSERT_EQ(fake.messages.size(), 1);  // the load's warning: no section tags
  fake.messages.clear();
  ui().memo()->clear();
  // The header was never read, so the width is -1: the write stops with a message before
  // generating anything or asking for a path.
  form->WriteButtonClick();  // width -1: a message, nothing generated
  EXPECT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_TRUE(fake.saveRequests.isEmpty());
}

TEST_F(MainWindowTest, AConversionErrorInTheWriterIsAMessage) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // grids.setCell takes the column before the row: "12x" goes into row 2, column 1, bypassing the
  // undo stack.
  maptest::writable(doc).grids.setCell(isd::BuildBlockGrid, 1, 2, "12x");
  form->WriteButtonClick();
  // The writer reports the conversion error before any save dialog opens, and the write button
  // stays usable.
  ASSERT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(fake.messages[0].contains("12x")) << fake.messages[0].toStdString();
  EXPECT_TRUE(fake.saveRequests.isEmpty());
  EXPECT_FALSE(logLines().contains("Test - Insel wurde im Speicher generiert"));
  EXPECT_TRUE(ui().writeButton()->isEnabled());
}

TEST_F(MainWindowTest, ExportAsCsvAndXml) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The save path is set by hand, so the export dialog opens in the temporary folder.
  ui().commands().setSPath(dir.path() + "/");
  fake.saveAnswers << dir.filePath("rows.TXT");
  // A right click in the build blocker table asks first and then opens the save dialog for the
  // export.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::RightButton, 1, 0);
  ASSERT_EQ(fake.confirmations.size(), 1);
  EXPECT_EQ(fake.confirmations[0], "Tabelle abspeichern|Save this table into a csv textfile?");
  // The filter field is empty because no write has set the island filter yet.
  EXPECT_EQ(fake.saveRequests[0], dir.path() + "/||Test.txt");  // filter untouched
  // The answer "rows.TXT" becomes "rows.TXT.txt", while the answer "Test.txt" below is kept as it
  // is: the ".txt" suffix is matched case-sensitively.
  QFile csv(dir.filePath("rows.TXT.txt"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray text = csv.readAll();
  // The first line of the CSV export holds the column titles exactly as the table shows them,
  // ended by CR LF.
  EXPECT_TRUE(text.startsWith("Polygon nr,Pos x (Int64),Pos y (Int64),x (scaled),y (sclaed)\r\n"));
  EXPECT_TRUE(text.contains("\r\n1,8192,4096,"));

  form->setExportAsXml(true);
  fake.saveAnswers << dir.filePath("Test.txt");
  // A click below the data, row and column -1, still exports the whole table, this time as XML.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::RightButton, -1, -1);  // below the data
  QFile xml(dir.filePath("Test.txt"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(xml.readAll().contains("<cell1 column=\"0\" row=\"0\" text=\"Polygon nr\"/>"));

  // Answered "No": no save dialog follows, so the count stays at the two requests made so far.
  fake.confirmAnswer = false;
  form->GridMouseUp(isd::BuildBlockGrid, Qt::RightButton, 1, 0);
  EXPECT_EQ(fake.saveRequests.size(), 2);  // no dialog after "No"
}

TEST_F(MainWindowTest, ExportAfterAWriteKeepsTheIslandFilter) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The write uses the first answer; the empty second answer cancels the export dialog, but its
  // request is still recorded.
  fake.saveAnswers << dir.filePath("w.isd") << QString();
  form->WriteButtonClick();
  form->GridMouseUp(isd::DesertGrid, Qt::RightButton, 0, 0);
  ASSERT_EQ(fake.saveRequests.size(), 2);
  // The export dialog reuses the island filter the write left behind.
  EXPECT_TRUE(fake.saveRequests[1].endsWith("|Tidemark Inseln *.isd (*.isd)|Test.txt"));
}

TEST_F(MainWindowTest, RightClickOnTheTableViewOpensItsMenuWithTheExportFirst) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  form->notebook()->setCurrentIndex(1);
  QTableView* view = form->gridView(isd::BuildBlockGrid);
  // Lets the view lay itself out before the cell's rectangle is read.
  QTest::qWait(0);
  const QPoint at = view->visualRect(view->model()->index(1, 1)).center();
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
  QMenu* menu = form->tableMenu();
  ASSERT_TRUE(menu->isVisible());
  const QList<QAction*> items = menu->actions();
  // Five entries: the export, a separator, and the three element commands shared with the edit
  // actions.
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0]->text(), "Tabelle abspeichern...");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items.mid(2), form->editActions().elementActions());
  // The menu opens with the export under the mouse; the element commands act on the row clicked.
  EXPECT_TRUE(menu->actionGeometry(items[0]).contains(
      menu->mapFromGlobal(view->viewport()->mapToGlobal(at))));
  EXPECT_EQ(view->currentIndex().row(), 1);
  items[0]->trigger();
  menu->hide();
  EXPECT_EQ(fake.confirmations.size(), 1);
  EXPECT_TRUE(fake.confirmations[0].startsWith("Tabelle abspeichern|"));
  // A left click on the same cell locates its row, which shows the crosshair button.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(ui().crosshairButtonVisible());

  // The menu key opens it at the current cell.
  menu->hide();
  view->setCurrentIndex(view->model()->index(0, 2));
  // A keyboard context-menu event carries no useful position; the menu opens at the current cell,
  // whose row stays 0.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QApplication::sendEvent(view, &key);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(view->currentIndex().row(), 0);
  menu->hide();

  // The HID list offers only the export.
  QTableView* hids = form->gridView(isd::HIDGrid);
  // In the HID table the menu holds only the export.
  QTest::mouseClick(hids->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(menu->actions(), QList<QAction*>{items[0]});
  menu->hide();
}

TEST_F(MainWindowTest, LocateShowsTheCrosshairButtonAndBadCellsAMessage) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // Row 0 is the header: a click there locates nothing.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::LeftButton, 0, 1);  // header
  EXPECT_FALSE(ui().crosshairButtonVisible());
  // A click on a data cell locates its row and shows the crosshair button.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::LeftButton, 2, 3);
  EXPECT_TRUE(ui().crosshairButtonVisible());
  form->XHairButtonClick();
  EXPECT_FALSE(ui().crosshairButtonVisible());
  // Column 1, row 1 set to "1.5", which is not an integer position: locating that row gives one
  // message and no crosshair.
  maptest::writable(doc).grids.setCell(isd::BuildBlockGrid, 1, 1, "1.5");
  form->GridMouseUp(isd::BuildBlockGrid, Qt::LeftButton, 1, 0);
  EXPECT_EQ(fake.messages.size(), 1);
  EXPECT_FALSE(ui().crosshairButtonVisible());
}

TEST_F(MainWindowTest, StructureChoiceFillsTheEditorList) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  form->chooseStructure(1);
  // Choosing structure 1 loads its elements into the editor table; the texture viewer is switched
  // off and the editor list shown.
  EXPECT_EQ(doc.editStructure(), 1);
  EXPECT_EQ(rows(isd::TempGrid), 3);
  EXPECT_EQ(cell(isd::TempGrid, 3, 1), "40960");
  EXPECT_FALSE(logLines().isEmpty());
  EXPECT_FALSE(logLines().contains("<vars>"));
  EXPECT_FALSE(ui().showTexCheck()->isChecked());
  EXPECT_TRUE(ui().editorListVisible());

  // In the editor table a right click in column 0 does nothing, while one in column 1 locates the
  // row.
  form->GridMouseUp(isd::TempGrid, Qt::RightButton, 1, 0);  // column 0: nothing
  EXPECT_FALSE(ui().crosshairButtonVisible());
  form->GridMouseUp(isd::TempGrid, Qt::RightButton, 1, 1);
  EXPECT_TRUE(ui().crosshairButtonVisible());

  // Structure 18 empties the log and the editor table and shows the isometric label in place of
  // the list.
  form->chooseStructure(18);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_FALSE(ui().editorListVisible());
  EXPECT_TRUE(ui().isometricLabelVisible());
  EXPECT_EQ(rows(isd::TempGrid), 0);

  form->chooseStructure(1);
  ui().memo()->appendPlainText("kept");
  // Choosing the item already chosen does nothing, so the line added by hand is still the last one
  // in the log.
  form->chooseStructure(1);  // the same item again: nothing
  EXPECT_EQ(logLines().last(), "kept");
  // Choice 0 is "none": the editor table is left with a single column and no rows.
  form->chooseStructure(0);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_EQ(rows(isd::TempGrid), 0);
  EXPECT_EQ(ui().gridModel(isd::TempGrid)->columnCount(), 1);
  EXPECT_EQ(doc.editStructure(), 0);
}

TEST_F(MainWindowTest, ALoadSetsTheChoiceBackToNone) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  form->chooseStructure(1);
  form->loadIslandFile(file("small.isd", smallIsland()));
  // A new load resets both the radio choice and the document's edit structure to none, and starts
  // the log afresh.
  EXPECT_EQ(ui().checkedStructure(), 0);
  EXPECT_EQ(doc.editStructure(), 0);
  EXPECT_EQ(rows(isd::TempGrid), 0);
  EXPECT_EQ(logLines().first(), "Panels cleared");
}

TEST_F(MainWindowTest, TemplateStartsANewIslandThatWritesAndLoads) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // Size and difficulty are read from the spin boxes when the template starts.
  ui().islandSizeSpin()->setValue(16);
  ui().difficultySpin()->setValue(1);
  // The first click is cancelled and leaves the loaded island as it was.
  form->BitmapButtonClick();  // cancelled
  EXPECT_EQ(rows(isd::BuildBlockGrid), 3);
  fake.openAnswers << picture("pic.png");
  form->BitmapButtonClick();
  EXPECT_EQ(ui().panelText("BitmapPanel"), "pic.png");
  EXPECT_EQ(rows(isd::BuildBlockGrid), 0);
  EXPECT_EQ(ui().panelText("pWidth"), "16");
  EXPECT_EQ(ui().panelText("pClime"), "0");
  EXPECT_EQ(ui().panelText("pDifficulty"), "1");
  EXPECT_EQ(ui().panelText("ppbxSize"), "32");
  EXPECT_EQ(ui().panelText("pExpMessage"), "1");
  // Status rows 1 to 26 of the template: only rows 1, 14, 15 and 18 are complete; every other row
  // shows 0% and no remark.
  for (int row = 1; row <= 26; ++row) {
    const bool done = row == 1 || row == 14 || row == 15 || row == 18;
    EXPECT_EQ(status(row, 5), done ? "ok" : "") << row;
    EXPECT_EQ(status(row, 3), done ? "100%" : "0%") << row;
  }
  EXPECT_TRUE(ui().structureChoiceEnabled());
  EXPECT_FALSE(ui().showTexCheck()->isChecked());
  EXPECT_FALSE(logLines().contains("Panels cleared"));  // the log was emptied

  // Button1Click empties the log, so only the height statistic's lines remain.
  form->Button1Click();
  form->HeightHistoButtonClick();
  // A 16 by 16 island has 256 heights, all 0: one histogram bucket at 0 with 256 entries, and none
  // below zero.
  EXPECT_EQ(logLines(), (QStringList{"i: 0   num: 256", "h<0 : 0  h>=0: 256"}));

  const QString out = dir.filePath("new.isd");
  fake.saveAnswers << out;
  form->WriteButtonClick();
  // The template island writes to a file that loads again with the chosen width and difficulty and
  // no old-format warning.
  ASSERT_TRUE(QFileInfo::exists(out));
  form->loadIslandFile(out);
  EXPECT_FALSE(ui().warningVisible());
  EXPECT_EQ(ui().panelText("pWidth"), "16");
  EXPECT_EQ(ui().panelText("pDifficulty"), "1");
  EXPECT_EQ(rows(isd::BuildBlockGrid), 0);
}

TEST_F(MainWindowTest, ClimateToggleWithoutAnIslandOnlyTurnsItsPanel) {
  EXPECT_EQ(ui().climatePanelText(), "Okzident");
  // With nothing loaded the climate click only flips its panel's text: no undo entry and no
  // modification.
  form->KlimaPanelClick();
  EXPECT_EQ(ui().climatePanelText(), "Orient");
  EXPECT_EQ(doc.undoStack().count(), 0);
  EXPECT_FALSE(doc.isModified());
  form->KlimaPanelClick();
  EXPECT_EQ(ui().climatePanelText(), "Okzident");
}

TEST_F(MainWindowTest, HeightStatisticBeforeAnythingLoaded) {
  form->HeightHistoButtonClick();
  // Nothing loaded: both counts are zero and no histogram line is written.
  EXPECT_EQ(logLines(), QStringList{"h<0 : 0  h>=0: 0"});
}

TEST_F(MainWindowTest, TexturePanelsFollowTheCoreAndAreClearedWithTheRest) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  maptest::writable(doc).SetTextureUsed(42);
  maptest::writable(doc).SetTextureUsed(7);
  // Using 42 a second time takes no new panel: panels fill in order of first use, so the third
  // stays empty.
  maptest::writable(doc).SetTextureUsed(42);
  EXPECT_EQ(ui().panelText("TexPanel0"), "42");
  EXPECT_EQ(ui().panelText("TexPanel1"), "7");
  EXPECT_EQ(ui().panelText("TexPanel2"), "");
  maptest::writable(doc).TheIsland.FstTexture.Version = 3;
  maptest::writable(doc).ShowTextureHeader();
  EXPECT_EQ(ui().panelText("TexVPanel"), "3");
  EXPECT_EQ(ui().panelText("TexCPanel"), "0");
  // A click on an empty panel does nothing.
  form->TexPanelClick(5);  // empty: nothing
  form->TexPanelClick(0);
  // ClearPanels empties the texture panels, the header panels and the island panels, and disables
  // the structure choice.
  form->ClearPanels();
  EXPECT_EQ(ui().panelText("TexPanel0"), "");
  EXPECT_EQ(ui().panelText("TexVPanel"), "");
  EXPECT_EQ(ui().panelText("pWidth"), "");
  EXPECT_FALSE(ui().structureChoiceEnabled());
  // The next island counts its textures afresh.
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The texture count starts again at 0 on the next load, so no panel is shown.
  EXPECT_EQ(doc.island().textures.TexNr, 0);
  EXPECT_EQ(ui().panelText("TexPanel0"), "");
}

TEST_F(MainWindowTest, ShowTextureAlphasShowsAndHidesTheViewer) {
  ui().showTexCheck()->setChecked(false);
  EXPECT_FALSE(textures->isVisible());
  EXPECT_FALSE(ui().showTextureAlphas());
  // The check box alone shows and hides the viewer.
  ui().showTexCheck()->setChecked(true);
  EXPECT_TRUE(textures->isVisible());
  EXPECT_TRUE(ui().showTextureAlphas());
  // Hidden again so the window does not stay open after the test.
  textures->hide();
}

TEST_F(MainWindowTest, NamePanelAndClear) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The name panel writes the island's file name, without its folder, into the log.
  form->NamePanelClick();
  EXPECT_EQ(logLines().last(), "small.isd");
  form->Button1Click();
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MainWindowTest, Latin1CellsAreShownAsLatin1) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // Column 0, rows 2 and 3: the first holds "Mühle" as Latin-1 bytes, the second as UTF-8 bytes.
  maptest::writable(doc).grids.setCell(isd::BuildBlockGrid, 0, 2, "M\xFChle");
  maptest::writable(doc).grids.setCell(isd::BuildBlockGrid, 0, 3, "M\xC3\xBChle");
  // Both spellings show the same text, so either encoding ends up as "Mühle".
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, 0), QString::fromUtf8("Mühle"));
  EXPECT_EQ(cell(isd::BuildBlockGrid, 3, 0), QString::fromUtf8("Mühle"));
}

// The windows follow the document: a structure choice on the main window reaches the palette,
// the map, the texture viewer, the zoom window and the data-entry window.
TEST_F(MainWindowTest, TheStructureChoiceReachesEveryWindow) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // The windows are shown first, so that hiding them on the choice can be observed.
  for (QWidget* w : std::initializer_list<QWidget*>{palette, textures, zoom, element}) w->show();
  form->chooseStructure(1);
  EXPECT_FALSE(palette->isVisible());
  for (int n = 1; n <= 20; ++n) {
    // Of the palette's 20 check boxes only the first, and of the layers only item 0, follow
    // structure 1.
    EXPECT_EQ(palette->checkBox(n)->isChecked(), n == 1) << n;
    EXPECT_EQ(views->layers().item(n - 1), n == 1) << n;
  }
  EXPECT_TRUE(display->inEditMode());
  EXPECT_FALSE(display->dontReact());
  // The map drew the editor list: a 64-tile island without a minimap, over the background drawn
  // from its heights (384 pixels), shown at 576 pixels, 9 pixels a tile; the first point (2, 1)
  // lies at (18, 567).
  const QImage& info = display->image()->layer(TDisplayForm::kInfoLayer);
  // The point's y is counted southward: (64 - 1 - 1) tiles would give 558, but the first point
  // maps to 567 = 63 × 9, and its x to 2 × 9 = 18; the info layer must hold layer 0's colour
  // there.
  EXPECT_EQ(info.pixel(18, 567), views->layers().colour(0));
  EXPECT_FALSE(ui().showTexCheck()->isChecked());
  EXPECT_FALSE(textures->isVisible());
  EXPECT_FALSE(element->isVisible());
  EXPECT_TRUE(zoom->isVisible());

  // Choice 0 brings back the palette and leaves edit mode; the zoom and data-entry windows close.
  form->chooseStructure(0);
  EXPECT_TRUE(palette->isVisible());
  EXPECT_FALSE(display->inEditMode());
  EXPECT_FALSE(zoom->isVisible());
  EXPECT_FALSE(element->isVisible());
}

TEST_F(MainWindowTest, TheCrosshairFollowsTheDocument) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  // Locating row 1 turns the map's crosshair on.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::LeftButton, 1, 0);
  EXPECT_TRUE(display->xHairOn());
  EXPECT_TRUE(ui().crosshairButtonVisible());
  form->XHairButtonClick();
  EXPECT_FALSE(display->xHairOn());
  EXPECT_FALSE(ui().crosshairButtonVisible());
  // A new display size hides the crosshair, and the main window's button with it.
  form->GridMouseUp(isd::BuildBlockGrid, Qt::LeftButton, 1, 0);
  // Setting the display size through its spin box hides the crosshair.
  display->findChild<QSpinBox*>("SizeSpin")->setValue(640);
  EXPECT_FALSE(display->xHairOn());
  EXPECT_FALSE(ui().crosshairButtonVisible());
}

TEST_F(MainWindowTest, TheMapTheZoomAndTheTextureViewerTalkThroughTheDocument) {
  // The picture is written before the load, so the load finds it as the island's minimap.
  picture("small_minimap.png");  // 64 pixels: 6 picture pixels a tile, 9 screen pixels a tile
  form->loadIslandFile(file("small.isd", smallIsland()));
  // 64 tiles at 9 screen pixels each give 576.
  ASSERT_EQ(display->displaySize(), 576);
  EXPECT_EQ(display->minimapPicture().width(), 64);
  EXPECT_EQ(textures->texAnz(), 4);

  // The map's mouse points the texture viewer at a field: tile (10, 53) is field 4 * 3 + 0.
  display->ImageMouseMove(90, 90);
  EXPECT_EQ(textures->fieldPanelText(), "12");
  // The texture viewer's mouse shows its position in the map's panels.
  textures->ImageMouseMove(0, 0);
  // The texture viewer's corner (0, 0) shows as x 0 and y 64 on the map, y again counted
  // southward.
  EXPECT_EQ(display->findChild<QLabel*>("xPanel")->text(), fraction(".00"));
  EXPECT_EQ(display->findChild<QLabel*>("yPanel")->text(), fraction("64.00"));
  // A texture panel shows that texture in the viewer.
  maptest::writable(doc).SetTextureUsed(42);
  form->TexPanelClick(0);
  EXPECT_EQ(textures->windowTitle(), "Alphamap for texture 42");

  // A square dragged on the map opens the zoom window on it; it stores its picture in the
  // working folder.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  form->chooseStructure(1);
  // A right-button drag of 180 pixels is 20 tiles: x runs from 10 to 30 and, counted southward, y
  // from 54 down to 34.
  display->ImageMouseDown(Qt::RightButton, 90, 90);
  display->ImageMouseMove(270, 90);
  display->ImageMouseUp(Qt::RightButton, 270, 90);
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_EQ(zoom->coordRect(), (isd::TileRect{10, 54, 30, 34}));
  // A click in the zoom window shows the element's values in the data-entry window: the
  // polygon point (10, 5) of the island lies outside the square, so the click finds none.
  zoom->ImageMouseUp(100, 100);
  EXPECT_TRUE(element->isVisible());
  EXPECT_EQ(element->gridLine(), -1);
  QDir::setCurrent(previous);
}

TEST_F(MainWindowTest, ANewIslandPutsTheMapIntoEditModeAndHidesTheTextureViewer) {
  textures->show();
  fake.openAnswers << picture("pic.png");
  // A template start puts the map into edit mode with the picture's path in its title, hides the
  // texture viewer and leaves the document without a file name.
  form->BitmapButtonClick();
  EXPECT_TRUE(display->inEditMode());
  EXPECT_TRUE(display->isVisible());
  EXPECT_EQ(display->windowTitle(), "Neue Insel - " + dir.filePath("pic.png"));
  EXPECT_EQ(ui().namePanelText(), "Neue Insel aus pic.png");
  EXPECT_FALSE(textures->isVisible());
  EXPECT_EQ(doc.templatePicture(), dir.filePath("pic.png"));
  EXPECT_TRUE(doc.fileName().isEmpty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWithEveryWindowOpen) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  form->chooseStructure(1);
  for (QWidget* w : std::initializer_list<QWidget*>{display, palette, textures, zoom, element})
    w->show();
  // The close is queued so that it runs inside the event loop started just below.
  QTimer::singleShot(0, form.get(), [this] { form->close(); });
  // Only a program that does not end reaches this guard; it ends the loop so the test fails
  // instead of hanging.
  bool guardFired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guardFired = true;
    QCoreApplication::exit(1);
  });
  // The guard ends the loop with code 1 after 60 seconds, so a close that fails to end the program
  // fails the test instead of hanging it.
  guard.start(60000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(guardFired);
  EXPECT_FALSE(form->isVisible());
  // The map window still refuses to be closed on its own.
  EXPECT_FALSE(display->close());
}

TEST(MainWindowStartup, MissingEditorHelpEndsWithTheMessage) {
  QTemporaryDir empty;
  FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  // The last argument lists the folders searched for support files; the only one given is empty,
  // so EditorHelp.txt cannot be found and startup fails with a single message.
  TForm1 form(doc, session, empty.path(), fake.dialogs(), QStringList{empty.path()});
  EXPECT_TRUE(form.startupFailed());
  EXPECT_EQ(fake.messages,
            QStringList{"Die Datei EditorHelp.txt fehlt - so kann es nicht weitergehen"});
}

TEST(MainWindowStartup, SupportFilesFromTheProgramFolder) {
  QTemporaryDir empty;
  FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  // The empty folder is searched first and the data folder second; the files are found in the
  // second, the GUID list is read, and both the load and the save paths become that folder.
  TForm1 form(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs(),
              QStringList{empty.path(), QString(ISD_TEST_DATA_DIR)});
  EXPECT_FALSE(form.startupFailed());
  EXPECT_TRUE(fake.messages.isEmpty());
  EXPECT_TRUE(maptest::writable(doc).refs.HasGuidList);
  EXPECT_EQ(MainWindowTester(form).commands().LPath(), QString(ISD_TEST_DATA_DIR) + "/");
  EXPECT_EQ(MainWindowTester(form).commands().SPath(), MainWindowTester(form).commands().LPath());
}

}  // namespace

namespace {

// The load's warning for files that are not whole islands: the load itself runs as always.
TEST_F(MainWindowTest, FilesThatAreNotWholeIslandsLoadWithAWarning) {
  // The whole small island as bytes; the "cut" case drops its last 12 bytes so the file ends
  // inside the build blocker section.
  const std::string whole = smallIsland().str();
  struct Case {
    const char* name;
    Bytes bytes;
    const char* warning;  // the start of the log line; empty for no warning
  } cases[] = {
      {"text.isd", Bytes("Just some notes,\r\nrenamed to .isd\r\n"),
       "Warning: the file holds none of the island's section tags"},
      {"empty.isd", Bytes(), "Warning: the file holds none of the island's section tags"},
      {"cut.isd", Bytes(whole.substr(0, whole.size() - 12)),
       "Warning: the file ends inside <BuildBlockerShapes>"},
      {"whole.isd", smallIsland(), ""},
  };
  for (const Case& c : cases) {
    fake.messages.clear();
    form->loadIslandFile(file(c.name, c.bytes));
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains("Structures loaded")) << c.name;
    const QStringList warnings = log.filter("Warning: the file");
    // An empty warning means the file must load without any warning and without any message.
    if (*c.warning == 0) {
      EXPECT_TRUE(warnings.isEmpty()) << c.name;
      EXPECT_TRUE(fake.messages.isEmpty()) << c.name;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1) << c.name;
    EXPECT_TRUE(warnings[0].startsWith(c.warning)) << warnings[0].toStdString();
    // Every warning line ends with the same note about what writing the file would give.
    EXPECT_TRUE(warnings[0].endsWith("writing it will not give back the original file"));
    ASSERT_EQ(fake.messages.size(), 1) << c.name;
    // The message box shows the log's warning line at its start.
    EXPECT_TRUE(fake.messages[0].startsWith(warnings[0])) << fake.messages[0].toStdString();
    // The warning does not stop the load: the document takes the file's name.
    EXPECT_EQ(doc.fileName(), dir.filePath(c.name)) << "the file is loaded all the same";
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The map shows what is done

TEST_F(MainWindowTest, TheCrosshairFollowsTheLocatedRowThroughEditsUndoAndRedo) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  const int table = isd::BuildBlockGrid;
  // Read afresh each time, because the session replaces or clears the crosshair as the document
  // changes.
  auto at = [&] { return session.crosshair(); };
  // Row 3 is polygon 2 at (40960, 20480).
  session.locateRow(table, 3);  // polygon 2 at (40960, 20480)
  ASSERT_TRUE(at());
  EXPECT_EQ(at()->x, 40960);
  const QPoint drawn = display->xHair();

  // Its element moved: the crosshair with it; undone and redone: back and forth.
  ASSERT_TRUE(doc.setCell(table, 3, 1, "81920"));
  ASSERT_TRUE(at());
  EXPECT_EQ(at()->x, 81920);
  EXPECT_NE(display->xHair(), drawn);
  doc.undoStack().undo();
  EXPECT_EQ(at()->x, 40960);
  EXPECT_EQ(display->xHair(), drawn);
  doc.undoStack().redo();
  EXPECT_EQ(at()->x, 81920);

  // The row deleted: the crosshair goes; so it does when another island opens.
  ASSERT_TRUE(doc.deleteElement(table, 3));
  EXPECT_FALSE(at());
  EXPECT_FALSE(display->xHairOn());
  EXPECT_FALSE(ui().crosshairButtonVisible());
  session.locateRow(table, 1);
  ASSERT_TRUE(display->xHairOn());
  // The edits left the island modified, so the new load asks what to do with the changes; the
  // queued answer discards them.
  fake.saveChoices << UnsavedChoice::Discard;
  form->loadIslandFile(file("small2.isd", smallIsland()));
  ASSERT_EQ(doc.fileName(), dir.filePath("small2.isd"));
  EXPECT_FALSE(at());
  EXPECT_FALSE(display->xHairOn());
}

TEST_F(MainWindowTest, TheZoomAreaIsFramedOnTheMapWhileTheZoomWindowShowsIt) {
  form->loadIslandFile(file("small.isd", smallIsland()));
  EXPECT_TRUE(display->zoomAreaPixels().isEmpty());
  // A square of 16 tiles from tile 8, y counted southward, at scale 1.
  session.zoomInto(QRectF(8, 8, 16, 16), 1.0f);  // tiles 8..24, y south
  ASSERT_TRUE(zoom->isVisible());
  ASSERT_TRUE(session.zoomArea());
  const QRect frame = display->zoomAreaPixels();
  ASSERT_FALSE(frame.isEmpty());
  const QImage& info = display->image()->layer(TDisplayForm::kInfoLayer);
  // The frame is drawn on the info layer: the middle of its top edge and the middle of its left
  // edge carry the zoom area colour.
  EXPECT_EQ(info.pixel(frame.center().x(), frame.top()), mapdraw::ZoomAreaColor);
  EXPECT_EQ(info.pixel(frame.left(), frame.center().y()), mapdraw::ZoomAreaColor);
  // A step of the zoom window moves the frame; closing the window takes it away.
  zoom->ToRightButtonClick();
  EXPECT_GT(display->zoomAreaPixels().left(), frame.left());
  zoom->hide();
  EXPECT_FALSE(session.zoomArea());
  EXPECT_TRUE(display->zoomAreaPixels().isEmpty());
}

TEST_F(MainWindowTest, TheSizeFieldFollowsSavesAndNewIslands) {
  const QString island = file("small.isd", smallIsland());
  form->loadIslandFile(island);
  EXPECT_EQ(ui().panelText("pfileSize"), QString::number(QFileInfo(island).size()));
  // A longer number makes the saved file larger than the original, so a panel that kept the old
  // size would be caught.
  ASSERT_TRUE(doc.setCell(isd::BuildBlockGrid, 3, 1, "409600"));
  const QString other = dir.filePath("other.isd");
  fake.saveAnswers << other;
  ASSERT_TRUE(form->commands().saveAs());
  ASSERT_NE(QFileInfo(other).size(), QFileInfo(island).size());
  EXPECT_EQ(ui().panelText("pfileSize"), QString::number(QFileInfo(other).size()));
  // A new island from a template has no file, so the size panel is emptied.
  form->startTemplateFrom(picture("new.png"));
  EXPECT_EQ(ui().panelText("pfileSize"), "");
}
