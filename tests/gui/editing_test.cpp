// Editing the island in the editor: cells through the models, the element commands, undo and
// redo, saving with the kept previous file, the question about unsaved changes, the data-entry
// window's write-back and the climate toggle as an edit.
#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/editactions.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "document_access.h"
#include "editor_harness.h"
#include "fake_dialogs.h"
#include "island/columns.h"
#include "map_test_support.h"
#include "small_island.h"
#include "views/displayform.h"
#include "views/elementform.h"
#include "views/layeredimage.h"
#include "views/windows.h"
#include "views/zoomform.h"

void PrintTo(const QString& s, std::ostream* os);

namespace {

using guitest::FakeDialogs;
using guitest::smallIsland;

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditingTest : public guitest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    path = maptest::writeFile(dir, "small.isd", smallIsland());
    original = contents(path);
    form->loadIslandFile(path);
    ASSERT_EQ(rows(isd::BuildBlockGrid), 3);
  }

  void TearDown() override {
    views.reset();
    form.reset();
  }

  SectionTableModel* model(int grid) const { return ui().gridModel(grid); }
  QModelIndex at(int grid, int row, int col) const { return model(grid)->index(row - 1, col); }
  QString cell(int grid, int row, int col) const {
    return model(grid)->data(at(grid, row, col), Qt::DisplayRole).toString();
  }
  int rows(int grid) const { return model(grid)->rowCount(); }
  bool type(int grid, int row, int col, const QString& text) {
    return model(grid)->setData(at(grid, row, col), text, Qt::EditRole);
  }
  const EditActions& actions() const { return form->editActions(); }
  // Makes row `row` of table `grid` the current one, with the keyboard focus on the table.
  void select(int grid, int row) {
    QTableView* view = form->gridView(grid);
    form->notebook()->setCurrentWidget(view->parentWidget());
    view->setFocus();
    view->setCurrentIndex(at(grid, row, 1));
  }

  QString path;
  QByteArray original;
};

TEST_F(EditingTest, ACellEditIsOneUndoStepNamedInTheMenu) {
  QSignalSpy edited(&doc, &IslandDocument::islandEdited);
  EXPECT_TRUE(model(isd::BuildBlockGrid)->flags(at(isd::BuildBlockGrid, 1, 1)) &
              Qt::ItemIsEditable);
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "16384"));
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::X), "16384");
  EXPECT_NE(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::ScaledX), "");  // derived, recomputed
  const QString scaled = cell(isd::BuildBlockGrid, 1, isd::ShapeCol::ScaledX);
  EXPECT_TRUE(doc.isModified());
  EXPECT_TRUE(form->isWindowModified());
  ASSERT_EQ(edited.size(), 1);
  EXPECT_TRUE(edited[0][0].value<QList<int>>().contains(isd::BuildBlockGrid));
  EXPECT_EQ(actions().undo()->text(), "&Undo Edit cell");

  actions().undo()->trigger();
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::X), "8192");
  EXPECT_NE(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::ScaledX), scaled);
  EXPECT_FALSE(doc.isModified());
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(edited.size(), 2);  // the undo redraws too

  actions().redo()->trigger();
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::X), "16384");
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::ScaledX), scaled);
  EXPECT_TRUE(doc.isModified());
}

TEST_F(EditingTest, TheMapAndTheZoomWindowRedrawAfterAnEditAndItsUndo) {
  maptest::writePicture(dir, "small_minimap.png", 64, QColor(20, 120, 40));
  form->loadIslandFile(path);
  form->chooseStructure(isd::BuildBlockerStructure);  // the map draws the build blockers
  TDisplayForm& map = views->DisplayForm();
  TZoomForm& zoom = views->ZoomForm();
  // The zoom window over the whole island.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  map.ImageMouseDown(Qt::RightButton, 0, 0);
  map.ImageMouseMove(575, 575);
  map.ImageMouseUp(Qt::RightButton, 575, 575);
  QDir::setCurrent(previous);
  ASSERT_TRUE(zoom.isVisible());
  const QImage mapBefore = map.image()->layer(0).copy();
  const QImage zoomBefore = zoom.image()->layer(0).copy();

  // Polygon 2's only point moves from tile 10 to tile 40 east.
  ASSERT_TRUE(type(isd::BuildBlockGrid, 3, isd::ShapeCol::X, "163840"));
  EXPECT_NE(map.image()->layer(0), mapBefore);
  EXPECT_NE(zoom.image()->layer(0), zoomBefore);
  doc.undoStack().undo();
  EXPECT_EQ(map.image()->layer(0), mapBefore);
  EXPECT_EQ(zoom.image()->layer(0), zoomBefore);
}

TEST_F(EditingTest, TypingIntoTheSameCellAgainMergesAndAnotherCellDoesNot) {
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "100"));
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "200"));
  EXPECT_EQ(doc.undoStack().count(), 1);
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::Y, "300"));
  EXPECT_EQ(doc.undoStack().count(), 2);
  // The same text as the cell holds is no edit at all.
  ASSERT_TRUE(type(isd::BuildBlockGrid, 2, isd::ShapeCol::X, "12288"));
  EXPECT_EQ(doc.undoStack().count(), 2);
  doc.undoStack().undo();
  doc.undoStack().undo();
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::X), "8192");
  EXPECT_FALSE(doc.isModified());
  // A cell typed into and typed back is no change at all.
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "100"));
  EXPECT_TRUE(doc.isModified());
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "8192"));
  EXPECT_FALSE(doc.isModified());
  EXPECT_FALSE(doc.undoStack().canUndo());
  EXPECT_EQ(cell(isd::BuildBlockGrid, 1, isd::ShapeCol::Y), "4096");
  EXPECT_FALSE(doc.isModified());
}

TEST_F(EditingTest, ARefusedEditChangesNothingAndSaysWhy) {
  QSignalSpy status(form.get(), &TForm1::statusMessage);
  struct Case {
    int col;
    const char* text;
  };
  // A value the writer cannot convert, and a derived cell.
  for (const Case& c : {Case{isd::ShapeCol::X, "1.5x"}, Case{isd::ShapeCol::ScaledX, "3"}}) {
    SCOPED_TRACE(c.text);
    const QString before = cell(isd::BuildBlockGrid, 1, c.col);
    status.clear();
    EXPECT_FALSE(type(isd::BuildBlockGrid, 1, c.col, c.text));
    EXPECT_EQ(cell(isd::BuildBlockGrid, 1, c.col), before);
    ASSERT_EQ(status.size(), 1);
    EXPECT_FALSE(status[0][0].toString().isEmpty());
  }
  EXPECT_EQ(doc.undoStack().count(), 0);
  EXPECT_FALSE(doc.isModified());
  // The derived cell is not offered for editing at all, and the model says which cell to edit.
  const QModelIndex derived = at(isd::BuildBlockGrid, 1, isd::ShapeCol::ScaledX);
  EXPECT_FALSE(model(isd::BuildBlockGrid)->flags(derived) & Qt::ItemIsEditable);
  EXPECT_FALSE(model(isd::BuildBlockGrid)->whyNotEditable(derived).isEmpty());
  // The HID list is derived as a whole.
  EXPECT_FALSE(model(isd::HIDGrid)->flags(model(isd::HIDGrid)->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(EditingTest, ElementCommandsActOnTheCurrentRowAndUndo) {
  struct Case {
    QAction* action;
    int row;
    int rowsAfter;
    int currentAfter;  // the row made current (the new element's first), 0 to skip
  };
  const Case cases[] = {
      {actions().deleteElement(), 2, 1, 0},     // polygon 1, from its second point
      {actions().duplicateElement(), 1, 5, 3},  // polygon 1 again after itself
      {actions().insertElement(), 3, 6, 4},     // a new polygon of 3 corners after polygon 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    select(isd::BuildBlockGrid, c.row);
    c.action->trigger();
    EXPECT_EQ(rows(isd::BuildBlockGrid), c.rowsAfter);
    if (c.currentAfter > 0) {
      EXPECT_EQ(form->gridView(isd::BuildBlockGrid)->currentIndex().row() + 1, c.currentAfter);
    }
    EXPECT_TRUE(doc.isModified());
    doc.undoStack().undo();
    EXPECT_EQ(rows(isd::BuildBlockGrid), 3);
    EXPECT_EQ(cell(isd::BuildBlockGrid, 3, isd::ShapeCol::X), "40960");
    EXPECT_EQ(cell(isd::BuildBlockGrid, 2, isd::ShapeCol::Y), "-4096");
    EXPECT_FALSE(doc.isModified());
  }
}

TEST_F(EditingTest, SaveKeepsThePreviousFileAndTheEditLoadsAgain) {
  ASSERT_TRUE(type(isd::BuildBlockGrid, 3, isd::ShapeCol::X, "45056"));
  actions().save()->trigger();
  EXPECT_TRUE(fake.messages.isEmpty());
  EXPECT_EQ(contents(path + ".bak"), original);
  EXPECT_NE(contents(path), original);
  EXPECT_FALSE(doc.isModified());
  EXPECT_FALSE(form->isWindowModified());
  // The saved state is the clean one: undoing it is a change again.
  doc.undoStack().undo();
  EXPECT_TRUE(doc.isModified());
  doc.undoStack().redo();
  EXPECT_FALSE(doc.isModified());

  form->loadIslandFile(path);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 3, isd::ShapeCol::X), "45056");
  EXPECT_EQ(doc.undoStack().count(), 0);
}

TEST_F(EditingTest, AFailedSaveLeavesTheFileAndTheModifiedState) {
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "0"));
  // Save As into a folder that does not exist.
  fake.saveAnswers << dir.filePath("missing/copy.isd");
  actions().saveAs()->trigger();
  EXPECT_EQ(fake.messages.size(), 1);
  EXPECT_TRUE(doc.isModified());
  EXPECT_EQ(doc.fileName(), path);
  // Save over a file that can no longer be replaced: a folder of that name stands there now.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir(dir.path()).mkdir("small.isd"));
  actions().save()->trigger();
  EXPECT_EQ(fake.messages.size(), 2);
  EXPECT_TRUE(doc.isModified());
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
}

TEST_F(EditingTest, SaveAsMakesTheCopyTheIslandsFile) {
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "0"));
  const QString copy = dir.filePath("copy.isd");
  fake.saveAnswers << copy;
  actions().saveAs()->trigger();
  ASSERT_EQ(fake.saveRequests.size(), 1);
  EXPECT_TRUE(fake.saveRequests[0].endsWith("|small.isd"));
  EXPECT_EQ(doc.fileName(), copy);
  EXPECT_FALSE(doc.isModified());
  EXPECT_EQ(contents(path), original);  // the file it came from is untouched
  EXPECT_FALSE(QFileInfo::exists(copy + ".bak"));
  // The map names the island by its new file.
  EXPECT_TRUE(views->DisplayForm().windowTitle().startsWith("copy.isd - "));
}

TEST_F(EditingTest, SavingANewIslandCopiesItsPictureBesideItUnlessOneIsThere) {
  const QString picture = maptest::writePicture(dir, "pic.png", 64, Qt::green);
  fake.openAnswers << picture;
  form->BitmapButtonClick();
  ASSERT_EQ(doc.templatePicture(), picture);
  EXPECT_FALSE(doc.isModified());
  EXPECT_TRUE(actions().save()->isEnabled());  // it has no file yet
  QDir(dir.path()).mkdir("out");
  fake.saveAnswers << dir.filePath("out/new.isd") << dir.filePath("out/other.isd");
  actions().save()->trigger();  // no file yet: Save asks for one, as Save As does
  ASSERT_EQ(fake.saveRequests.size(), 1);
  EXPECT_TRUE(fake.saveRequests[0].endsWith("|pic.isd"));
  EXPECT_EQ(doc.fileName(), dir.filePath("out/new.isd"));
  EXPECT_EQ(contents(dir.filePath("out/new_minimap.png")), contents(picture));
  EXPECT_FALSE(actions().save()->isEnabled());  // saved, nothing changed since

  // A picture already beside the target is kept.
  maptest::writeFile(dir, "out/other_minimap.png", isdtest::Bytes("mine"));
  actions().saveAs()->trigger();
  EXPECT_EQ(doc.fileName(), dir.filePath("out/other.isd"));
  EXPECT_EQ(contents(dir.filePath("out/other_minimap.png")), QByteArray("mine"));
}

TEST_F(EditingTest, UnsavedChangesAskBeforeTheIslandIsReplaced) {
  const QString other = maptest::writeFile(dir, "other.isd", smallIsland(0));
  struct Case {
    UnsavedChoice answer;
    bool loaded;  // the other island replaced this one
    bool saved;   // this island's edit reached its file
  };
  for (const Case& c :
       {Case{UnsavedChoice::Cancel, false, false}, Case{UnsavedChoice::Discard, true, false},
        Case{UnsavedChoice::Save, true, true}}) {
    SCOPED_TRACE(int(c.answer));
    QFile::remove(path);
    maptest::writeFile(dir, "small.isd", smallIsland());
    form->loadIslandFile(path);
    ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "4096"));
    fake.unsavedQuestions.clear();
    fake.saveChoices = {c.answer};
    form->loadIslandFile(other);
    ASSERT_EQ(fake.unsavedQuestions.size(), 1);
    EXPECT_EQ(fake.unsavedQuestions[0], "Strukturen|small.isd has unsaved changes.\n\nSave them?");
    EXPECT_EQ(doc.fileName(), c.loaded ? other : path);
    EXPECT_EQ(doc.isModified(), !c.loaded);
    EXPECT_EQ(contents(path) != original, c.saved);
  }
  // Without changes nothing is asked; neither for a template start nor for the end.
  fake.unsavedQuestions.clear();
  form->loadIslandFile(path);
  EXPECT_TRUE(fake.unsavedQuestions.isEmpty());
}

TEST_F(EditingTest, ClosingWithUnsavedChangesCanBeCancelled) {
  ASSERT_TRUE(type(isd::BuildBlockGrid, 1, isd::ShapeCol::X, "4096"));
  fake.saveChoices = {UnsavedChoice::Cancel};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fake.unsavedQuestions.size(), 1);
  // A template start asks as well.
  fake.openAnswers << maptest::writePicture(dir, "pic.png", 64, Qt::green);
  fake.saveChoices = {UnsavedChoice::Cancel};
  form->BitmapButtonClick();
  EXPECT_EQ(fake.unsavedQuestions.size(), 2);
  EXPECT_EQ(doc.fileName(), path);
}

TEST_F(EditingTest, TheClimateToggleIsAnEditWithItsPanelsRefreshed) {
  // The small island has climate 1.
  EXPECT_EQ(ui().panelText("pClime"), "1");
  form->KlimaPanelClick();
  EXPECT_EQ(maptest::writable(doc).TheIsland.IClime, 0);
  EXPECT_EQ(ui().panelText("pClime"), "0");
  EXPECT_EQ(ui().climatePanelText(), "Okzident");
  EXPECT_TRUE(doc.isModified());
  EXPECT_EQ(actions().undo()->text(), "&Undo Change climate");
  doc.undoStack().undo();
  EXPECT_EQ(maptest::writable(doc).TheIsland.IClime, 1);
  EXPECT_EQ(ui().panelText("pClime"), "1");
  EXPECT_EQ(ui().climatePanelText(), "Orient");
  EXPECT_FALSE(doc.isModified());
}

TEST_F(EditingTest, TheEditorListAndTheDataEntryWindowWriteBackIntoTheSectionTable) {
  form->chooseStructure(isd::BuildBlockerStructure);
  ASSERT_EQ(rows(isd::TempGrid), 3);
  const auto [table, column] = doc.editorCellSource(1);
  ASSERT_EQ(table, isd::BuildBlockGrid);

  // The editor list itself.
  ASSERT_TRUE(type(isd::TempGrid, 3, 1, cell(isd::TempGrid, 3, 1)));  // unchanged: no edit
  EXPECT_EQ(doc.undoStack().count(), 0);
  // Its element commands reach the section table, and the list follows the table.
  QTableView* list = form->gridView(isd::TempGrid);
  list->setFocus();
  list->setCurrentIndex(at(isd::TempGrid, 3, 1));
  actions().deleteElement()->trigger();
  EXPECT_EQ(rows(isd::BuildBlockGrid), 2);
  EXPECT_EQ(rows(isd::TempGrid), 2);
  doc.undoStack().undo();
  EXPECT_EQ(rows(isd::TempGrid), 3);
  EXPECT_EQ(cell(isd::TempGrid, 3, 1), cell(isd::BuildBlockGrid, 3, column));
  EXPECT_EQ(doc.undoStack().count(), 1);

  // The data-entry window on row 2.
  TElementForm& entry = views->ElementForm();
  session.clickEditorRow(2, 0, 0);
  ASSERT_TRUE(entry.isVisible());
  auto* x = entry.findChild<QLineEdit*>("PosXEdit");
  const QString typed = x->text() == "0" ? "1" : "0";
  x->setText(typed);
  QTest::keyClick(x, Qt::Key_Return);
  EXPECT_EQ(cell(isd::TempGrid, 2, 1), typed);
  EXPECT_EQ(cell(isd::BuildBlockGrid, 2, column), cell(isd::TempGrid, 2, 1));
  EXPECT_EQ(doc.undoStack().index(), 1);
  doc.undoStack().undo();
  EXPECT_EQ(x->text(), cell(isd::TempGrid, 2, 1));  // the window follows the undo
  EXPECT_NE(x->text(), typed);

  // A value that does not fit the column's type is refused before it reaches the table.
  QSignalSpy refused(&doc, &IslandDocument::editRefused);
  x->setText("east");
  EXPECT_FALSE(entry.writeBack());
  EXPECT_EQ(refused.size(), 1);
  EXPECT_EQ(doc.undoStack().index(), 0);  // nothing new on the stack
  EXPECT_FALSE(doc.isModified());
  EXPECT_EQ(entry.findChild<QLabel*>("IndexLabel5")->text(),
            "(Enter schreibt die Werte in die Tabelle)");
}

}  // namespace
