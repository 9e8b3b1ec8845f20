// The language of the editor's own texts: German translations load and change the windows'
// words, while the captions that come with the file format stay as they are and no file the
// editor writes changes by a byte.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/desktop.h"
#include "app/filecommands.h"
#include "app/language.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "fake_dialogs.h"
#include "views/windows.h"

namespace {

// The demo island every write test loads, found relative to the test data folder.
const QString kDemo = QString(ISD_TEST_DATA_DIR) + "/../samples/demo.isd";
// The folders language::install searches for translation files.
const QStringList kTranslations = {QStringLiteral(ISD_TEST_TRANSLATIONS_DIR)};

// Every file below `folder`, by its path relative to it.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) files.insert(QDir(folder).relativeFilePath(path), f.readAll());
  }
  return files;
}

// The editor made in one language: its windows, menus and the file commands.
class EditorInLanguage {
 public:
  // The translators are installed in the initializer list, before any window exists, so the
  // windows take their texts in that language. Settings live in a temporary folder. The form and
  // the desktop each get their own dialog set, but both capture the one `fake`, so they share its
  // answers and records.
  explicit EditorInLanguage(const QString& code)
      : translators_(language::install(code, kTranslations)),
        settings_(settingsDir_.filePath("settings.conf"), QSettings::IniFormat) {
    form_ = std::make_unique<TForm1>(doc_, session_, QString(ISD_TEST_DATA_DIR), fake.dialogs());
    windows_ = std::make_unique<Windows>(doc_, session_);
    desktop_ = std::make_unique<Desktop>(doc_, *form_, *windows_, settings_, fake.dialogs());
  }
  // The desktop goes first, since it was built on the form and the windows. The translators are
  // removed only after every widget is gone.
  ~EditorInLanguage() {
    desktop_.reset();
    windows_.reset();
    form_.reset();
    language::uninstall(translators_);
  }

  // False when install found no translation for the code.
  bool translated() const { return !translators_.isEmpty(); }
  TForm1& form() { return *form_; }
  QString menuTitle(const char* name) const {
    return form_->findChild<QMenu*>(QString::fromLatin1(name))->title();
  }

  // Writes everything the editor writes from the demo island into `folder`: a table as text and
  // as XML, all tables, the island saved under another name and the test island.
  void writeEverything(const QString& folder) {
    // FakeDialogs hands out answers in order, so each answer is queued just before the command
    // that asks for it. Export as XML is switched on for the second table export and off again
    // before saving. saveAs must succeed, or the comparison would miss the saved island.
    form_->loadIslandFile(kDemo);
    const QDir out(folder);
    form_->commands().setSPath(folder + "/");
    fake.saveAnswers << out.filePath("table.txt");
    form_->commands().exportTable(isd::BuildBlockGrid);
    form_->setExportAsXml(true);
    fake.saveAnswers << out.filePath("table.xml");
    form_->commands().exportTable(isd::BuildBlockGrid);
    ASSERT_TRUE(out.mkpath("all"));
    fake.folderAnswers << out.filePath("all");
    form_->commands().exportAll();
    form_->setExportAsXml(false);
    fake.saveAnswers << out.filePath("saved.isd");
    ASSERT_TRUE(form_->commands().saveAs());
    fake.saveAnswers << out.filePath("test.isd");
    form_->commands().writeTestIsland();
  }

  guitest::FakeDialogs fake;

 private:
  QList<QTranslator*> translators_;
  QTemporaryDir settingsDir_;
  QSettings settings_;
  IslandDocument doc_;
  EditingSession session_{doc_};
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<Windows> windows_;
  std::unique_ptr<Desktop> desktop_;
};

TEST(Language, GermanChangesOurWordsAndKeepsTheFixedCaptions) {
  EditorInLanguage german("de");
  ASSERT_TRUE(german.translated()) << "no translations in " << ISD_TEST_TRANSLATIONS_DIR;
  EXPECT_EQ(german.menuTitle("FileMenu"), "&Datei");
  EXPECT_EQ(german.menuTitle("ViewMenu"), "&Ansicht");
  // A caption that comes with the program stays in every language.
  EXPECT_EQ(german.form().findChild<QAction*>("actionWrite")->text(), "Test Insel schreiben");
  EXPECT_EQ(language::current(), "de");
}

// Each editor lives in its own scope, so the English translators are gone before the German ones
// are installed. The two folders must hold the same files with the same bytes.
TEST(Language, NoWrittenFileDependsOnTheLanguage) {
  QTemporaryDir english, german;
  {
    EditorInLanguage editor("en");
    editor.writeEverything(english.path());
  }
  {
    EditorInLanguage editor("de");
    ASSERT_TRUE(editor.translated());
    editor.writeEverything(german.path());
  }
  const QMap<QString, QByteArray> written = filesBelow(english.path());
  // The four named files are written one by one, so more than four files means Export all wrote
  // tables too.
  EXPECT_TRUE(written.contains("all/HID.txt") || written.size() > 4) << "the tables of Export all";
  EXPECT_TRUE(written.contains("saved.isd"));
  EXPECT_TRUE(written.contains("test.isd"));
  const QMap<QString, QByteArray> inGerman = filesBelow(german.path());
  EXPECT_EQ(inGerman.keys(), written.keys());
  for (auto it = written.begin(); it != written.end(); ++it)
    EXPECT_TRUE(inGerman.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
}

// An empty stored choice means the system language; effective cuts a regional code such as "de_AT"
// down to "de", and remembering "" removes the key.
TEST(Language, TheChoiceIsRememberedAndFollowsTheSystemWhenEmpty) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath("s.conf"), QSettings::IniFormat);
  EXPECT_EQ(language::chosen(settings), "");
  language::remember(settings, "de");
  EXPECT_EQ(language::chosen(settings), "de");
  EXPECT_EQ(language::effective("de"), "de");
  EXPECT_EQ(language::effective("en"), "en");
  EXPECT_EQ(language::effective("de_AT"), "de");
  language::remember(settings, "");
  EXPECT_FALSE(settings.contains("Language"));
}

// In fresh settings "System" is checked. Choosing German only checks its action and says in the
// status bar that the change waits for the next start.
TEST(Language, TheMenuRemembersAChoiceAndSaysWhenItTakesEffect) {
  EditorInLanguage editor("en");
  QAction* german = editor.form().findChild<QAction*>("actionLanguageGerman");
  ASSERT_NE(german, nullptr);
  EXPECT_TRUE(editor.form().findChild<QAction*>("actionLanguageSystem")->isChecked());
  german->trigger();
  EXPECT_TRUE(german->isChecked());
  const auto* status = editor.form().findChild<QStatusBar*>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->currentMessage(), "The language changes when the editor starts again.");
}

}  // namespace
