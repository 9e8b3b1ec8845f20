// The island being edited: the Island with its file, its edits and their undo stack, the
// structure chosen for editing, and a signal for every change. The document is the one place
// that changes the island: windows read it (never a mutable one) and follow its signals; what
// the user is looking at lives in the editing session (session.h), and the log in IslandLog.
//
// Who listens to what (the windows connect in the order they are created: the main window,
// then the map, the palette, the texture viewer, the zoom window and the data-entry window):
// - the table models: the tables' resets, the rows and cells each edit touches;
// - the main window: the progress and texture reports, the island's replacement and the busy
//   state (its panels and buttons), the structure choice;
// - the map window: loads (its don't-react guard), the island and its pictures (size, edit
//   mode, background), the structure choice and every edit;
// - the palette: the structure choice (it hides while a structure is edited);
// - the zoom window and the data-entry window: the island's replacement, the structure choice
//   and every edit.
// Editing: the document owns the undo stack of the island's edits; its clean state is the
// island as last loaded, started or saved (the modified state). Each edit is announced step by
// step (rows removed and inserted, cells changed, rasters, header) and then as a whole
// (islandEdited, with the tables it touched), after every edit and every undo.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "document/islandlog.h"
#include "document/text.h"
#include "island/brushes.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/load.h"
#include "island/naturebrush.h"
#include "island/pointedits.h"
#include "island/records.h"

class IslandDocument : public QObject, private isd::IslandListener {
  Q_OBJECT
  class Relay;
  class Command;

 public:
  explicit IslandDocument(QObject* parent = nullptr);
  ~IslandDocument() override;

  // The island, to read: every change goes through the functions below, so that each is an
  // undo step and every window hears of it.
  const isd::Island& island() const { return isl_; }

  // --- Before the first island: the support files and the number format
  // Loads the GUID list, the texture list and the editor help from the first of `folders`
  // that holds each; false when no folder holds "EditorHelp.txt".
  bool loadSupportFiles(const std::vector<std::string>& folders);
  // The decimal separator of the fractions in the tables and the file.
  void setDecimalSeparator(char separator);

  // The island file last opened; empty before the first and after a template start.
  const QString& fileName() const { return fileName_; }
  // The picture the island was started from; empty for an island read from a file.
  const QString& templatePicture() const { return templatePicture_; }
  // A load or a template start runs: the commands that would start another wait.
  bool busy() const { return busy_; }
  // An island was loaded or started (it can be edited and saved).
  bool hasIsland() const { return !fileName_.isEmpty() || !templatePicture_.isEmpty(); }

  // --- Replacing the island

  // The load flow: reads the file; when that works, announces the replacement, empties the
  // tables and reads every section, then announces the loaded island and its pictures. A
  // ConversionError from a reader ends the load there (the caller shows it); loadFinished is
  // announced in every case.
  isd::LoadResult open(const QString& path);
  // A new island of size by size tiles from a picture (which becomes the map's background):
  // the previous island is replaced as by a load, the header filled and the status rows of a
  // new island reported.
  void startFromPicture(const QString& picture, int32_t size, int32_t clime, int32_t difficulty);

  // --- Editing and saving

  // The edits of the island since it was loaded or started; undo and redo run through it.
  QUndoStack& undoStack() { return undo_; }
  // Whether the island differs from the file it was loaded from or last saved to.
  bool isModified() const { return !undo_.isClean(); }

  // How a save ended: an empty failure when the file was written.
  struct SaveResult {
    QString failure;
    uint64_t bytes = 0;  // the size of the file written
    explicit operator bool() const { return failure.isEmpty(); }
  };
  // Writes the island to `path` in one atomic step. A file already there is kept first as
  // path + ".bak"; when that or the write fails, the file stays as it was and the island stays
  // modified. On success the island is saved (not modified) and `path` is its file from now
  // on; the pictures the map and the texture viewer show are copied beside it under the
  // island's picture names when none are there, so that it reopens with them.
  SaveResult save(const QString& path);

  // The edits. Each is one undo step (typing into one cell again merges with the step before);
  // a refused edit changes nothing, is announced through editRefused and returns false. Grid
  // -1 is the editor list: its row r is row r of the edited structure's table, its columns
  // reach that table through the structure's column assignment.
  bool setCell(int grid, int row, int col, const QString& text);
  // Several cells of one row of the editor list (column, text) as one step, validated together.
  bool setEditorCells(int row, const std::vector<std::pair<int, QString>>& cells);
  // A new element before the element of row `row` (after the last one for a row below the
  // data); a copy of the element of row `row` right after it; that element removed. The first
  // two return the first row of the new element, 0 when refused.
  int insertElement(int grid, int row);
  int duplicateElement(int grid, int row);
  bool deleteElement(int grid, int row);
  // Point by point. Whether row `row` is a point of a line or polygon (Delete and Insert act on
  // that point then); the point removed alone (refused below the fewest points its line or
  // polygon keeps); a point inserted after it, halfway to the next (the new row, 0 when
  // refused).
  bool isPointRow(int grid, int row) const;
  bool deletePoint(int grid, int row);
  int insertPointAfter(int grid, int row);
  // A new element right after the element of row `row`, beside it, with sensible values
  // (pointedits.h); its first row, 0 when refused.
  int insertElementBeside(int grid, int row);
  // A new element of the chosen structure at `at` (file units) with the values typed for
  // editor-list columns (column, text; the data-entry window): its first row in the editor
  // list, 0 when refused.
  int addElementWithValues(const isd::MapPoint& at,
                           const std::vector<std::pair<int, QString>>& cells);
  // What a new element of table n beside row `current` takes beyond the island: the element
  // the user is on, and the GUID last written into an object of that table.
  isd::NewElementChoice newElementChoice(int table, int current) const;
  // The climate of the island (0 "Okzident", 1 "Orient").
  bool setClimate(int32_t clime);
  // Generates the island file into the island's output buffer (island().out), as "Test Insel
  // schreiben" does before it asks for a name. Throws what the writer throws.
  void generateFile();
  // Saves the file generateFile made under `path` in one atomic step; the island stays as it
  // is (modified or not: this is a copy, not the island's file).
  SaveResult saveGenerated(const QString& path);

  // --- A brush stroke: its dabs are applied as they come (strokeDabbed says what each
  // touched, so the zoom window redraws that alone), and the stroke is one undo step when it
  // ends (the other windows hear of it then).
  void beginStroke(const QString& name);
  bool stroking() const { return stroke_ != nullptr || natureStroke_ != nullptr; }
  // Applies one raster dab; the rectangle it changed (width 0 for none).
  isd::RasterRect strokeRaster(const isd::RasterPatch& patch);
  // A nature brush stroke: its dabs plant (or, with `erase`, remove) objects of the settings'
  // table, each told through strokeDabbed with the tiles whose objects changed. The settings
  // are checked first: when they cannot paint or erase, the edit is refused (editRefused) and
  // no stroke starts (false). A dab that fails (no free HID left) is refused the same way and
  // changes nothing.
  bool beginNatureStroke(const QString& name, const isd::NatureBrushSettings& settings,
                         uint64_t seed, bool erase);
  isd::NatureDabResult strokeNature(const isd::BrushDab& dab);
  // The rows of the nature stroke's table whose objects stand in the rectangle of tiles (edges
  // included) now; nullopt while no nature stroke runs.
  std::optional<std::vector<int>> natureRowsIn(double west, double south, double east,
                                               double north) const;
  void endStroke();
  // Runs any core edit as one undo step (the edit is applied when `make` returns, or throws
  // isd::EditError); `mergeKey` >= 0 lets a following edit of the same key merge into it.
  bool edit(const std::function<isd::IslandChange(isd::Island&)>& make, qint64 mergeKey = -1);
  // Why cell (col, row) of table `grid` cannot be edited; empty when it can.
  QString whyNotEditable(int grid, int row, int col) const;
  // Announces an edit that a window refused before asking the document (a text of the wrong
  // type, a cell that cannot be edited), as a refused edit is announced.
  void refuseEdit(const QString& why);
  // The section table and its column behind column `col` of the editor list; table -1 when
  // there is none.
  std::pair<int, int> editorCellSource(int col) const;

  // --- The structure being edited (0 none, 1..17 a section table, 18/19 the path blockers,
  // 20 the height map) and the editor list (table -1) that holds its rows

  int editStructure() const { return editStructure_; }
  // Nothing happens when k is already chosen. Otherwise empties the log, fills the editor list
  // and writes the structure's help into the log, then announces structureChosen(k).
  void chooseStructure(int k);

  // --- The log: the core's lines, the document's and the windows'
  IslandLog& log() { return log_; }

 signals:
  void busyChanged(bool busy);
  void loadStarted();
  void loadFinished();
  // The previous island is about to be replaced (by a load or a template start): the main
  // window empties its log and panels.
  void islandAboutToBeReplaced();
  // Every table is about to be emptied, and has been.
  void tablesAboutToBeReset();
  void tablesReset();
  // One table (the editor list) is about to be re-filled, and has been.
  void tableAboutToBeReset(int grid);
  void tableReset(int grid);
  // A reader reported status row `row`; the windows repaint, then pending events run.
  void progressMade(int row);
  void textureListed(int panel, int number);
  void textureHeaderRead();
  // An island was read from a file, and the pictures beside it exist (the texture picture
  // may still be missing).
  void islandLoaded();
  void picturesFound(const QString& minimap, const QString& textures);
  // A new island was started from a picture.
  void islandStarted(const QString& picture);

  void structureChosen(int k);

  // The island's file changed by a save under another name.
  void fileNameChanged(const QString& path);
  // The island was written to `path` (by a save).
  void saved(const QString& path);
  void modifiedChanged(bool modified);
  // An edit or an undo changed the island (after the signals below): the tables it touched
  // (the editor list -1 among them when it follows).
  void islandEdited(const QList<int>& tables);
  // Rows of table `grid` (data rows from 1) about to go and gone, about to come and come, or
  // changed in their cells. The editor list follows its structure's table.
  void rowsAboutToBeRemoved(int grid, int first, int count);
  void rowsRemoved(int grid, int first, int count);
  void rowsAboutToBeInserted(int grid, int first, int count);
  void rowsInserted(int grid, int first, int count);
  void cellsChanged(int grid, int first, int last);
  // The height or path-blocker rasters changed.
  void rastersChanged();
  // The header values (climate, difficulty, lowest and highest height) changed: the summary
  // panels follow.
  void headerChanged();
  // An edit was refused: the message says why and what to do instead.
  void editRefused(const QString& message);
  // An edit was taken, but probably is a mistake (a position outside the island): the message
  // says what and where.
  void editWarned(const QString& message);
  // A dab of the running stroke changed the cells of `touched` in a raster, or the nature or
  // grass objects standing on those tiles.
  void strokeDabbed(const isd::RasterRect& touched);

 private:
  class Busy;
  // Tests set up islands cell by cell (tests/gui/document_access.h); the program changes the
  // island only through the functions above.
  friend struct DocumentTestAccess;

  // Pushes a change that is already applied as one undo step.
  void pushApplied(isd::IslandChange change);

  void replaceIsland();
  // After an edit of row `row` of table n: a position now outside the island is warned of.
  void warnAboutPosition(int table, int row);
  // Copies the pictures of the island beside the file `islandPath`, where none are yet.
  void copyPicturesBeside(const QString& islandPath);
  // Applies or reverts a change, or announces one already applied, telling of each step.
  enum class Direction { Apply, Revert, Announce };
  void applyChange(const isd::IslandChange& change, Direction direction);
  // The table of the edited structure, which the editor list mirrors; -2 when none.
  int mirroredTable() const;
  // The section table an edit of table `grid` reaches (the edited structure's for -1).
  int sourceTable(int grid) const;

  // IslandListener: what the core reports while it reads.
  void logLine(std::string_view line) override;
  void progressReported(int row) override;
  void textureUsed(int panel, int number) override;
  void textureHeader(const isd::TextureInfo& info) override;
  void tablesAboutToBeCleared() override;
  void tablesCleared() override;

  isd::Island isl_;
  QString fileName_;
  QString templatePicture_;
  bool busy_ = false;
  int editStructure_ = 0;
  IslandLog log_;
  QUndoStack undo_;
  std::unique_ptr<isd::BrushStroke> stroke_;
  // The GUID last written into an object, per table (12..15): the GUID of the next new object.
  std::map<int, int32_t> lastGUIDs_;
  std::unique_ptr<isd::NatureStroke> natureStroke_;
  bool natureErase_ = false;
};
