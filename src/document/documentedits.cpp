// The document's edits: each core edit becomes one QUndoCommand; applying and reverting it
// announce every step to the windows, and the editor list follows its structure's table.
#include <QList>
#include <QUndoCommand>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "document/document.h"

#include "island/check.h"
#include "island/editorlist.h"
#include "island/exports.h"
#include "island/pointedits.h"
#include "island/reference.h"
#include "island/structures.h"
#include "island/tables.h"
#include "island/write.h"

namespace {

// Turns the exception's text into what the windows show, through isd::displayText.
QString messageOf(const std::exception& e) {
  return QString::fromStdString(isd::displayText(e.what()));
}

// Whether the change, taken as a whole, leaves every cell as it was: a text typed as the cell
// already shows it, or typed into a cell and then typed back. Only cell steps can do that.
bool changesNothing(const isd::IslandChange& change) {
  // Per cell, keyed by table, row and column: a pointer to the text before the cell's first step
  // and to the text after its last step. The pointers point into change.steps, which the loop does
  // not alter.
  std::map<std::tuple<int, int, int>, std::pair<const std::string*, const std::string*>> cells;
  for (const isd::EditStep& step : change.steps) {
    const auto* cell = std::get_if<isd::CellStep>(&step);
    // Any step that is not a cell step makes the change count as a real change.
    if (!cell) return false;
    // try_emplace keeps the first step's before text. For the same cell it only reports first ==
    // false, so the later steps update just the after text.
    auto [it, first] =
        cells.try_emplace({cell->table, cell->row, cell->column}, &cell->before, &cell->after);
    if (!first) it->second.second = &cell->after;  // the cell's text after its last step
  }
  // Example: "a"→"b" then "b"→"a" on one cell leaves the pair "a"/"a" and gives true. all_of on an
  // empty map is true, so a change without steps also counts as changing nothing.
  return std::all_of(cells.begin(), cells.end(),
                     [](const auto& c) { return *c.second.first == *c.second.second; });
}

// One cell of one table, as the key under which typing into it again merges.
qint64 cellKey(int table, int row, int col) {
  // The table, raised by one, sits from bit 48, the row from bit 12 and the column in the low 12
  // bits. Example: table 0, row 3, column 5 gives (1<<48)|(3<<12)|5. For any table ≥ 0 the key is
  // at least 2^48, so it never reads as the -1 that means "no merging".
  return (qint64(table + 1) << 48) | (qint64(row) << 12) | qint64(col);
}

}  // namespace

// One edit of the island: redo applies its change, undo reverts it. Edits of the same cell one
// after the other merge into one step. A change pushed as applied (a brush stroke) is only
// announced at its first redo.
class IslandDocument::Command : public QUndoCommand {
 public:
  // ToApply: the first redo applies the change. Applied: the change is already in the island, and
  // the first redo only tells the windows.
  enum class Pushed { ToApply, Applied };
  // The change's name becomes the undo text. A negative mergeKey makes id() -1, so the command
  // never merges.
  Command(IslandDocument& d, isd::IslandChange change, qint64 mergeKey,
          Pushed pushed = Pushed::ToApply)
      : QUndoCommand(QString::fromStdString(change.name)),
        d_(d),
        change_(std::move(change)),
        key_(mergeKey),
        applied_(pushed == Pushed::Applied) {}

  // QUndoStack::push calls redo at once. Clearing applied_ makes every later redo, after an undo,
  // apply the change for real.
  void redo() override {
    d_.applyChange(change_, applied_ ? Direction::Announce : Direction::Apply);
    applied_ = false;
  }
  // Reverting goes through the same relay, so the windows hear each reverted step.
  void undo() override { d_.applyChange(change_, Direction::Revert); }
  // QUndoStack tries mergeWith only between commands of equal id other than -1. Every mergeable
  // command shares id 1, and the key decides.
  int id() const override { return key_ >= 0 ? 1 : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* later = static_cast<const Command*>(other);  // the same id: the same class
    if (later->key_ != key_) return false;
    // A copy is taken because QUndoStack deletes the later command once the merge succeeds.
    change_.append(isd::IslandChange(later->change_));
    // Typed back to what it was: the step goes, and with it the modified mark it brought.
    setObsolete(changesNothing(change_));
    return true;
  }

 private:
  IslandDocument& d_;
  isd::IslandChange change_;
  qint64 key_;
  // True only between construction as Pushed::Applied and the first redo.
  bool applied_;
};

// Passes every step of a change on as the document's signals. The editor list shows its
// structure's table: each step of that table is announced for the list as well.
class IslandDocument::Relay : public isd::ChangeListener {
 public:
  // The editor list's table is read once per relay, that is once per applied, reverted or
  // announced change.
  explicit Relay(IslandDocument& d) : d_(d), mirrored_(d.mirroredTable()) {}

  // Every grid a step touched, in the order first touched, each once. It goes out with
  // islandEdited.
  QList<int> touched;
  // Only whether some raster or the header changed is kept. applyChange emits one signal for each
  // after all steps.
  bool rasters = false;
  bool header = false;

  // Each row and cell notice goes out for the table and, when the editor list mirrors it, again
  // for TempGrid with the same row numbers.
  void rowsAboutToBeRemoved(int table, int first, int count) override {
    for (int grid : shownIn(table)) emit d_.rowsAboutToBeRemoved(grid, first, count);
  }
  void rowsRemoved(int table, int first, int count) override {
    for (int grid : shownIn(table)) emit d_.rowsRemoved(grid, first, count);
  }
  void rowsAboutToBeInserted(int table, int first, int count) override {
    for (int grid : shownIn(table)) emit d_.rowsAboutToBeInserted(grid, first, count);
  }
  void rowsInserted(int table, int first, int count) override {
    for (int grid : shownIn(table)) emit d_.rowsInserted(grid, first, count);
  }
  void cellsChanged(int table, int first, int last) override {
    for (int grid : shownIn(table)) emit d_.cellsChanged(grid, first, last);
  }
  // The layer and rectangle are dropped; rastersChanged carries neither.
  void rasterChanged(isd::RasterLayer, const isd::RasterRect&) override { rasters = true; }
  void headerChanged(isd::HeaderValue) override { header = true; }

 private:
  // The table, and the editor list when it shows that table; both count as touched.
  QList<int> shownIn(int table) {
    QList<int> grids{table};
    if (table == mirrored_) grids << isd::TempGrid;
    for (int grid : grids)
      if (!touched.contains(grid)) touched << grid;
    return grids;
  }

  IslandDocument& d_;
  int mirrored_;
};

// -2 rather than -1: per the problems check, -1 is the editor list's own grid. With -2, a step on
// that grid never counts as the mirrored table.
int IslandDocument::mirroredTable() const {
  return isd::isTableStructure(editStructure_) ? isd::structureInfo(editStructure_).table : -2;
}

// Real tables pass through unchanged. TempGrid stands for its structure's table, or -1 when the
// edit structure has none; callers treat any negative value as "no table".
int IslandDocument::sourceTable(int grid) const {
  if (grid != isd::TempGrid) return grid;
  const int table = mirroredTable();
  return table >= 0 ? table : -1;
}

// The first entry of editorColumnMap whose editor column matches gives the table column. {-1, -1}
// comes back when there is no mirrored table, the column is out of range or the column is not
// mapped.
std::pair<int, int> IslandDocument::editorCellSource(int col) const {
  const int table = sourceTable(isd::TempGrid);
  if (table < 0 || col < 0 || col >= isl_.grids.columnCount(isd::TempGrid)) return {-1, -1};
  for (const auto& [to, from] : isd::editorColumnMap(editStructure_))
    if (to == col) return {table, from};
  return {-1, -1};
}

// A fresh relay per call, so the touched list and flags start empty. Announce leaves the island as
// it is and only reports the steps.
void IslandDocument::applyChange(const isd::IslandChange& change, Direction direction) {
  Relay relay(*this);
  switch (direction) {
    case Direction::Apply:
      isd::applyChange(isl_, change, &relay);
      break;
    case Direction::Revert:
      isd::revertChange(isl_, change, &relay);
      break;
    case Direction::Announce:
      isd::announceChange(isl_, change, relay);
      break;
  }
  // rastersChanged and headerChanged come before islandEdited. IslandProblems sets wholeIsland_ on
  // them and reads it in its islandEdited handler. islandEdited goes out even when no table was
  // touched.
  if (relay.rasters) emit rastersChanged();
  if (relay.header) emit headerChanged();
  emit islandEdited(relay.touched);
}

// make applies the change to the island and returns it. A throw from make is taken as nothing
// applied.
bool IslandDocument::edit(const std::function<isd::IslandChange(isd::Island&)>& make,
                          qint64 mergeKey) {
  if (busy_) return false;
  isd::IslandChange change;
  try {
    change = make(isl_);
  } catch (const std::exception& e) {
    // A refused edit has changed nothing.
    emit editRefused(messageOf(e));
    return false;
  }
  // An edit that changes nothing is undone at once and counts as success, with no undo step and no
  // modified mark.
  if (changesNothing(change)) {
    isd::revertChange(isl_, change);
    return true;
  }
  // The GUID last written into each of these tables is kept for newElementChoice, which offers it
  // to the next new element there.
  for (int table : {isd::SimpleGrid, isd::HandleGrid, isd::NatureGrid, isd::GrassGrid})
    if (const auto guid = isd::lastWrittenGUID(change, table)) lastGUIDs_[table] = *guid;
  // The core has applied the edit; the command applies it again where the windows hear of
  // every step.
  isd::revertChange(isl_, change);
  // push calls redo, which applies the change again through a relay.
  undo_.push(new Command(*this, std::move(change), mergeKey));
  return true;
}

void IslandDocument::pushApplied(isd::IslandChange change) {
  // An empty stroke leaves no undo step.
  if (change.empty()) return;
  // Key -1: a stroke never merges with the step before it.
  undo_.push(new Command(*this, std::move(change), -1, Command::Pushed::Applied));
}

void IslandDocument::generateFile() {
  // Works on the island directly: no undo step and no signal from here.
  isd::InitNewIsland(isl_);
}

void IslandDocument::beginStroke(const QString& name) {
  // Replaces any stroke already running. The stroke changes the island dab by dab, and endStroke
  // pushes the sum.
  stroke_ = std::make_unique<isd::BrushStroke>(name.toStdString());
}

// Without beginStroke, nothing is painted and an empty rectangle comes back.
isd::RasterRect IslandDocument::strokeRaster(const isd::RasterPatch& patch) {
  if (!stroke_) return {};
  const isd::RasterRect touched = stroke_->add(isl_, patch);
  // Only a non-empty rectangle is announced; EditingSession rescales its heights on strokeDabbed.
  if (touched.width > 0 && touched.height > 0) emit strokeDabbed(touched);
  return touched;
}

bool IslandDocument::beginNatureStroke(const QString& name,
                                       const isd::NatureBrushSettings& settings, uint64_t seed,
                                       bool erase) {
  if (busy_) return false;
  // A non-empty text from natureSettingsProblem refuses the stroke before any NatureStroke exists.
  if (const std::string why = isd::natureSettingsProblem(settings, erase); !why.empty()) {
    emit editRefused(QString::fromStdString(why));
    return false;
  }
  natureStroke_ = std::make_unique<isd::NatureStroke>(isl_, settings, seed, name.toStdString());
  // Chooses erase or paint for every dab of this stroke.
  natureErase_ = erase;
  return true;
}

isd::NatureDabResult IslandDocument::strokeNature(const isd::BrushDab& dab) {
  if (!natureStroke_) return {};
  isd::NatureDabResult result;
  try {
    result = natureErase_ ? natureStroke_->erase(isl_, dab) : natureStroke_->paint(isl_, dab);
  } catch (const std::exception& e) {
    emit editRefused(messageOf(e));  // the dab has changed nothing
    return {};
  }
  // A dab that added and removed nothing is not announced.
  if (result.added + result.removed > 0) emit strokeDabbed(result.touched);
  return result;
}

std::optional<std::vector<int>> IslandDocument::natureRowsIn(double west, double south, double east,
                                                             double north) const {
  if (!natureStroke_) return std::nullopt;
  // rectangle takes its sides as west, north, east, south, so south and north are passed in
  // swapped places here.
  return natureStroke_->rowsIn(isd::NatureArea::rectangle(west, north, east, south));
}

// Takes the running stroke's change, ends both strokes and pushes the change as already applied.
void IslandDocument::endStroke() {
  isd::IslandChange change;
  if (stroke_) change = stroke_->take();
  if (natureStroke_) change = natureStroke_->take();
  stroke_.reset();
  natureStroke_.reset();
  pushApplied(std::move(change));
}

bool IslandDocument::setCell(int grid, int row, int col, const QString& text) {
  int table = grid;
  int column = col;
  // An editor list column is first mapped to its section table and column.
  if (grid == isd::TempGrid) {
    std::tie(table, column) = editorCellSource(col);
    if (table < 0) {
      emit editRefused(tr("Column %1 of the editor list has no place in a section table").arg(col));
      return false;
    }
  }
  // islandBytes gets the cell's current bytes with the text. An unchanged result leaves the island
  // alone and still reports success.
  const std::string bytes = islandBytes(text, isl_.grids.GetFromGrid(table, column, row));
  if (bytes == isl_.grids.GetFromGrid(table, column, row)) return true;
  // The cell's own merge key makes successive edits of one cell a single undo step.
  if (!edit([&](isd::Island& isl) { return isd::setCell(isl, table, row, column, bytes); },
            cellKey(table, row, column)))
    return false;
  warnAboutPosition(table, row);
  return true;
}

// Only the edited row is checked. The first "outside-island" finding gives one warning; the edit
// stays.
void IslandDocument::warnAboutPosition(int table, int row) {
  for (const isd::Finding& f : isd::checkRows(isl_, table, row, row))
    if (f.code == "outside-island") {
      emit editWarned(tr("Taken, but %1 row %2: %3")
                          .arg(QString::fromLatin1(isd::gridInfo(table).pageCaption))
                          .arg(row)
                          .arg(QString::fromStdString(f.message)));
      return;
    }
}

bool IslandDocument::setEditorCells(int row, const std::vector<std::pair<int, QString>>& cells) {
  const int table = sourceTable(isd::TempGrid);
  if (table < 0) return false;
  std::vector<isd::CellText> texts;
  // Every column is mapped before any edit, so one unmapped column refuses the whole row.
  for (const auto& [col, text] : cells) {
    const auto [source, column] = editorCellSource(col);
    if (source < 0) {
      emit editRefused(tr("Column %1 of the editor list has no place in a section table").arg(col));
      return false;
    }
    const std::string_view now = isl_.grids.GetFromGrid(table, column, row);
    std::string bytes = islandBytes(text, now);
    if (bytes != now) texts.push_back({column, std::move(bytes)});
  }
  // When no cell would change, nothing is edited and true comes back.
  if (texts.empty()) return true;
  if (!edit([&](isd::Island& isl) { return isd::setCells(isl, table, row, texts); })) return false;
  warnAboutPosition(table, row);
  return true;
}

int IslandDocument::insertElement(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return 0;
  const isd::SectionTables& g = isl_.grids;
  const isd::ElementIndex elements(g, table);
  // Before the element of the row; below the data (or in the rows before the first element,
  // which belong to none) after the last element or before the first.
  int at = g.GetNumLinesInGrid(table) + 1;
  if (const int n = elements.elementOfRow(row); n > 0)
    at = elements.rows(n).first;
  else if (row >= 1 && row <= g.GetNumLinesInGrid(table) && elements.count() > 0)
    at = elements.rows(1).first;
  if (!edit([&](isd::Island& isl) { return isd::insertElement(isl, table, at); })) return 0;
  return at;
}

int IslandDocument::duplicateElement(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return 0;
  // The original element's range is read before the edit. An empty range, a row in no element,
  // refuses without editing.
  const isd::RowRange rows =
      isd::elementRows(isl_.grids, table, isd::elementOfRow(isl_.grids, table, row));
  if (rows.empty()) return 0;
  if (!edit([&](isd::Island& isl) { return isd::duplicateElement(isl, table, row); })) return 0;
  // The row just below the original element's last row, or 0 when refused.
  return rows.last + 1;
}

bool IslandDocument::deleteElement(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return false;
  return edit([&](isd::Island& isl) { return isd::deleteElement(isl, table, row); });
}

bool IslandDocument::isPointRow(int grid, int row) const {
  const int table = sourceTable(grid);
  return table >= 0 && isd::pointListOf(isl_.grids, table, row).has_value();
}

bool IslandDocument::deletePoint(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return false;
  return edit([&](isd::Island& isl) { return isd::deletePoint(isl, table, row); });
}

int IslandDocument::insertPointAfter(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return 0;
  if (!edit([&](isd::Island& isl) { return isd::insertPointHalfway(isl, table, row); })) return 0;
  // Either the row below the given one, or 0 when the edit was refused.
  return row + 1;
}

isd::NewElementChoice IslandDocument::newElementChoice(int table, int current) const {
  isd::NewElementChoice choice;
  choice.current = current;
  // The GUID is set only when an edit has already written one into this table; otherwise the
  // choice keeps its default.
  if (const auto it = lastGUIDs_.find(table); it != lastGUIDs_.end()) choice.guid = it->second;
  return choice;
}

int IslandDocument::insertElementBeside(int grid, int row) {
  const int table = sourceTable(grid);
  if (table < 0) return 0;
  // The row is worked out from the island before the edit.
  const int at = isd::newElementRowBeside(isl_.grids, table, row);
  const isd::NewElementChoice choice = newElementChoice(table, row);
  if (!edit([&](isd::Island& isl) { return isd::insertElementBeside(isl, table, row, choice); }))
    return 0;
  return at;
}

int IslandDocument::addElementWithValues(const isd::MapPoint& at,
                                         const std::vector<std::pair<int, QString>>& cells) {
  const int table = sourceTable(isd::TempGrid);
  if (table < 0) return 0;
  const int k = editStructure_;
  // The new element is expected to start on the row after the table's last line.
  const int row = isl_.grids.GetNumLinesInGrid(table) + 1;
  const isd::NewElementChoice choice = newElementChoice(table, 0);
  const bool added = edit([&](isd::Island& isl) {
    isd::IslandChange change = isd::addElementAt(isl, k, at, choice);
    try {
      // The values typed, over the new element's own; the position is already in place.
      std::vector<isd::CellText> texts;
      for (const auto& [col, text] : cells) {
        // Columns 1 and 2 and blank texts are skipped. Unmapped columns are passed over here
        // instead of refusing the whole edit.
        if (col == 1 || col == 2 || text.trimmed().isEmpty()) continue;
        const auto [source, column] = editorCellSource(col);
        if (source < 0) continue;
        const std::string_view now = isl.grids.GetFromGrid(table, column, row);
        std::string bytes = islandBytes(text.trimmed(), now);
        if (bytes != now) texts.push_back({column, std::move(bytes)});
      }
      if (!texts.empty()) change.append(isd::setCells(isl, table, row, texts));
    } catch (...) {
      // The added element is reverted before rethrowing, so the island is as before when edit
      // reports the refusal.
      isd::revertChange(isl, change);
      throw;
    }
    // The undo text names the whole step, the added element and its values together.
    change.name = tr("Add element").toStdString();
    return change;
  });
  return added ? row : 0;
}

bool IslandDocument::setClimate(int32_t clime) {
  return edit(
      [&](isd::Island& isl) { return isd::setHeaderValue(isl, isd::HeaderValue::Climate, clime); });
}

QString IslandDocument::whyNotEditable(int grid, int row, int col) const {
  int table = grid;
  int column = col;
  if (grid == isd::TempGrid) {
    // For the editor list, the question goes to the table and column the editor column maps to.
    std::tie(table, column) = editorCellSource(col);
    if (table < 0)
      return tr("Column %1 of the editor list has no place in a section table").arg(col);
  }
  return QString::fromStdString(isd::displayText(isd::whyNotEditable(isl_, table, row, column)));
}

// Lets a window report a refusal through the document's editRefused signal.
void IslandDocument::refuseEdit(const QString& why) {
  emit editRefused(why);
}
