// The editor under a translation: the program's own captions, questions and status messages
// change, while the log, the files written and the long-standing German captions stay exactly as
// they are. A marking translator stands in for a language: every text it translates starts with
// "[tr]", so that a test sees what went through the translation and what did not.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/checkwindows.h"
#include "app/desktop.h"
#include "app/editactions.h"
#include "app/filecommands.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "editor_harness.h"
#include "fake_dialogs.h"
#include "map_test_support.h"
#include "small_island.h"
#include "views/windows.h"

namespace {

constexpr auto kMark = "[tr]";

// Translates every text of the program's own contexts into itself with a mark in front; Qt's
// own texts (its dialogs' buttons) stay as they are.
class MarkingTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* = nullptr,
                    int = -1) const override {
    const QString c = QString::fromLatin1(context);
    if (c.startsWith('Q')) return QString();
    return kMark + QString::fromUtf8(source);
  }
  bool isEmpty() const override { return false; }
};

bool marked(const QString& text) {
  return text.startsWith(kMark);
}

class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QCoreApplication::installTranslator(&translator);
    settings = std::make_unique<QSettings>(dir.filePath("Strukturen.ini"), QSettings::IniFormat);
    form = std::make_unique<TForm1>(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    views = std::make_unique<Windows>(doc, session);
    desktop = std::make_unique<Desktop>(doc, *form, *views, *settings, fake.dialogs());
    form->show();
    island = maptest::writeFile(dir, "small.isd", guitest::smallIsland());
  }
  void TearDown() override {
    desktop.reset();
    views.reset();
    form.reset();
    QCoreApplication::removeTranslator(&translator);
  }
  QAction* action(const char* name) const { return desktop->menu().action(name); }
  // An item of the menu bar, of the main window (find and help) or of the document's commands.
  QAction* anyAction(const char* name) const {
    if (QAction* a = action(name)) return a;
    if (auto* a = form->findChild<QAction*>(name)) return a;
    return form->editActions().findChild<QAction*>(name);
  }
  QStringList log() const {
    return form->findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
  }
  QString status() const { return desktop->statusBar()->currentMessage(); }

  MarkingTranslator translator;
  QTemporaryDir dir;
  guitest::FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<Windows> views;
  std::unique_ptr<Desktop> desktop;
  QString island;
};

TEST_F(TranslationTest, OwnCaptionsAreTranslatedAndTheLongStandingOnesStay) {
  for (const char* name :
       {"actionOpen", "actionNewIsland", "actionExportAll", "actionQuit", "actionSave",
        "actionSaveAs", "actionUndo", "actionDeleteElement", "actionShowMain", "actionResetLayout",
        "actionShowProblems", "actionCompareWith", "actionFind", "actionKeyboardHelp",
        "actionAbout"}) {
    SCOPED_TRACE(name);
    QAction* a = anyAction(name);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(marked(a->text())) << a->text().toStdString();
  }
  for (const char* menu : {"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"})
    EXPECT_TRUE(marked(desktop->menu().menuBar()->findChild<QMenu*>(menu)->title())) << menu;
  EXPECT_TRUE(marked(form->findChild<QWidget*>("KlimaPanel")->toolTip()));
  EXPECT_TRUE(form->findChild<QWidget*>("KlimaPanel")->toolTip().contains("Okzident"));

  // The captions the program has always had.
  EXPECT_EQ(action("actionWrite")->text(), "Test Insel schreiben");
  EXPECT_EQ(form->findChild<QAction*>("actionTableExport")->text(), "Tabelle abspeichern...");
  EXPECT_EQ(form->findChild<QPushButton*>("LoadButton")->text(), "Insel laden");
  EXPECT_EQ(form->notebook()->tabText(0), "Inseldaten");
  EXPECT_EQ(form->windowTitle(), "Strukturen[*]");
}

TEST_F(TranslationTest, TheLogAndTheWrittenFilesStayAsTheyWere) {
  // A file that cannot be read: the log's lines are the program's, the window's are translated.
  form->commands().open(dir.filePath("missing.isd"));
  EXPECT_TRUE(log().last().startsWith("Loading ")) << log().last().toStdString();
  EXPECT_TRUE(log().at(log().size() - 2).startsWith("Cannot read "));

  form->commands().open(island);
  ASSERT_TRUE(doc.hasIsland());
  EXPECT_TRUE(marked(status())) << status().toStdString();
  // The counts take their plural forms from the translation.
  const QString counts = desktop->checkWindows().countsLabel()->text();
  EXPECT_TRUE(marked(counts)) << counts.toStdString();
  EXPECT_FALSE(counts.contains("%n"));

  QDir(dir.path()).mkpath("all");
  fake.folderAnswers << dir.filePath("all");
  action("actionExportAll")->trigger();
  EXPECT_EQ(log().last(), "23 tables written to " + dir.filePath("all"));
  EXPECT_TRUE(marked(status()));

  // The same island saved with and without the translation: the same bytes, the same log line.
  fake.saveAnswers << dir.filePath("translated.isd");
  form->editActions().saveAs()->trigger();
  ASSERT_FALSE(fake.problemQuestions.isEmpty());
  EXPECT_TRUE(marked(fake.problemQuestions.last())) << fake.problemQuestions.last().toStdString();
  EXPECT_TRUE(log().last().startsWith("Saved " + dir.filePath("translated.isd") + "   "));
  EXPECT_TRUE(marked(status()));

  fake.saveAnswers << dir.filePath("no/such/folder/failed.isd");
  form->editActions().saveAs()->trigger();
  EXPECT_TRUE(log().last().startsWith("Save As: ")) << log().last().toStdString();
  EXPECT_TRUE(marked(status())) << status().toStdString();

  QCoreApplication::removeTranslator(&translator);
  fake.saveAnswers << dir.filePath("plain.isd");
  form->editActions().saveAs()->trigger();
  EXPECT_TRUE(log().last().startsWith("Saved " + dir.filePath("plain.isd") + "   "));
  QFile translated(dir.filePath("translated.isd"));
  QFile plain(dir.filePath("plain.isd"));
  ASSERT_TRUE(translated.open(QIODevice::ReadOnly));
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  EXPECT_EQ(translated.readAll(), plain.readAll());
}

}  // namespace
