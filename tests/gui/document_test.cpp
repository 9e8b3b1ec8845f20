// The document alone: what it announces, and in which order, when an island is loaded or
// started and when a structure is chosen.
#include "document/document.h"
#include "document/session.h"
#include "document_access.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "island/structures.h"
#include "map_test_support.h"
#include "support/island_bytes.h"

namespace {

// Records the document's signals by name, with their arguments where they matter.
struct SignalLog {
  // Every connection below uses this object as its receiver, so destroying the log disconnects
  // them all and a later signal cannot reach a destroyed log.
  QObject context;
  QStringList events;

  // Connects to an already built document, so only signals sent after this point are recorded; the
  // tests create the log after their setup for that reason.
  explicit SignalLog(IslandDocument& d) {
    // Builds one slot per signal name that appends only that name, for signals whose arguments the
    // tests do not check.
    auto note = [this](const char* name) { return [this, name] { events << name; }; };
    QObject::connect(&d, &IslandDocument::busyChanged, &context,
                     [this](bool b) { events << (b ? "busy" : "idle"); });
    QObject::connect(&d, &IslandDocument::loadStarted, &context, note("loadStarted"));
    QObject::connect(&d, &IslandDocument::loadFinished, &context, note("loadFinished"));
    QObject::connect(&d, &IslandDocument::islandAboutToBeReplaced, &context,
                     note("aboutToBeReplaced"));
    QObject::connect(&d, &IslandDocument::tablesAboutToBeReset, &context,
                     note("tablesAboutToBeReset"));
    QObject::connect(&d, &IslandDocument::tablesReset, &context, note("tablesReset"));
    QObject::connect(&d, &IslandDocument::tableAboutToBeReset, &context,
                     [this](int g) { events << QString("tableAboutToBeReset %1").arg(g); });
    QObject::connect(&d, &IslandDocument::tableReset, &context,
                     [this](int g) { events << QString("tableReset %1").arg(g); });
    QObject::connect(&d, &IslandDocument::islandLoaded, &context, note("islandLoaded"));
    QObject::connect(
        &d, &IslandDocument::picturesFound, &context, [this](const QString& m, const QString& t) {
          // Only file names are recorded, so the expected lists do not depend on the temporary
          // folder's path.
          events << "picturesFound " + QFileInfo(m).fileName() + " " + QFileInfo(t).fileName();
        });
    QObject::connect(&d, &IslandDocument::islandStarted, &context, [this](const QString& p) {
      events << "islandStarted " + QFileInfo(p).fileName();
    });
    QObject::connect(&d, &IslandDocument::structureChosen, &context,
                     [this](int k) { events << QString("structureChosen %1").arg(k); });
    // The log's signals come from the document's log object rather than the document, and land in
    // the same list in the order they were sent.
    QObject::connect(&d.log(), &IslandLog::cleared, &context, note("logCleared"));
    QObject::connect(&d.log(), &IslandLog::lineAdded, &context,
                     [this](const QString& l) { events << "log " + l; });
    QObject::connect(&d, &IslandDocument::progressMade, &context,
                     [this](int row) { events << QString("progress %1").arg(row); });
  }

  // The events without the log lines and progress reports of the section readers.
  QStringList withoutReaders() const {
    // Drops every progress entry and every log line except those starting with Image: "progress 1"
    // and "log Panels cleared" go, "log Image file ..." stays.
    QStringList out;
    for (const QString& e : events)
      if (!e.startsWith("progress") && !(e.startsWith("log ") && !e.startsWith("log Image")))
        out << e;
    return out;
  }
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every file the tests write goes into this folder.
    ASSERT_TRUE(dir.isValid());
    // Fills the reference lists directly into the island, without the document's edits, before any
    // test loads a file.
    isdtest::loadRepositoryReferenceLists(maptest::writable(doc));
  }
  QString file(const QString& name, const isdtest::Bytes& bytes) {
    return maptest::writeFile(dir, name, bytes);
  }
  QString picture(const QString& name) { return maptest::writePicture(dir, name, 16, Qt::green); }

  QTemporaryDir dir;
  IslandDocument doc;
  // Declared after doc, so it is built from a finished document and destroyed before it.
  EditingSession session{doc};
};

TEST_F(DocumentTest, ALoadAnnouncesItsStepsInTheOrderOfTheLoadFlow) {
  // Written before the island so the load finds a minimap beside a.isd.
  picture("a_minimap.png");
  const QString path = file("a.isd", isdtest::standardHeader(32, 32));
  // Created after the file is written, so only the open's signals are recorded.
  SignalLog log(doc);
  ASSERT_TRUE(doc.open(path));
  // busy and idle bracket the whole load; the island replacement and the table reset come before
  // islandLoaded, and the picture search comes after it.
  EXPECT_EQ(
      log.withoutReaders(),
      (QStringList{"busy", "loadStarted", "aboutToBeReplaced", "tablesAboutToBeReset",
                   "tablesReset", "islandLoaded", "log Image file " + dir.filePath("a_minimap.png"),
                   "picturesFound a_minimap.png a.png", "loadFinished", "idle"}));
  EXPECT_TRUE(log.events.contains("log Panels cleared"));
  // The section readers' lines are filtered out of withoutReaders, so they are checked on the full
  // list.
  EXPECT_TRUE(log.events.contains("progress 1"));
  EXPECT_EQ(doc.fileName(), path);
  EXPECT_EQ(doc.island().TheIsland.IWidth, 32);
  EXPECT_FALSE(doc.busy());
}

TEST_F(DocumentTest, AFailedLoadReplacesNothing) {
  ASSERT_TRUE(doc.open(file("a.isd", isdtest::standardHeader(32, 32))));
  doc.chooseStructure(isd::BuildBlockerStructure);
  SignalLog log(doc);
  // Opening a missing file returns a failure text instead of throwing, and announces only the
  // load's start and end.
  const isd::LoadResult read = doc.open(dir.filePath("missing.isd"));
  EXPECT_EQ(read.failure, "No such file or directory");
  EXPECT_EQ(log.events, (QStringList{"busy", "loadStarted", "loadFinished", "idle"}));
  // The earlier file and the chosen structure survive the failed load.
  EXPECT_EQ(doc.fileName(), dir.filePath("a.isd"));
  EXPECT_EQ(doc.editStructure(), isd::BuildBlockerStructure);
}

TEST_F(DocumentTest, ALoadWithoutPicturesAndAReaderErrorStillEndTheLoad) {
  isdtest::Bytes bad = isdtest::standardHeader(32, 32);
  // A key of 12x in a SnapPartner entry makes the reader throw during the load.
  bad.s("<SnapPartner><i><k>12x</k>").crlf().s("<v>5</v></i>").crlf().s("</SnapPartner>").crlf();
  SignalLog log(doc);
  EXPECT_THROW(doc.open(file("bad.isd", bad)), std::exception);
  const QStringList events = log.withoutReaders();
  EXPECT_FALSE(events.contains("islandLoaded"));
  // Even after the exception, the last two signals still close the load.
  EXPECT_EQ(events.mid(events.size() - 2), (QStringList{"loadFinished", "idle"}));
  log.events.clear();
  ASSERT_TRUE(doc.open(file("b.isd", isdtest::standardHeader(32, 32))));
  // With no minimap beside b.isd nothing is found, yet the log still names the file it looked for.
  EXPECT_FALSE(log.events.join('|').contains("picturesFound"));
  EXPECT_TRUE(log.events.contains("log Image file " + dir.filePath("b_minimap.png")));
}

TEST_F(DocumentTest, ANewIslandReplacesTheOldOneAndReportsItsStatusRows) {
  ASSERT_TRUE(doc.open(file("a.isd", isdtest::standardHeader(32, 32))));
  doc.chooseStructure(isd::LakesStructure);
  SignalLog log(doc);
  const QString pic = picture("pic.png");
  // Starting from a picture sends no loadStarted or loadFinished; the structure choice is reset to
  // 0 before the tables, and the progress rows follow islandStarted.
  doc.startFromPicture(pic, 48, 1, 2);
  EXPECT_EQ(log.events,
            (QStringList{"busy", "aboutToBeReplaced", "logCleared", "tableAboutToBeReset -1",
                         "tableReset -1", "structureChosen 0", "tablesAboutToBeReset",
                         "tablesReset", "islandStarted pic.png", "progress 1", "progress 14",
                         "progress 15", "progress 18", "idle"}));
  EXPECT_EQ(doc.templatePicture(), pic);
  // A started island has no file name until it is saved.
  EXPECT_TRUE(doc.fileName().isEmpty());
  EXPECT_EQ(doc.editStructure(), isd::NoStructure);
  EXPECT_EQ(doc.island().TheIsland.IWidth, 48);
  EXPECT_EQ(doc.island().TheIsland.IClime, 1);
}

TEST_F(DocumentTest, ChoosingAStructureFillsTheEditorListThenAnnouncesIt) {
  // One build-blocker polygon of two points.
  isdtest::Bytes b = isdtest::standardHeader(32, 32);
  // Each point is a blob of two 64-bit integers, x then y = 4096, so the two points give two rows
  // in the build-blocker grid.
  b.s("<BuildBlockerShapes><i><Polygon>");
  for (int64_t x : {8192, 12288}) {
    isdtest::Bytes point;
    point.i64(x).i64(4096);
    b.s("<i>").blob(point).s("</i>").crlf();
  }
  b.s("</Polygon>").crlf().s("</i>").crlf().s("</BuildBlockerShapes>").crlf();
  ASSERT_TRUE(doc.open(file("a.isd", b)));
  ASSERT_EQ(doc.island().grids.GetNumLinesInGrid(isd::BuildBlockGrid), 2);
  SignalLog log(doc);
  doc.chooseStructure(isd::BuildBlockerStructure);
  // At least the three reset entries, the help line and the announcement.
  ASSERT_GE(log.events.size(), 4);
  EXPECT_EQ(log.events.mid(0, 3),
            (QStringList{"logCleared", "tableAboutToBeReset -1", "tableReset -1"}));
  EXPECT_EQ(log.events.last(), "structureChosen 1");
  EXPECT_TRUE(log.events[3].startsWith("log "));  // the structure's help
  EXPECT_EQ(doc.editStructure(), isd::BuildBlockerStructure);
  // The editor list (TempGrid) receives the two build-blocker rows.
  EXPECT_EQ(doc.island().grids.GetNumLinesInGrid(isd::TempGrid), 2);

  log.events.clear();
  // Choosing the current structure again, or a number with no structure, emits nothing.
  doc.chooseStructure(isd::BuildBlockerStructure);  // the same again: nothing
  doc.chooseStructure(21);                          // no structure: nothing
  EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(DocumentTest, SharedViewStateIsAnnouncedOnlyWhenItChanges) {
  int switches = 0, opacities = 0;
  QObject context;
  QObject::connect(&session, &EditingSession::showTextureAlphasChanged, &context,
                   [&] { ++switches; });
  QObject::connect(&session, &EditingSession::textureOpacityChanged, &context,
                   [&] { ++opacities; });
  // Texture alphas start shown, so setting true again sends no signal.
  EXPECT_TRUE(session.showTextureAlphas());
  session.setShowTextureAlphas(true);
  session.setShowTextureAlphas(false);
  session.setShowTextureAlphas(false);
  session.setTextureOpacity(192);
  session.setTextureOpacity(64);
  // Only the change to false counts; one opacity signal after setting 192 and then 64 means 192
  // was already the value.
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(opacities, 1);
  EXPECT_FALSE(session.showTextureAlphas());
  EXPECT_EQ(session.textureOpacity(), 64);
}

}  // namespace
