// The island check and the island diff in the editor: the Problems window lists the findings,
// follows every edit, undo and redo, and locates a finding on a double click; the status bar
// counts them; Save and Save As of an island with errors ask once, and each answer does what it
// says; the Compare window lists the differences to another file or to the saved file and
// locates them in the open island.
#include "app/checkwindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/desktop.h"
#include "app/editactions.h"
#include "app/mainmenu.h"
#include "document/problems.h"
#include "editor_harness.h"
#include "island/check.h"
#include "island/columns.h"
#include "island/tables.h"
#include "map_test_support.h"
#include "small_island.h"
#include "views/comparewindow.h"
#include "views/problemswindow.h"

void PrintTo(const QString& s, std::ostream* os);

namespace {

using guitest::smallIsland;

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The small island has two faulty build-blocker polygons: one of 2 corners (rows 1 and 2, the
// second corner north of the island) and one of a single corner (row 3).
class CheckWindowsTest : public guitest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    settings = std::make_unique<QSettings>(dir.filePath("settings.conf"), QSettings::IniFormat);
    desktop = std::make_unique<Desktop>(doc, *form, *views, *settings, fake.dialogs());
    path = maptest::writeFile(dir, "small.isd", smallIsland());
    original = contents(path);
  }
  void TearDown() override {
    desktop.reset();
    EditorTest::TearDown();
  }

  // Opens the island and waits for its check, which runs once the windows have drawn it.
  void load() {
    form->loadIslandFile(path);
    ASSERT_EQ(ui().rows(isd::BuildBlockGrid), 3);
    waitForTheCheck();
  }
  void waitForTheCheck() {
    for (int k = 0; k < 500 && counts() == "checking..."; ++k) QTest::qWait(10);
    ASSERT_NE(counts(), "checking...");
  }
  CheckWindows& checks() const { return desktop->checkWindows(); }
  QAction* action(const char* name) const { return desktop->menu().action(name); }
  QTableView* problemList() const { return checks().problemsWindow().list(); }
  QString problemCell(int row, int column) const {
    const QAbstractItemModel* m = problemList()->model();
    return m->data(m->index(row, column)).toString();
  }
  // The list's row of the first finding with this code; -1 when none.
  int problemRow(const QString& code) const {
    for (int r = 0; r < problemList()->model()->rowCount(); ++r)
      if (problemCell(r, ProblemsModel::Code) == code) return r;
    return -1;
  }
  QString counts() const { return checks().countsLabel()->text(); }

  static void doubleClick(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    // As the system delivers a double click: press, release, double click, release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  }
  // Row `row` of table `grid` is the current row of its table, on the current page, and the
  // map's crosshair is on.
  void expectShown(int grid, int row) const {
    QTableView* view = ui().gridView(grid);
    EXPECT_TRUE(ui().notebook()->currentWidget()->isAncestorOf(view));
    EXPECT_EQ(view->currentIndex().row(), row - 1);
    EXPECT_TRUE(session.crosshair().has_value());
  }
  bool typeCell(int grid, int row, int col, const QString& text) {
    SectionTableModel* m = ui().gridModel(grid);
    return m->setData(m->index(row - 1, col), text, Qt::EditRole);
  }

  std::unique_ptr<QSettings> settings;
  std::unique_ptr<Desktop> desktop;
  QString path;
  QByteArray original;
};

TEST_F(CheckWindowsTest, TheMenuItemsWaitForAnIsland) {
  EXPECT_FALSE(action("actionShowProblems")->isEnabled());
  EXPECT_FALSE(action("actionCompareWith")->isEnabled());
  EXPECT_FALSE(action("actionChangesSinceSave")->isEnabled());
  EXPECT_TRUE(checks().countsLabel()->isHidden());
  EXPECT_EQ(action("actionShowProblems")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  load();
  EXPECT_TRUE(action("actionShowProblems")->isEnabled());
  EXPECT_TRUE(action("actionCompareWith")->isEnabled());
  EXPECT_TRUE(action("actionChangesSinceSave")->isEnabled());
  EXPECT_FALSE(checks().countsLabel()->isHidden());
}

TEST_F(CheckWindowsTest, TheProblemsWindowListsTheFindingsAndADoubleClickLocatesOne) {
  load();
  action("actionShowProblems")->trigger();
  ASSERT_TRUE(checks().problemsWindow().isVisible());
  const std::vector<isd::Finding> expected = isd::checkIsland(doc.island());
  ASSERT_EQ(problemList()->model()->rowCount(), static_cast<int>(expected.size()));
  const int errors = isd::errorCount(expected);
  const int warnings = static_cast<int>(expected.size()) - errors;
  EXPECT_EQ(counts(), QString("%1 error%2, %3 warning%4")
                          .arg(errors)
                          .arg(errors == 1 ? "" : "s")
                          .arg(warnings)
                          .arg(warnings == 1 ? "" : "s"));

  // The polygon of one corner, row 3.
  int single = -1;
  for (size_t k = 0; k < expected.size(); ++k)
    if (expected[k].table == isd::BuildBlockGrid && expected[k].row == 3 &&
        expected[k].severity == isd::Severity::Error)
      single = static_cast<int>(k);
  ASSERT_GE(single, 0);
  EXPECT_EQ(problemCell(single, ProblemsModel::Severity), "error");
  EXPECT_EQ(problemCell(single, ProblemsModel::Table),
            QString::fromLatin1(isd::gridInfo(isd::BuildBlockGrid).pageCaption));
  EXPECT_EQ(problemCell(single, ProblemsModel::Row), "3");
  EXPECT_EQ(problemCell(single, ProblemsModel::Code),
            QString::fromStdString(expected[single].code));
  EXPECT_EQ(problemCell(single, ProblemsModel::Message),
            QString::fromStdString(expected[single].message));

  ui().notebook()->setCurrentIndex(0);
  session.hideElement();
  doubleClick(problemList(), problemList()->model()->index(single, ProblemsModel::Message));
  expectShown(isd::BuildBlockGrid, 3);
}

// The check of an opened island waits until the windows have drawn it; what needs its findings
// before that (an edit, the Problems window, the question before a save) has it run at once.
TEST_F(CheckWindowsTest, AnOpenedIslandIsCheckedAfterItIsDrawnOrWhenItsFindingsAreNeeded) {
  const std::function<void()> needers[] = {
      [] {},  // nothing: the events that follow the load run it
      [this] { action("actionShowProblems")->trigger(); },
      [this] { ASSERT_TRUE(typeCell(isd::BuildBlockGrid, 3, isd::ShapeCol::X, "45056")); },
      [this] {
        fake.problemChoices = {ProblemsChoice::Cancel};
        form->editActions().saveAs()->trigger();
        ASSERT_EQ(fake.problemQuestions.size(), 1);
        EXPECT_FALSE(fake.problemQuestions[0].contains("checking"));
      },
  };
  for (size_t k = 0; k < std::size(needers); ++k) {
    SCOPED_TRACE(k);
    fake.saveChoices = {UnsavedChoice::Discard};
    fake.problemQuestions.clear();
    form->loadIslandFile(path);
    EXPECT_EQ(counts(), "checking...");
    EXPECT_EQ(problemList()->model()->rowCount(), 0);
    needers[k]();
    if (k == 0) waitForTheCheck();
    const std::vector<isd::Finding> findings = isd::checkIsland(doc.island());
    EXPECT_EQ(problemList()->model()->rowCount(), static_cast<int>(findings.size()));
    EXPECT_TRUE(counts().startsWith(QString("%1 error").arg(isd::errorCount(findings))))
        << counts().toStdString();
  }
}

TEST_F(CheckWindowsTest, TheListAndTheCountsFollowEveryEditUndoAndRedo) {
  load();
  const int before = problemList()->model()->rowCount();
  const QString countsBefore = counts();
  const QString code = problemCell(0, ProblemsModel::Code);
  ASSERT_GT(isd::errorCount(isd::checkIsland(doc.island())), 0);

  // Without the polygon of one corner (row 3) one error is gone.
  ASSERT_TRUE(doc.deleteElement(isd::BuildBlockGrid, 3));
  const std::vector<isd::Finding> after = isd::checkIsland(doc.island());
  EXPECT_EQ(problemList()->model()->rowCount(), static_cast<int>(after.size()));
  EXPECT_LT(problemList()->model()->rowCount(), before);
  EXPECT_NE(counts(), countsBefore);
  EXPECT_EQ(checks().problemsWindow().findChild<QLabel*>("ProblemsSummary")->text(), counts());

  doc.undoStack().undo();
  EXPECT_EQ(problemList()->model()->rowCount(), before);
  EXPECT_EQ(counts(), countsBefore);
  EXPECT_EQ(problemCell(0, ProblemsModel::Code), code);
  doc.undoStack().redo();
  EXPECT_EQ(problemList()->model()->rowCount(), static_cast<int>(after.size()));

  // A third corner makes the first polygon whole; a cell edit is checked as well.
  EXPECT_TRUE(typeCell(isd::BuildBlockGrid, 2, isd::ShapeCol::Y, "4096"));
  EXPECT_EQ(problemList()->model()->rowCount(),
            static_cast<int>(isd::checkIsland(doc.island()).size()));
  // A new island replaces the list.
  fake.saveChoices = {UnsavedChoice::Discard};
  load();
  EXPECT_EQ(problemList()->model()->rowCount(), before);
}

TEST_F(CheckWindowsTest, SaveWithErrorsAsksOnceAndEachAnswerDoesWhatItSays) {
  struct Case {
    ProblemsChoice answer;
    bool written;
    bool problemsShown;
  };
  const Case cases[] = {{ProblemsChoice::SaveAnyway, true, false},
                        {ProblemsChoice::ShowProblems, false, true},
                        {ProblemsChoice::Cancel, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    load();
    checks().problemsWindow().hide();
    ASSERT_TRUE(typeCell(isd::BuildBlockGrid, 3, isd::ShapeCol::X, "45056"));
    fake.problemQuestions.clear();
    fake.problemChoices = {c.answer};
    form->editActions().save()->trigger();
    ASSERT_EQ(fake.problemQuestions.size(), 1);
    EXPECT_TRUE(fake.problemQuestions[0].startsWith("Save|"));
    EXPECT_TRUE(fake.problemQuestions[0].contains(counts()))
        << fake.problemQuestions[0].toStdString();
    EXPECT_EQ(contents(path) != original, c.written);
    EXPECT_EQ(doc.isModified(), !c.written);
    EXPECT_EQ(checks().problemsWindow().isVisible(), c.problemsShown);
    // Not a word in the log.
    EXPECT_FALSE(ui().logLines().join('\n').contains("error"));
    // Back to the original file for the next answer.
    QFile::remove(path);
    maptest::writeFile(dir, "small.isd", smallIsland());
    fake.saveChoices = {UnsavedChoice::Discard};
  }

  // Save As asks before its file dialog; Cancel opens none.
  fake.problemQuestions.clear();
  fake.problemChoices = {ProblemsChoice::Cancel};
  fake.saveRequests.clear();
  form->editActions().saveAs()->trigger();
  EXPECT_EQ(fake.problemQuestions.size(), 1);
  EXPECT_TRUE(fake.saveRequests.isEmpty());

  // Without errors nothing is asked.
  ASSERT_TRUE(doc.deleteElement(isd::BuildBlockGrid, 3));
  ASSERT_TRUE(doc.deleteElement(isd::BuildBlockGrid, 1));
  ASSERT_EQ(checks().countsLabel()->text().left(9), "0 errors,");
  fake.problemQuestions.clear();
  form->editActions().save()->trigger();
  EXPECT_TRUE(fake.problemQuestions.isEmpty());
  EXPECT_FALSE(doc.isModified());
}

// The item of the tree whose text starts with `prefix`, searched depth first; null when none.
QTreeWidgetItem* findItem(QTreeWidgetItem* parent, const QString& prefix) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* child = parent->child(i);
    if (child->text(0).startsWith(prefix)) return child;
    if (QTreeWidgetItem* found = findItem(child, prefix)) return found;
  }
  return nullptr;
}

TEST_F(CheckWindowsTest, ChangesSinceLastSaveListTheEditedCellAndLocateIt) {
  load();
  ASSERT_TRUE(typeCell(isd::BuildBlockGrid, 2, isd::ShapeCol::X, "16384"));
  action("actionChangesSinceSave")->trigger();
  CompareWindow& window = checks().compareWindow();
  ASSERT_TRUE(window.isVisible());
  QTreeWidget* tree = window.tree();
  const QString caption = QString::fromLatin1(isd::gridInfo(isd::BuildBlockGrid).pageCaption);
  QTreeWidgetItem* table = findItem(tree->invisibleRootItem(), caption + ": ");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(0), caption + ": 0 added, 0 removed, 1 changed");
  ASSERT_EQ(table->childCount(), 1);
  QTreeWidgetItem* element = table->child(0);
  EXPECT_TRUE(element->text(0).startsWith("Element 1 changed")) << element->text(0).toStdString();
  ASSERT_EQ(element->childCount(), 1);
  QTreeWidgetItem* cell = element->child(0);
  EXPECT_TRUE(cell->text(0).startsWith("Row 2 column ")) << cell->text(0).toStdString();
  EXPECT_TRUE(cell->text(0).endsWith(": 12288 -> 16384")) << cell->text(0).toStdString();
  // Nothing else differs.
  EXPECT_EQ(tree->topLevelItemCount(), 1);

  ui().notebook()->setCurrentIndex(0);
  session.hideElement();
  doubleClick(tree, tree->indexFromItem(cell));
  expectShown(isd::BuildBlockGrid, 2);

  // An edit after the comparison is noted; "Compare again" compares anew.
  ASSERT_TRUE(doc.deleteElement(isd::BuildBlockGrid, 3));
  EXPECT_FALSE(window.findChild<QLabel*>("CompareStale")->isHidden());
  QTest::mouseClick(window.findChild<QPushButton*>("CompareAgain"), Qt::LeftButton);
  EXPECT_TRUE(window.findChild<QLabel*>("CompareStale")->isHidden());
  table = findItem(tree->invisibleRootItem(), caption + ": ");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(0), caption + ": 0 added, 1 removed, 1 changed");
}

TEST_F(CheckWindowsTest, CompareWithAnotherFileListsAnAddedElementAndLocatesIt) {
  // The other island holds only the first polygon: the second is new in the open island.
  isdtest::Bytes other = isdtest::standardHeader(64, 64, 1, 2);
  other.s("<BuildBlockerShapes>");
  other.s("<i><Polygon>").append(guitest::point(8192, 4096)).append(guitest::point(12288, -4096));
  other.s("</Polygon>").crlf().s("</i>").crlf();
  other.s("</BuildBlockerShapes>").crlf();
  const QString otherPath = maptest::writeFile(dir, "other.isd", other);
  load();
  fake.openAnswers = {otherPath};
  action("actionCompareWith")->trigger();
  QTreeWidget* tree = checks().compareWindow().tree();
  QTreeWidgetItem* added = findItem(tree->invisibleRootItem(), "Element 2 added");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text(0), "Element 2 added (row 3)");

  ui().notebook()->setCurrentIndex(0);
  session.hideElement();
  doubleClick(tree, tree->indexFromItem(added));
  expectShown(isd::BuildBlockGrid, 3);

  // A file that cannot be read says so in the window.
  fake.openAnswers = {dir.filePath("missing.isd")};
  action("actionCompareWith")->trigger();
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_TRUE(checks()
                  .compareWindow()
                  .findChild<QLabel*>("CompareHeading")
                  ->text()
                  .contains("cannot be read"));
}

}  // namespace
