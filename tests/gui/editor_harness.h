// The editor as the widget tests run it: one document and session, the main window with its
// five windows, the dialogs answered by FakeDialogs, and one adapter that reads the main window
// by the names of its controls (so the window needs no members for its tests).
#pragma once

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "fake_dialogs.h"
#include "views/windows.h"

namespace guitest {

// The main window's state as a user sees it, found by the controls' object names.
class MainWindowTester {
 public:
  explicit MainWindowTester(TForm1& form) : form_(form) {}

  template <typename T = QWidget>
  T* control(const char* name) const {
    T* found = form_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
  }

  // A panel by its name ("pWidth", "TexPanel0", "KlimaPanel", ...).
  QString panelText(const QString& name) const {
    const QLabel* panel = form_.findChild<QLabel*>(name);
    return panel ? panel->text() : QString();
  }
  QString namePanelText() const { return panelText("NamePanel"); }
  QString climatePanelText() const { return panelText("KlimaPanel"); }
  QPlainTextEdit* memo() const { return control<QPlainTextEdit>("Memo1"); }
  QStringList logLines() const {
    const QString text = memo()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }

  QTabWidget* notebook() const { return form_.notebook(); }
  QTableView* gridView(int grid) const { return form_.gridView(grid); }
  SectionTableModel* gridModel(int grid) const {
    return qobject_cast<SectionTableModel*>(gridView(grid)->model());
  }
  QTableView* statusView() const { return control<QTableView>("ZustandGrid"); }
  StatusTableModel* statusModel() const {
    return qobject_cast<StatusTableModel*>(statusView()->model());
  }
  // The text of a cell as the table shows it (rows from 1), and the table's data rows.
  QString cell(int grid, int row, int col) const {
    SectionTableModel* m = gridModel(grid);
    return m->data(m->index(row - 1, col), Qt::DisplayRole).toString();
  }
  int rows(int grid) const { return gridModel(grid)->rowCount(); }

  bool warningVisible() const { return !control("WarnLabel")->isHidden(); }
  bool crosshairButtonVisible() const { return !control("XHairButton")->isHidden(); }
  bool structureChoiceEnabled() const { return control("DrawGroup")->isEnabled(); }
  int checkedStructure() const { return control<QButtonGroup>("DrawButtons")->checkedId(); }
  bool editorListVisible() const { return !gridView(-1)->isHidden(); }
  bool isometricLabelVisible() const { return !control("IsoLabel")->isHidden(); }
  QSpinBox* islandSizeSpin() const { return control<QSpinBox>("IslandSizeSpin"); }
  QSpinBox* difficultySpin() const { return control<QSpinBox>("DifficultySpin"); }
  QCheckBox* showTexCheck() const { return control<QCheckBox>("ShowTexCheck"); }
  bool showTextureAlphas() const { return showTexCheck()->isChecked(); }
  QPushButton* loadButton() const { return control<QPushButton>("LoadButton"); }
  QPushButton* writeButton() const { return control<QPushButton>("WriteButton"); }
  QPushButton* bitmapButton() const { return control<QPushButton>("BitmapButton"); }
  QWidget* templateGroup() const { return form_.templateGroup(); }

  FileCommands& commands() const { return form_.commands(); }

 private:
  TForm1& form_;
};

// The shared set-up of the main-window and editing tests: the editor on the repository's
// support files, its main window shown.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    form = std::make_unique<TForm1>(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    ASSERT_FALSE(form->startupFailed());
    views = std::make_unique<Windows>(doc, session);
    form->show();
  }
  void TearDown() override {
    views.reset();
    form.reset();
  }

  MainWindowTester ui() const { return MainWindowTester(*form); }

  QTemporaryDir dir;
  FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<TForm1> form;
  std::unique_ptr<Windows> views;
};

}  // namespace guitest
