// "isdtool new" writes the very file that a freshly started editor writes when a new island is
// started from a picture and then written with "Test Insel schreiben".
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>

#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "map_test_support.h"
#include "views/windows.h"

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Values {
  int size, clime, difficulty;
};

// The editor as it starts, driven as a user would: the controls set, the template button
// with a picture, then the write button, both dialogs answered with the given files.
QByteArray writtenByTheEditor(const QTemporaryDir& dir, const Values& v, const QString& out) {
  const QString picture = maptest::writePicture(dir, "template.png", 64, QColor(40, 90, 200));
  MainDialogs dialogs;
  dialogs.openFile = [&](QWidget*, const QString&, const QString&) { return picture; };
  dialogs.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return out; };
  dialogs.confirm = [](QWidget*, const QString&, const QString&) { return true; };
  QStringList messages;
  dialogs.message = [&](QWidget*, const QString&, const QString& text) { messages << text; };

  IslandDocument doc;

  EditingSession session{doc};
  TForm1 form(doc, session, QString(ISD_TEST_DATA_DIR), dialogs);
  Windows windows(doc, session);
  form.show();
  form.islandSizeSpin()->setValue(v.size);
  if (v.clime == 1) form.KlimaPanelClick();  // "Okzident" at start; a click gives "Orient"
  form.difficultySpin()->setValue(v.difficulty);
  form.BitmapButtonClick();
  form.WriteButtonClick();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
  return contents(out);
}

QByteArray writtenByTheTool(const QStringList& options, const QString& out) {
  QProcess tool;
  tool.start(ISD_TOOL_PATH, QStringList{"new", out} + options);
  EXPECT_TRUE(tool.waitForFinished(120000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return contents(out);
}

TEST(NewIslandTool, WritesTheBytesOfTheEditorsTemplateAndWrite) {
  struct Case {
    Values values;
    QStringList options;  // the same values for the tool; none for the controls' start values
  } cases[] = {
      {{160, 0, 0}, {}},
      {{16, 1, 2}, {"--size", "16", "--climate", "1", "--difficulty", "2"}},
      {{200, 0, 1}, {"--size=200", "--difficulty=1"}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray editor = writtenByTheEditor(dir, c.values, dir.filePath("editor.isd"));
    const QByteArray tool = writtenByTheTool(c.options, dir.filePath("tool.isd"));
    ASSERT_FALSE(editor.isEmpty()) << c.values.size;
    EXPECT_TRUE(editor.startsWith("<Width>" + QByteArray::number(c.values.size) + "</Width>"));
    EXPECT_EQ(tool, editor) << "size " << c.values.size << ", climate " << c.values.clime
                            << ", difficulty " << c.values.difficulty;
  }
}

}  // namespace
