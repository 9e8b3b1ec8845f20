// The Problems window on the large island (about 100,000 objects): the refresh after one edit,
// one undo and one element duplicated in the middle of a table (the rows after it move). Each
// step is timed as the user waits for it: the edit through the document, the island check of
// the parts it can change (IslandProblems), the list and its counts, and the window's repaint.
// The target is under 100 ms a step. The check of the whole island at the load is printed as
// well. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/problems.h"
#include "document/session.h"
#include "island/columns.h"
#include "island/elements.h"
#include "large_island.h"
#include "views/problemswindow.h"

namespace {

struct Editor {
  QTemporaryDir dir;
  IslandDocument doc;
  EditingSession session{doc};
  IslandProblems problems{doc};
  std::unique_ptr<ProblemsWindow> window;

  Editor() {
    const QString path = dir.filePath("large.isd");
    QFile f(path);
    const std::string& bytes = isdbench::large().bytes;
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                                             static_cast<qint64>(bytes.size()))
      throw std::runtime_error("cannot write the large island");
    f.close();
    doc.loadSupportFiles({ISD_DATA_DIR});
    window = std::make_unique<ProblemsWindow>(problems, session);
    window->show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    if (!doc.open(path)) throw std::runtime_error("cannot load the large island");
    const double loadAndCheck = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    problems.checkAll();
    std::printf("load with the whole check %.0f ms, whole check alone %.0f ms: %s\n", loadAndCheck,
                static_cast<double>(timer.nsecsElapsed()) / 1e6,
                problems.summary().toUtf8().constData());
    QApplication::processEvents();
  }

  // The row of an object in the middle of table n.
  int middleObject(int table) const {
    const isd::SectionTables& grids = doc.island().grids;
    int row = grids.GetNumLinesInGrid(table) / 2;
    while (row > 1 && isd::rowKind(grids, table, row) != isd::RowKind::Object &&
           isd::rowKind(grids, table, row) != isd::RowKind::Single)
      --row;
    return row;
  }
};

// Made once in main, and gone before the application object.
std::unique_ptr<Editor> theEditor;

Editor& editor() {
  if (!theEditor) theEditor = std::make_unique<Editor>();
  return *theEditor;
}

// One step and the refresh it causes, the window repainted.
template <typename Step>
void timedStep(Step step) {
  step();
  QApplication::processEvents();
}

void BM_RefreshAfterCellEdit(benchmark::State& state) {
  Editor& e = editor();
  const int row = e.middleObject(isd::SimpleGrid);
  int k = 0;
  for (auto _ : state) {
    timedStep([&] {
      e.doc.setCell(isd::SimpleGrid, row, isd::ObjectCol::X, QString::number(4096 + (++k % 1000)));
    });
  }
  state.counters["findings"] = static_cast<double>(e.problems.findings().size());
  e.doc.undoStack().clear();
}
BENCHMARK(BM_RefreshAfterCellEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshAfterEditAndUndo(benchmark::State& state) {
  Editor& e = editor();
  const int row = e.middleObject(isd::NatureGrid);
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.doc.setCell(isd::NatureGrid, row, isd::ObjectCol::Y, QString::number(4096 + (++k % 1000)));
    QApplication::processEvents();
    state.ResumeTiming();
    timedStep([&] { e.doc.undoStack().undo(); });
  }
  e.doc.undoStack().clear();
}
BENCHMARK(BM_RefreshAfterEditAndUndo)->Unit(benchmark::kMillisecond)->UseRealTime();

// An element inserted in the middle: every row after it moves.
void BM_RefreshAfterDuplicateObject(benchmark::State& state) {
  Editor& e = editor();
  const int row = e.middleObject(isd::SimpleGrid);
  for (auto _ : state) {
    timedStep([&] { e.doc.duplicateElement(isd::SimpleGrid, row); });
    state.PauseTiming();
    e.doc.undoStack().undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  e.doc.undoStack().clear();
}
BENCHMARK(BM_RefreshAfterDuplicateObject)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  editor();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theEditor.reset();
  return 0;
}
