#include "island/csvimport.h"

#include <algorithm>
#include <optional>

#include "island/columns.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

using Records = std::vector<std::vector<std::string>>;

std::string place(const std::string& fileName, int record, const std::string& column) {
  if (column.empty()) return message(ISD_TRANSLATABLE("isd", "%1, record %2"), fileName, record);
  return message(ISD_TRANSLATABLE("isd", "%1, record %2, column \"%3\""), fileName, record, column);
}

// `why`: the reason, a whole sentence of its own.
[[noreturn]] void refuse(const std::string& fileName, int record, const std::string& column,
                         const std::string& why) {
  throw CsvImportError(
      message(ISD_TRANSLATABLE("isd", "%1: %2"), place(fileName, record, column), why), record,
      column);
}

bool lineEndAt(std::string_view text, size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'));
}

std::vector<std::string> columnTitles(const StringTable& t) {
  std::vector<std::string> titles;
  for (int c = 0; c < t.columnCount(); ++c) titles.emplace_back(t.cell(c, 0));
  return titles;
}

std::string titleOf(const std::vector<std::string>& titles, size_t field) {
  return field < titles.size() ? titles[field]
                               : message(ISD_TRANSLATABLE("isd", "field %1"), field + 1);
}

Records parseWithTitles(std::string_view text, const std::string& fileName,
                        const std::vector<std::string>& titles) {
  Records records;
  if (text.empty()) return records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  const size_t n = text.size();
  for (;;) {
    field.clear();
    const int number = static_cast<int>(records.size()) + 1;
    if (i < n && text[i] == '"') {
      for (++i;; ++i) {
        if (i >= n)
          refuse(fileName, number, titleOf(titles, record.size()),
                 message(ISD_TRANSLATABLE(
                     "isd", "a quoted field is not closed before the end of the file")));
        if (text[i] != '"') {
          field += text[i];
          continue;
        }
        if (i + 1 < n && text[i + 1] == '"') {
          field += '"';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      if (i < n && text[i] != ',' && !lineEndAt(text, i))
        refuse(fileName, number, titleOf(titles, record.size()),
               message(ISD_TRANSLATABLE(
                   "isd", "characters follow the closing double quote of the field")));
    } else {
      for (; i < n && text[i] != ',' && !lineEndAt(text, i); ++i) {
        if (text[i] == '"')
          refuse(fileName, number, titleOf(titles, record.size()),
                 message(ISD_TRANSLATABLE("isd", "a double quote in a field that is not quoted")));
        field += text[i];
      }
    }
    record.push_back(field);
    if (i >= n) break;
    if (text[i] == ',') {
      ++i;
      continue;
    }
    i += text[i] == '\r' && i + 1 < n ? 2 : 1;  // CR LF or LF (a CR alone at the very end)
    records.push_back(std::move(record));
    record.clear();
    if (i >= n) return records;
  }
  records.push_back(std::move(record));
  return records;
}

// Whether a loaded row holds what a record of the file holds: every cell the same, apart from
// the cells derived from others (not read), except that a derived cell that tells the row's kind
// (an element number in column 0) must be empty in both or in neither.
bool sameRow(const SectionTables& g, int table, int row, const TableRow& cells) {
  for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
    const std::string_view loaded = g.GetFromGrid(table, col, row);
    const std::string& given = cells[static_cast<size_t>(col)];
    // A construction type's GUID is not in the file: its GUID name tells it.
    const bool guidName = table == ConstructGrid && col == ConstructCol::GUIDName;
    if (!guidName && derivedCell(g, table, row, col)) {
      if (col == 0 && loaded.empty() != given.empty()) return false;
      continue;
    }
    if (loaded != given) return false;
  }
  return true;
}

// ---- The construction records' hidden columns ----

bool isTypeRow(const TableRow& r) {
  if (!r[ConstructCol::Name].empty()) return false;
  return !r[ConstructCol::X].empty() || !r[ConstructCol::Y].empty() || !r[ConstructCol::Z].empty();
}

bool isRecordRow(const TableRow& r) {
  return r[ConstructCol::Name] != kSnapPositionsMarker && !isTypeRow(r);
}

// A type row with where it stands: its record (name and place in the table) and its place
// among the record's types.
struct TypePlace {
  std::string record;
  int recordIndex = 0;
  int ordinal = 0;
  bool samePlace(const TypePlace& o) const {
    return recordIndex == o.recordIndex && ordinal == o.ordinal;
  }
};

// For each row of `rows` (the rows of the whole table in order), where it stands if it is a
// type row.
std::vector<std::optional<TypePlace>> typePlaces(const std::vector<TableRow>& rows) {
  std::vector<std::optional<TypePlace>> places;
  std::string record;
  int recordIndex = 0;
  int ordinal = 0;
  for (const TableRow& r : rows) {
    if (isRecordRow(r)) {
      record = r[ConstructCol::Name];
      ++recordIndex;
      ordinal = 0;
    }
    if (isTypeRow(r))
      places.push_back(TypePlace{record, recordIndex, ++ordinal});
    else
      places.emplace_back();
  }
  return places;
}

// The GUID whose entry in the GUID list is `name`: the number before the "=" of a list entry,
// or the name itself where the list has no entry for a number.
std::optional<std::string> guidOfName(const Island& isl, const std::string& name) {
  const size_t equals = name.find('=');
  const auto guid = parseInt32(name.substr(0, equals));
  if (!guid || isl.refs.GetGUIDString(*guid, true) != name) return std::nullopt;
  return std::to_string(*guid);
}

// Fills the hidden cells of the new rows newRows (records first..first + size - 1 of the file's
// rows `all`) from the loaded rows `old` (which they replace).
void recoverHiddenCells(const Island& isl, const std::vector<TableRow>& all, size_t first,
                        std::vector<TableRow>& newRows, const std::vector<TableRow>& allLoaded,
                        size_t oldFirst, size_t oldCount, const std::string& fileName) {
  const std::vector<std::optional<TypePlace>> places = typePlaces(all);
  const std::vector<std::optional<TypePlace>> oldPlaces = typePlaces(allLoaded);
  std::vector<bool> used(oldCount, false);
  const std::string defaultPlayer = newElementRows(
      ConstructGrid, isl.TheIsland.BadFormat, isl.decimalSeparator())[1][ConstructCol::PlayerID];
  for (size_t k = 0; k < newRows.size(); ++k) {
    TableRow& row = newRows[k];
    row.resize(ConstructCol::GUID + 1);
    const std::optional<TypePlace>& at = places[first + k];
    if (!at) continue;
    const std::string& name = row[ConstructCol::GUIDName];
    // The loaded type with the same GUID name at the same place, else in a record of the same
    // name: the type is still the same. Else the type at the same place keeps its player.
    std::optional<size_t> same, sameName, samePlace;
    for (size_t j = 0; j < oldCount; ++j) {
      const std::optional<TypePlace>& o = oldPlaces[oldFirst + j];
      if (used[j] || !o) continue;
      const bool sameGUID = allLoaded[oldFirst + j][ConstructCol::GUIDName] == name;
      if (o->samePlace(*at)) {
        samePlace = j;
        if (sameGUID) same = j;
      }
      if (!sameName && sameGUID && o->record == at->record) sameName = j;
    }
    if (!same) same = sameName;
    if (same) {
      used[*same] = true;
      const TableRow& o = allLoaded[oldFirst + *same];
      row[ConstructCol::PlayerID] = o[ConstructCol::PlayerID];
      row[ConstructCol::GUID] = o[ConstructCol::GUID];
      continue;
    }
    const std::optional<std::string> guid = guidOfName(isl, name);
    if (!guid)
      refuse(fileName, static_cast<int>(first + k) + 2,
             gridInfo(ConstructGrid).headers[ConstructCol::GUIDName],
             message(ISD_TRANSLATABLE("isd",
                                      "%1 is no entry of the GUID list, so the type's GUID is not "
                                      "known (the file holds a type's GUID only by its name)"),
                     quotedCellText(name)));
    row[ConstructCol::GUID] = *guid;
    row[ConstructCol::PlayerID] =
        samePlace ? allLoaded[oldFirst + *samePlace][ConstructCol::PlayerID] : defaultPlayer;
  }
}

// Runs of rows within `range` (loaded and file rows alike, the row count being the same) that
// differ; runs closer than kJoinGap rows are one run.
constexpr int kJoinGap = 16;

std::vector<RowRange> changedRuns(const SectionTables& g, int table,
                                  const std::vector<TableRow>& rows, const RowRange& range) {
  std::vector<RowRange> runs;
  for (int row = range.first; row <= range.last; ++row) {
    if (sameRow(g, table, row, rows[static_cast<size_t>(row - 1)])) continue;
    if (!runs.empty() && row - runs.back().last <= kJoinGap)
      runs.back().last = row;
    else
      runs.push_back({row, row});
  }
  return runs;
}

// ---- Rows that lost their element's first row ----

// The kind of a row of the file on its own (each table tells a row's kind from its own cells).
class RowKinds {
 public:
  explicit RowKinds(int table) : table_(table) {}
  RowKind operator()(const TableRow& cells) {
    StringTable& t = scratch_.table(table_);
    t.setRowCount(1);
    t.insertRow(1, cells);
    return rowKind(scratch_, table_, 1);
  }

 private:
  int table_;
  SectionTables scratch_;
};

// Tables whose elements begin with a row that holds nothing but the element's number (derived):
// any further point can begin an element of its own.
bool numberStartsElement(int table) {
  return table == BuildBlockGrid || table == DesertGrid || table == CoastBuildGrid ||
         table == TerrainGrid;
}

// Which loaded row each record of the file stands for: the rows of the unchanged start and end
// (prefix, suffix), and with the row count kept every row at its own place; -1 for the rows
// between, which the file gives anew.
std::vector<int> loadedPartners(int N, int M, int prefix, int suffix) {
  std::vector<int> partner(static_cast<size_t>(M), -1);
  for (int k = 0; k < M; ++k) {
    if (N == M || k < prefix)
      partner[static_cast<size_t>(k)] = k + 1;
    else if (k >= M - suffix)
      partner[static_cast<size_t>(k)] = N - (M - k) + 1;
  }
  return partner;
}

// Rows that the file keeps as they were loaded stay in the element they were in: where the
// file leaves out or changes the first row of their element, so that they would join the
// element above, they form an element of their own. In the tables whose first row holds only
// the element's number, the first such row becomes the new element's first point (its number
// is set by renumbering, and announced); elsewhere the row cannot begin an element (it lacks
// the name, the slot, the record or the object the element starts with) and the file is
// refused.
// Returns the records (from 0) made first points.
std::vector<size_t> keepElementsOfKeptRows(const Island& isl, int table,
                                           std::vector<TableRow>& rows, int prefix, int suffix,
                                           const std::string& fileName,
                                           const std::vector<std::string>& titles) {
  const SectionTables& g = isl.grids;
  const int N = g.GetNumLinesInGrid(table);
  const int M = static_cast<int>(rows.size());
  const std::vector<int> partner = loadedPartners(N, M, prefix, suffix);
  std::vector<int> recordOf(static_cast<size_t>(N) + 1, -1);  // the file's record of a loaded row
  for (int k = 0; k < M; ++k)
    if (partner[static_cast<size_t>(k)] > 0)
      recordOf[static_cast<size_t>(partner[static_cast<size_t>(k)])] = k + 1;
  const ElementIndex loaded(g, table);
  RowKinds kindOf(table);
  int start = 0;  // the file's record (from 1) that begins the current element
  std::vector<size_t> madeFirst;
  for (int k = 0; k < M; ++k) {
    TableRow& row = rows[static_cast<size_t>(k)];
    const int record = k + 1;
    const int was = partner[static_cast<size_t>(k)];
    const RowKind kind = kindOf(row);
    if (startsElement(kind)) {
      start = record;
      continue;
    }
    if (was < 0 || !sameRow(g, table, was, row)) continue;  // a row the file gives anew
    const int element = loaded.elementOfRow(was);
    if (element == 0) continue;  // a row before the table's first element
    const int loadedStart = loaded.rows(element).first;
    // Where the element's first row stands in the file: its own record, or (when the file
    // leaves it out or gives the rows there anew) the place of the rows between the unchanged
    // start and end.
    int startPlace = recordOf[static_cast<size_t>(loadedStart)];
    if (startPlace < 0) startPlace = prefix + 1;
    if (start >= startPlace) continue;  // still in its element (or one the file begins)
    const bool direction = table == CoastBuildGrid && !row[CoastCol::Direction].empty();
    if (!numberStartsElement(table) || direction) {
      const int col = direction ? int{CoastCol::Direction} : 0;
      refuse(fileName, record + 1, titleOf(titles, static_cast<size_t>(col)),
             direction
                 ? message(ISD_TRANSLATABLE("isd",
                                            "the row belongs to the element that begins at record "
                                            "%1 of the exported table, whose first row the file "
                                            "leaves out or changes; the row would join the element "
                                            "above, and it cannot begin an element of its own (a "
                                            "coast line's first point holds no direction). Keep "
                                            "the element's first row, or leave out all of its "
                                            "rows"),
                           loadedStart + 1)
                 : message(ISD_TRANSLATABLE("isd",
                                            "the row belongs to the element that begins at record "
                                            "%1 of the exported table, whose first row the file "
                                            "leaves out or changes; the row would join the element "
                                            "above, and it cannot begin an element of its own. "
                                            "Keep the element's first row, or leave out all of its "
                                            "rows"),
                           loadedStart + 1));
    }
    row[0] = "1";  // a first point: its number follows from its place
    madeFirst.push_back(static_cast<size_t>(k));
    start = record;
  }
  return madeFirst;
}

// ---- What the import recomputed ----

std::string derivedKindText(int table, Derivation how, int count) {
  const bool one = count == 1;
  switch (how) {
    case Derivation::ElementNumber:
      if (table == BuildBlockGrid || table == DesertGrid)
        return one ? "polygon number renumbered" : "polygon numbers renumbered";
      return one ? "element number renumbered" : "element numbers renumbered";
    case Derivation::ScaledCopy:
      return one ? "scaled copy recomputed" : "scaled copies recomputed";
    case Derivation::DirectionUnits:
      return one ? "direction in units recomputed" : "directions in units recomputed";
    case Derivation::SegmentAngle:
      return one ? "angle recomputed" : "angles recomputed";
    case Derivation::GUIDName:
      return one ? "GUID name recomputed" : "GUID names recomputed";
    case Derivation::GroundHeight:
      return one ? "ground height recomputed" : "ground heights recomputed";
    case Derivation::ListCount:
      return one ? "list count recomputed" : "list counts recomputed";
    case Derivation::TextureView:
      return one ? "texture view cell recomputed" : "texture view cells recomputed";
    case Derivation::HIDList:
      return one ? "HID list cell recomputed" : "HID list cells recomputed";
  }
  return {};
}

// The lines that tell where the imported table differs from the file: derived cells that the
// import recomputed (a line per kind) and numbers stored in their canonical spelling.
std::vector<std::string> differencesFromFile(const Island& isl, int table,
                                             const std::vector<TableRow>& rows,
                                             const std::string& fileName) {
  const SectionTables& g = isl.grids;
  std::vector<int> derived(static_cast<size_t>(Derivation::HIDList) + 1, 0);
  int spelled = 0;
  const int N = std::min(g.GetNumLinesInGrid(table), static_cast<int>(rows.size()));
  for (int row = 1; row <= N; ++row) {
    const TableRow& given = rows[static_cast<size_t>(row - 1)];
    for (size_t col = 0; col < given.size(); ++col) {
      if (g.GetFromGrid(table, static_cast<int>(col), row) == given[col]) continue;
      if (auto d = derivedCell(g, table, row, static_cast<int>(col)))
        ++derived[static_cast<size_t>(d->how)];
      else
        ++spelled;
    }
  }
  std::vector<std::string> lines;
  for (size_t k = 0; k < derived.size(); ++k)
    if (derived[k] > 0)
      lines.push_back(fileName + ": " + std::to_string(derived[k]) + " " +
                      derivedKindText(table, static_cast<Derivation>(k), derived[k]));
  if (spelled > 0)
    lines.push_back(fileName + ": " + std::to_string(spelled) +
                    (spelled == 1 ? " value stored in its canonical spelling"
                                  : " values stored in their canonical spelling"));
  return lines;
}

}  // namespace

std::vector<std::vector<std::string>> parseCsv(std::string_view text, const std::string& fileName) {
  return parseWithTitles(text, fileName, {});
}

IslandChange importTableCsv(Island& isl, int table, std::string_view text,
                            const std::string& fileName, std::vector<std::string>* notes) {
  const SectionTables& g = isl.grids;
  const std::vector<std::string> titles = columnTitles(g.table(table));
  const size_t columns = titles.size();
  Records records = parseWithTitles(text, fileName, titles);
  if (records.empty())
    refuse(fileName, 1, "",
           message(ISD_TRANSLATABLE(
               "isd", "the file is empty; its first record holds the column titles")));
  for (size_t c = 0; c < std::max(columns, records[0].size()); ++c) {
    const std::string found = c < records[0].size() ? records[0][c] : std::string();
    if (c >= columns)
      refuse(fileName, 1, titleOf(titles, c),
             message(ISD_TRANSLATABLE("isd", "%1 is no column title of %2, which has %3 columns"),
                     quotedCellText(found), tableCaption(table), columns));
    if (c >= records[0].size() || found != titles[c])
      refuse(fileName, 1, titles[c],
             c >= records[0].size()
                 ? message(ISD_TRANSLATABLE("isd", "the column title is missing"))
                 : message(ISD_TRANSLATABLE("isd", "the title %1 stands where \"%2\" belongs"),
                           quotedCellText(found), titles[c]));
  }
  std::vector<TableRow> rows(std::make_move_iterator(records.begin() + 1),
                             std::make_move_iterator(records.end()));
  for (size_t k = 0; k < rows.size(); ++k)
    if (rows[k].size() != columns)
      refuse(
          fileName, static_cast<int>(k) + 2, titleOf(titles, std::min(rows[k].size(), columns - 1)),
          message(
              ISD_TRANSLATABLE("isd", "the record has %1 fields for the %2 columns of the table"),
              rows[k].size(), columns));

  auto asImportError = [&](const EditError& e) {
    const int record = e.row >= 1 ? e.row + 1 : 0;
    const std::string column = e.column >= 0 && e.column < static_cast<int>(columns)
                                   ? titles[static_cast<size_t>(e.column)]
                                   : std::string();
    return CsvImportError(
        message(ISD_TRANSLATABLE("isd", "%1: %2"), place(fileName, record, column), e.what()),
        record, column);
  };

  const int N = g.GetNumLinesInGrid(table);
  const int M = static_cast<int>(rows.size());
  int prefix = 0, suffix = 0;
  auto matchEnds = [&] {
    prefix = 0;
    while (prefix < std::min(N, M) &&
           sameRow(g, table, prefix + 1, rows[static_cast<size_t>(prefix)]))
      ++prefix;
    suffix = 0;
    while (suffix < std::min(N, M) - prefix &&
           sameRow(g, table, N - suffix, rows[static_cast<size_t>(M - 1 - suffix)]))
      ++suffix;
  };
  matchEnds();
  if (prefix == N && prefix == M) {
    // Nothing to change; the file may still show other derived cells or spellings.
    if (notes) *notes = differencesFromFile(isl, table, rows, fileName);
    return {};
  }
  std::vector<size_t> madeFirst;
  if (table != TextureGrid) {
    madeFirst = keepElementsOfKeptRows(isl, table, rows, prefix, suffix, fileName, titles);
    matchEnds();  // a row made an element's first point is a row the import changes
  }
  // What the file held, for telling where the island now differs from it.
  auto fileRows = [&]() -> const std::vector<TableRow>& {
    for (size_t k : madeFirst) rows[k][0].clear();
    madeFirst.clear();
    return rows;
  };
  if (table == TextureGrid) {
    try {
      IslandChange change = replaceTable(isl, table, rows);
      change.name = message(ISD_TRANSLATABLE("isd", "Import table"));
      if (notes) *notes = differencesFromFile(isl, table, rows, fileName);
      return change;
    } catch (const EditError& e) {
      throw asImportError(e);
    }
  }
  const std::vector<TableRow> loaded =
      table == ConstructGrid ? elementContent(g, table, {1, N}) : std::vector<TableRow>();
  // Loaded rows `old` replaced by the file's rows from index `first` on (as many as `old`
  // holds when the row count stays, else every row up to the unchanged end).
  auto replace = [&](const RowRange& old, size_t first, size_t count) {
    std::vector<TableRow> newRows(rows.begin() + static_cast<long>(first),
                                  rows.begin() + static_cast<long>(first + count));
    if (table == ConstructGrid)
      recoverHiddenCells(isl, rows, first, newRows, loaded, static_cast<size_t>(old.first - 1),
                         static_cast<size_t>(old.count()), fileName);
    return replaceRows(isl, table, old, newRows);
  };
  IslandChange change;
  try {
    // With the row count kept, each run of changed rows is replaced on its own, so that a few
    // changed cells in a large table cost a few small edits.
    if (N == M) {
      for (const RowRange& run : changedRuns(g, table, rows, {prefix + 1, N - suffix}))
        change.append(
            replace(run, static_cast<size_t>(run.first - 1), static_cast<size_t>(run.count())));
    } else {
      change = replace({prefix + 1, N - suffix}, static_cast<size_t>(prefix),
                       static_cast<size_t>(M - suffix - prefix));
    }
  } catch (const EditError& e) {
    revertChange(isl, change);
    if (N != M || change.empty()) throw asImportError(e);
    // The runs may be right only together: the whole range at once.
    change = {};
    try {
      change = replace({prefix + 1, N - suffix}, static_cast<size_t>(prefix),
                       static_cast<size_t>(M - suffix - prefix));
    } catch (const EditError& whole) {
      throw asImportError(whole);
    }
  }
  change.name = message(ISD_TRANSLATABLE("isd", "Import table"));
  if (notes) *notes = differencesFromFile(isl, table, fileRows(), fileName);
  return change;
}

}  // namespace isd
