// Editing point by point from the tables' keys, new elements with sensible values, and the
// data-entry window filled from the editor list and the chosen structure's table and adding
// elements from its fields.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/editactions.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "editor_harness.h"
#include "island/columns.h"
#include "island/elements.h"
#include "island/hidlist.h"
#include "island/pointedits.h"
#include "island/structures.h"
#include "map_test_support.h"
#include "support/every_section.h"
#include "views/elementform.h"
#include "views/windows.h"

namespace {

// The 16 by 16 island with every section in the editor: build-blocker polygon 1 has the
// corners (4096,8192), (-4096,0), (12288,4) in rows 1..3, polygon 2 two corners in rows 4..5;
// the AI points are (1: 12,3), (2: 4,9), (5: 0,15).
class PointEditingTest : public guitest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    path = maptest::writeFile(dir, "every.isd", isdtest::EverySection(false).file());
    form->loadIslandFile(path);
    ASSERT_EQ(rows(isd::BuildBlockGrid), 5);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  int rows(int grid) const { return ui().rows(grid); }
  QString cell(int grid, int row, int col) const { return ui().cell(grid, row, col); }
  int currentRow(int grid) const { return form->gridView(grid)->currentIndex().row() + 1; }
  int steps() { return doc.undoStack().count(); }
  // Row `row` of table `grid` current, its table on its page with the keyboard focus.
  void select(int grid, int row) {
    QTableView* view = form->gridView(grid);
    for (QWidget* w = view; w; w = w->parentWidget())
      if (form->notebook()->indexOf(w) >= 0) form->notebook()->setCurrentWidget(w);
    view->setFocus();
    view->setCurrentIndex(ui().gridModel(grid)->index(row - 1, 1));
  }
  void key(int grid, Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(form->gridView(grid), k, m);
  }
  // A left click on a cell of a table.
  void clickRow(int grid, int row, int col = 1) {
    QTableView* view = form->gridView(grid);
    for (QWidget* w = view; w; w = w->parentWidget())
      if (form->notebook()->indexOf(w) >= 0) form->notebook()->setCurrentWidget(w);
    const QRect r = view->visualRect(ui().gridModel(grid)->index(row - 1, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  }

  QString path;
};

TEST_F(PointEditingTest, InsertAndDeleteOnACornerActOnThatCornerAlone) {
  QSignalSpy status(form.get(), &TForm1::statusMessage);
  // Insert on the first corner: a corner halfway to the second, in the same polygon.
  select(isd::BuildBlockGrid, 1);
  key(isd::BuildBlockGrid, Qt::Key_Insert);
  ASSERT_EQ(rows(isd::BuildBlockGrid), 6);
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(isd::elementCount(doc.island().grids, isd::BuildBlockGrid), 2);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, isd::ShapeCol::X), "0");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, isd::ShapeCol::Y), "4096");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, isd::ShapeCol::Number), "");
  EXPECT_EQ(currentRow(isd::BuildBlockGrid), 2);
  EXPECT_EQ(form->editActions().undo()->text(), "&Undo Insert point");

  // Delete on the third of four corners removes that corner.
  select(isd::BuildBlockGrid, 3);
  key(isd::BuildBlockGrid, Qt::Key_Delete);
  ASSERT_EQ(rows(isd::BuildBlockGrid), 5);
  EXPECT_EQ(steps(), 2);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 3, isd::ShapeCol::X), "12288");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 4, isd::ShapeCol::Number), "2");

  // A polygon of 3 corners keeps them: the status bar says so, nothing changes.
  status.clear();
  select(isd::BuildBlockGrid, 2);
  key(isd::BuildBlockGrid, Qt::Key_Delete);
  EXPECT_EQ(rows(isd::BuildBlockGrid), 5);
  EXPECT_EQ(steps(), 2);
  ASSERT_FALSE(status.isEmpty());
  EXPECT_TRUE(status.last()[0].toString().contains("3 corners"))
      << status.last()[0].toString().toStdString();

  doc.undoStack().undo();
  doc.undoStack().undo();
  EXPECT_EQ(rows(isd::BuildBlockGrid), 5);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, isd::ShapeCol::X), "-4096");
  EXPECT_FALSE(doc.isModified());
}

TEST_F(PointEditingTest, ShiftDeleteAndTheMenuItemDeleteElementRemoveTheWholeElement) {
  select(isd::BuildBlockGrid, 2);
  key(isd::BuildBlockGrid, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(rows(isd::BuildBlockGrid), 2);
  EXPECT_EQ(steps(), 1);
  doc.undoStack().undo();

  // "Delete element" stands in the Edit menu's and the tables' element commands.
  QAction* item = form->editActions().deleteElement();
  EXPECT_EQ(item->text().remove('&'), "Delete element");
  EXPECT_TRUE(form->editActions().elementActions().contains(item));
  EXPECT_TRUE(form->editActions().editActions().contains(item));
  select(isd::BuildBlockGrid, 5);
  item->trigger();
  EXPECT_EQ(rows(isd::BuildBlockGrid), 3);
  EXPECT_EQ(form->editActions().undo()->text(), "&Undo Delete element");
}

TEST_F(PointEditingTest, InsertOnAnElementRowPutsASensibleNewElementBesideIt) {
  // An AI point: the first listed type, 2 tiles east and south of the current point.
  select(isd::AIPointGrid, 1);
  key(isd::AIPointGrid, Qt::Key_Insert);
  ASSERT_EQ(rows(isd::AIPointGrid), 4);
  EXPECT_EQ(currentRow(isd::AIPointGrid), 2);
  EXPECT_EQ(cell(isd::AIPointGrid, 2, 0), "1");
  EXPECT_EQ(cell(isd::AIPointGrid, 2, 1), "14");
  EXPECT_EQ(cell(isd::AIPointGrid, 2, 2), "1");

  // An object: the next free HID and the GUID list's first GUID; a duplicate a new HID too.
  const std::string hid = std::to_string(isd::nextFreeHID(doc.island()));
  select(isd::NatureGrid, 1);
  key(isd::NatureGrid, Qt::Key_Insert);
  const int row = currentRow(isd::NatureGrid);
  EXPECT_EQ(cell(isd::NatureGrid, row, isd::NatureCol::ID).toStdString(), hid);
  EXPECT_EQ(cell(isd::NatureGrid, row, isd::NatureCol::GUID), "1000001");
  EXPECT_NE(cell(isd::NatureGrid, row, isd::NatureCol::X), "0");
  // Its GUID changed by hand is the one the next new object takes.
  ASSERT_TRUE(doc.setCell(isd::NatureGrid, row, isd::NatureCol::GUID, "2000002"));
  key(isd::NatureGrid, Qt::Key_Insert);
  EXPECT_EQ(cell(isd::NatureGrid, currentRow(isd::NatureGrid), isd::NatureCol::GUID), "2000002");

  // Shift+Insert on a corner: a new polygon of 3 corners after the current one.
  select(isd::BuildBlockGrid, 2);
  key(isd::BuildBlockGrid, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(rows(isd::BuildBlockGrid), 8);
  EXPECT_EQ(currentRow(isd::BuildBlockGrid), 4);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 4, isd::ShapeCol::Number), "2");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 7, isd::ShapeCol::Number), "3");
}

TEST_F(PointEditingTest, AClickOnTheEditorListOrTheStructuresTableFillsTheDataEntryWindow) {
  form->chooseStructure(isd::AIPointsStructure);
  TElementForm& entry = views->ElementForm();
  auto* index = entry.findChild<QLineEdit*>("IndexEdit");
  auto* x = entry.findChild<QLineEdit*>("PosXEdit");
  auto* names = entry.findChild<QListWidget*>("NameList");

  clickRow(isd::TempGrid, 2);
  ASSERT_TRUE(entry.isVisible());
  EXPECT_EQ(entry.gridLine(), 2);
  EXPECT_EQ(index->text(), "2");
  EXPECT_EQ(x->text(), "4");
  EXPECT_EQ(names->currentRow(), 1);  // "2: ..." highlighted, the current value

  clickRow(isd::AIPointGrid, 3);
  EXPECT_EQ(entry.gridLine(), 3);
  EXPECT_EQ(index->text(), "5");
  EXPECT_EQ(names->currentRow(), 4);

  // A click on a name sets the field it names; Enter writes it.
  const QRect first = names->visualItemRect(names->item(0));
  QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(index->text(), "1");
  EXPECT_EQ(steps(), 0);
  QTest::keyClick(index, Qt::Key_Return);
  EXPECT_EQ(cell(isd::AIPointGrid, 3, 0), "1");
  EXPECT_EQ(steps(), 1);
}

}  // namespace
