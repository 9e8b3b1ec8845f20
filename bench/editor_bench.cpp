// The editor with a large island, without a screen: the time from the start to the map (and to
// the island check that follows it),
// choosing a structure and locating a row, editing a cell of that row through the table's model
// and undoing and redoing it, deleting its element and undoing that, each as the user would
// trigger it (the windows redraw as they do on screen), and the memory held. Usage: editor_bench
// ISLAND [STRUCTURE] [ROW] [COLUMN] (run with QT_QPA_PLATFORM=offscreen; the island's minimap
// picture should lie beside it).
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "app/mainwindow.h"
#include "document/document.h"
#include "document/problems.h"
#include "document/session.h"
#include "document/tablemodels.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/load.h"
#include "views/windows.h"

namespace {

// Resident memory now and at its peak, in megabytes.
double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}
// The peak since the last call of resetPeak (Linux keeps it per process).
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
double peakSinceResetMB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  double kb = 0;
  while (status >> word)
    if (word == "VmHWM:") status >> kb;
  return kb / 1024.0;
}
double peakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Calls `painted` when a widget of the class is about to be painted (the event's dispatch, which
// the caller's processEvents returns after, paints it).
struct PaintWatch : QObject {
  PaintWatch(const char* className, std::function<void()> painted)
      : className_(className), painted_(std::move(painted)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->inherits(className_)) painted_();
    return false;
  }
  const char* className_;
  std::function<void()> painted_;
};

void report(const char* step, const QElapsedTimer& timer) {
  std::printf("%-28s %8.1f ms   resident %7.1f MB   peak %7.1f MB\n", step,
              static_cast<double>(timer.nsecsElapsed()) / 1e6, residentMB(), peakMB());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer start;
  start.start();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_bench ISLAND [STRUCTURE] [ROW] [COLUMN]\n");
    return 2;
  }
  const QString island = QString::fromLocal8Bit(argv[1]);
  const int structure = argc > 2 ? std::atoi(argv[2]) : 13;  // 13: the simple objects
  const int row = argc > 3 ? std::atoi(argv[3]) : 5000;
  const int column = argc > 4 ? std::atoi(argv[4]) : 5;  // 5: an object's x, a whole number

  IslandDocument doc;

  EditingSession session{doc};
  TForm1 form1(doc, session, QCoreApplication::applicationDirPath());
  if (form1.startupFailed()) return 1;
  Windows windows(doc, session);
  form1.show();
  app.processEvents();
  report("windows shown", start);

  // The steps of the load as the document announces them, for where the time goes.
  QObject::connect(&doc, &IslandDocument::islandLoaded, [&] { report("  island read", start); });
  QObject::connect(&doc, &IslandDocument::loadFinished, [&] { report("  load finished", start); });
  // The map is there once its window has been drawn after the load.
  bool loadReturned = false, mapDrawn = false;
  PaintWatch mapPainted{"TDisplayForm", [&] { mapDrawn = loadReturned; }};
  app.installEventFilter(&mapPainted);
  form1.loadIslandFile(island);
  loadReturned = true;
  report("  load call returned", start);
  while (!mapDrawn) app.processEvents(QEventLoop::WaitForMoreEvents);
  report("start to map", start);
  app.removeEventFilter(&mapPainted);
  auto* problems = form1.findChild<IslandProblems*>();
  while (problems && problems->checking()) app.processEvents(QEventLoop::WaitForMoreEvents);
  report("  island checked", start);
  std::printf("%-28s %8d rows\n", "  table 12 data rows", doc.island().grids.GetNumLinesInGrid(12));

  // Save to another file: its time and the memory it needs beside the loaded editor (the fsync
  // of the atomic save included).
  {
    const double loaded = residentMB();
    resetPeak();
    const QTemporaryDir folder;  // with the pictures the save copies beside the island
    const QString saved = folder.filePath("saved.isd");
    QElapsedTimer step;
    step.start();
    const IslandDocument::SaveResult result = doc.save(saved);
    report(result.failure.isEmpty() ? "save" : "save (failed)", step);
    std::printf("%-28s %8.2f x the loaded editor (%.1f of %.1f MB)\n", "  save peak",
                peakSinceResetMB() / loaded, peakSinceResetMB(), loaded);
  }

  // One user step: the action and the events it causes (the windows' redraws), timed. An
  // action returns false when the editor refused it.
  auto userStep = [&app](const std::string& name, const std::function<bool()>& action) {
    QElapsedTimer step;
    step.start();
    const bool done = action();
    app.processEvents();
    report((done ? name : name + " (refused)").c_str(), step);
  };
  // The same for the core alone, without the windows.
  auto coreStep = [](const char* name, const std::function<void()>& action) {
    QElapsedTimer step;
    step.start();
    action();
    report(name, step);
  };

  userStep("choose structure", [&] { return form1.chooseStructure(structure), true; });
  std::printf("%-28s %8d rows\n", "  editor list rows",
              doc.island().grids.GetNumLinesInGrid(isd::TempGrid));
  userStep("locate a table row",
           [&] { return form1.GridMouseUp(structure - 1, Qt::LeftButton, row, 1), true; });
  userStep("locate an editor list row",
           [&] { return form1.GridMouseUp(isd::TempGrid, Qt::LeftButton, row, 1), true; });

  // Edits of the chosen structure's table while the editor list follows it.
  const int table = structure - 1;
  auto* model = qobject_cast<SectionTableModel*>(form1.gridView(table)->model());
  const QModelIndex cell = model->index(row - 1, column);
  const QString before = model->data(cell, Qt::EditRole).toString();
  userStep("edit a cell", [&] {
    return model->setData(cell, QString::number(before.toLongLong() + 1), Qt::EditRole);
  });
  userStep("undo it", [&] { return doc.undoStack().undo(), true; });
  userStep("redo it", [&] { return doc.undoStack().redo(), true; });
  // The same island apart from the document, for the core alone.
  isd::Island core;
  core.setDecimalSeparator(doc.island().decimalSeparator());
  isd::OpenIsland(core, island.toStdString());
  isd::IslandChange removal;
  coreStep("  core: delete an element", [&] { removal = isd::deleteElement(core, table, row); });
  coreStep("  core: undo it", [&] { isd::revertChange(core, removal); });
  userStep("delete its element", [&] { return doc.deleteElement(table, row); });
  userStep("undo the delete", [&] { return doc.undoStack().undo(), true; });
  std::printf("%-28s %8d steps\n", "  undo history", doc.undoStack().count());

  return 0;
}
