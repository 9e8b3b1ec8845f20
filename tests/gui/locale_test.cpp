// The editor and the tool take the decimal separator from the same rule, so that both write the
// same island file whatever the system's number format.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "island/tables.h"

#include "editor_harness.h"
#include "support/comma_locale.h"

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The locale's variables for the time of one test, then the C locale again.
class LocaleScope {
 public:
  LocaleScope(const std::string& folder, const char* name) {
    if (!folder.empty()) ::setenv("LOCPATH", folder.c_str(), 1);
    ::setenv("LC_ALL", name, 1);
  }
  ~LocaleScope() {
    ::unsetenv("LOCPATH");
    ::setenv("LC_ALL", "C", 1);
  }
};

const QString kDemo = QString(ISD_TEST_DATA_DIR) + "/../samples/demo.isd";

// The demo island with the x of its first surf line typed as `x` (a fraction in the system's
// format) in an editor started in the current locale, as "Test Insel schreiben" writes it.
QByteArray writtenByTheEditor(const QString& x, const QString& out) {
  guitest::FakeDialogs fake;
  fake.saveAnswers << out;
  IslandDocument doc;
  EditingSession session{doc};
  TForm1 form(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
  EXPECT_FALSE(form.startupFailed());
  form.loadIslandFile(kDemo);
  SectionTableModel* surf = guitest::MainWindowTester(form).gridModel(isd::SurfLinesGrid);
  EXPECT_TRUE(surf->setData(surf->index(0, 1), x, Qt::EditRole));
  form.WriteButtonClick();
  EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("; ").toStdString();
  return contents(out);
}

int runTool(const QStringList& args) {
  QProcess tool;
  tool.start(ISD_TOOL_PATH, args);
  EXPECT_TRUE(tool.waitForFinished(120000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return tool.exitCode();
}

// The same edit with the tool in the current locale: the demo exported, the cell changed in its
// comma-separated file from `was` to `x`, and imported.
QByteArray importedByTheTool(const QTemporaryDir& dir, const QString& was, const QString& x,
                             const QString& out) {
  const QString tables = dir.filePath("tables");
  runTool({"export", kDemo, tables});
  QFile csv(tables + "/SurfLinesGrid.csv");
  EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
  QByteArray text = csv.readAll();
  csv.close();
  EXPECT_TRUE(text.contains(was.toUtf8())) << text.left(200).toStdString();
  text.replace(was.toUtf8(), x.toUtf8());
  EXPECT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
  csv.write(text);
  csv.close();
  runTool({"import", kDemo, tables, out});
  return contents(out);
}

// A fraction typed in the system's format is the same number to the editor and the tool: under
// a "," locale and under "." both write the same island.
TEST(DecimalSeparatorTest, EditorAndToolWriteTheSameBytesUnderACommaAndAPoint) {
  const std::string folder = isdtest::commaLocaleFolder();
  if (folder.empty()) GTEST_SKIP() << "no de_DE locale sources (Debian package locales)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray editorComma, toolComma;
  {
    LocaleScope german(folder, isdtest::kCommaLocale);
    editorComma = writtenByTheEditor("100,5", dir.filePath("editor-comma.isd"));
    // The export quotes a field that holds the separator.
    toolComma = importedByTheTool(dir, "\"107,5585632324218750\"", "\"100,5\"",
                                  dir.filePath("tool-comma.isd"));
  }
  const QByteArray editorPoint = writtenByTheEditor("100.5", dir.filePath("editor-point.isd"));
  ASSERT_FALSE(editorComma.isEmpty());
  EXPECT_NE(editorComma, contents(kDemo));  // the edit is in the file
  EXPECT_EQ(editorComma, toolComma);
  EXPECT_EQ(editorComma, editorPoint);
}

// The first surf line's x as the editor's table shows it, and as the tool exports it.
QString shownByTheEditor() {
  guitest::FakeDialogs fake;
  IslandDocument doc;
  EditingSession session{doc};
  TForm1 form(doc, session, QString(ISD_TEST_DATA_DIR), fake.dialogs());
  form.loadIslandFile(kDemo);
  return guitest::MainWindowTester(form).cell(isd::SurfLinesGrid, 1, 1);
}

QString exportedByTheTool(const QTemporaryDir& dir) {
  const QString tables = dir.filePath("shown");
  runTool({"export", kDemo, tables});
  QFile csv(tables + "/SurfLinesGrid.csv");
  EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
  csv.readLine();  // the titles
  const QString record = QString::fromUtf8(csv.readLine());
  // The second field, quoted when it holds the separator.
  const QString rest = record.section(',', 1);
  return rest.startsWith('"') ? rest.section('"', 1, 1) : rest.section(',', 0, 0);
}

// Both take the separator by one rule, also where the system names a locale it has not
// installed (a library of its own could know that locale's format, the C library does not).
TEST(DecimalSeparatorTest, EditorAndToolShowFractionsAlikeInEveryLocale) {
  const std::string folder = isdtest::commaLocaleFolder();
  struct Case {
    const char* name;
    std::string folder;
    const char* locale;
  };
  std::vector<Case> cases = {{"C", "", "C"}, {"German, not installed", "", isdtest::kCommaLocale}};
  if (!folder.empty()) cases.push_back({"German", folder, isdtest::kCommaLocale});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    LocaleScope locale(c.folder, c.locale);
    EXPECT_EQ(shownByTheEditor(), exportedByTheTool(dir));
  }
}

}  // namespace
