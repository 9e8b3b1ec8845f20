/*
 * Describes the 22 section tables by control name, page caption, label or description, and header
 * texts. SectionTables keeps their cells, with the editor list at tables_[0] and table n at
 * tables_[n + 1]. Loading fills tables row by row through the Add...ToGrid calls, and readers use
 * GetFromGrid, cells and table. The HID list is different: InsertHID and adoptHIDs only collect
 * entries in pendingLists_. The first access through table(HIDGrid), hidRows or hidRowsReplaced
 * merges those entries in one pass and rebuilds hidKeys_, the key of each data row.
 */
#include "island/tables.h"

#include <algorithm>
#include <charconv>

#include "island/hidlist.h"
#include "island/memory.h"
#include "island/numbers.h"
#include "island/records.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// The 36 columns shared by SimpleGrid and HandleGrid: 14 named ones, "Mesh 1" to "Mesh 8", then 14
// more. The constructor takes this count as the table's column count.
std::vector<std::string> objectHeaders() {
  std::vector<std::string> h = {
      "",           "ID",         "GUID",     "Object",        "Var",
      "<x>",        "<y>",        "<z>",      "<z> Heightmap", "<x> scaled",
      "<y> scaled", "<z> scaled", "PlayerID", "Orientation"};
  for (int k = 1; k <= 8; ++k) h.push_back("Mesh " + std::to_string(k));
  for (const char* t : {"x", "z", "y", "<Rotation><w>", "<x>", "<y>", "<z>", "<Scale>",
                        "<Color><r>", "<g>", "<b>", "<a>", "<m_IdleSequenceID>", ""})
    h.push_back(t);
  return h;
}

std::vector<std::string> natureHeaders() {
  return {"ID",    "GUID", "Objekt",     "Var",        "PlayerID",   "<x>",
          "<y>",   "<z>",  "<x> scaled", "<y> scaled", "<z> scaled", "Orientation",
          "Scale", "w",    "x",          "y",          "z",          "Invis. ctr"};
}

// Entries are pushed in table order 0..21, because gridInfo(n) reads entry n. On a page of its own
// the third text is a description; on the page "HID" it is the label that tableCaption shows.
std::vector<GridInfo> makeGridInfos() {
  std::vector<GridInfo> g;
  g.push_back({"BuildBlockGrid",
               "BuildBlocker",
               "Inhalt: Liste von Polygonen. Innerhalb der Polygone kann nichts gebaut werden",
               {"Polygon nr", "Pos x (Int64)", "Pos y (Int64)", "x (scaled)", "y (sclaed)"}});
  g.push_back({"DesertGrid",
               "DesertShapes",
               "Inhalt: Liste von Polygonen. Umfasst grob die Wüstengebiete einer (Süd-) Insel",
               {"Polygon nr", "Pos x (Int64)", "Pos y (Int64)", "x (scaled)", "y (scaled)"}});
  g.push_back({"SurfLinesGrid",
               "SurfLines",
               "Inhalt: Liste von Linienzügen. An diesen Linienzügen werden "
               "Wellenbrecheranimationen abgespielt",
               {"SurfSetting", "Pos x", "Pos y", "Pos z", "Width"}});
  g.push_back({"CoastBuildGrid",
               "CoastBuilding",
               "Inhalt: Liste von Linienzügen. Diese Linienzüge zeigen die bebaubaren "
               "Küstensegmente an",
               {"Coast nr", "Pos x (Int64)", "Pos y (Int64)", "x (scaled)", "y (scaled)",
                "Direction", "div 368640", "(true angle)"}});
  g.push_back({"LakeGrid",
               "Lakes",
               "Inhalt: Liste von Polygonen. Innerhalb der Polygone befinden sich die Seen "
               "einer Insel",
               {"Setting", "Pos x (Int64)", "Pos y (Int64)", "Pos x", "Pos y", "water level"}});
  g.push_back({"SandGrid",
               "Sandbanks",
               "Inhalt: Liste von Linienzügen. Diese Linienzüge zeigen die Orte von "
               "Sandbänken an",
               {"Setting", "Pos x", "Pos y", "Pos z", "Length"}});
  g.push_back({"FogGrid",
               "Fogbanks",
               "Inhalt: Liste von Rechtecken. Innerhalb der Rechtecke kann Nebel auftreten",
               {"Setting", "left", "top", "right", "bottom"}});
  g.push_back({"NativesGrid",
               "Natives",
               "",
               {"ID", "Pos x", "Pos y", "Pos z", "GUID", "BuildSet", "direction", "BuildID",
                "GateSet", "Gatex", "Gatey", "Gatez", "direction", "GateID"}});
  g.push_back({"RiverGrid", "Rivers", "", {"Setting", "x", "y", "z", "width", "border", "depth"}});
  g.push_back({"AIPointGrid",
               "AIPoints",
               "Inhalt: Liste von vordefinierten Orten, an denen die KI Ereignisse geschehen "
               "lassen kann (Figurenspawn etc)",
               {"<m_AIPointID>", "<x>", "<y>"}});
  g.push_back({"ConstructGrid",
               "Constructions",
               "",
               {"Name", "x (Int64)", "y (Int64)", "z (Int64)", "Type/nr", "direction", "GUID",
                "<Variation>", "<SnapToHID>", "<Name>"}});
  g.push_back({"StreetGrid",
               "Streets",
               "",
               {"MaxID/nr", "XPos (Int64)", "YPos (Int64)", "x (scaled)", "y (scaled)",
                "Neighbours", "num", "type"}});
  g.push_back({"SimpleGrid", "SimpleObjects",
               "Inhalt: Liste einfachen Objekten (Mauern, Zäune, etc.)", objectHeaders()});
  g.push_back({"HandleGrid", "HandleObjects",
               "Inhalt: Liste von interagierenden Objekten (Häuser, Personen, Tiere, "
               "Resourcenvorkommen etc)",
               objectHeaders()});
  g.push_back({"NatureGrid", "NatureObjects",
               "Inhalt: Liste der Bäume, Sträucher, Felsen, Gebirge etc.", natureHeaders()});
  GridInfo grass{"GrassGrid", "GrassObjects", "Inhalt: Liste des Bodenbewuchses (Gras etc.)",
                 natureHeaders()};
  // GrassGrid differs from NatureGrid only in the header of column 3.
  grass.headers[3] = "Variation";
  g.push_back(grass);
  g.push_back(
      {"TerrainGrid", "TerrainSplines", "", {"nr", "x", "y", "z", "Height", "Width", "<i>"}});
  g.push_back({"SnapGrid", "HID", "SnapPartner", {"<k> (HID)", "<v> (PID)"}});
  g.push_back({"NamesGrid", "HID", "ObjectNames", {"<k> (HID)", "Name"}});
  g.push_back({"OGroupGrid", "ObjectGroups", "", {"Anzahl", "Groups"}});
  g.push_back(
      {"TextureGrid",
       "Textures",
       "",
       {"Element", "Vertex res.", "Flags", "Field (x,y)    bl to tr", "Textures in field"}});
  g.push_back({"HIDGrid", "HID", "All HIDs (sorted)", {"HID", "in Grid", "GUID"}});
  return g;
}

}  // namespace

// Built once on first use. at throws std::out_of_range for n outside 0..21, and that includes the
// editor list, -1.
const GridInfo& gridInfo(int n) {
  static const std::vector<GridInfo> infos = makeGridInfos();
  return infos.at(static_cast<size_t>(n));
}

// Table 18 lies on the page "HID" with the label "ObjectNames", so it gives "ObjectNames
// (NamesGrid)". Table 0 has a page of its own and gives "BuildBlocker (BuildBlockGrid)", even
// though its label holds a description.
std::string tableCaption(int n) {
  if (n < 0 || n > kLastGrid) return "table " + std::to_string(n);
  const GridInfo& info = gridInfo(n);
  const bool sharedPage = std::string_view(info.pageCaption) == "HID" && *info.label;
  return std::string(sharedPage ? info.label : info.pageCaption) + " (" + info.controlName + ")";
}

// Each table's column count is the length of its header list, e.g. 36 for SimpleGrid.
// ConstructGrid then gets one hidden column for each column from ConstructPlayerIDCol to
// ConstructGUIDCol; cell and setCell reach these, but columnCount does not count them.
SectionTables::SectionTables() {
  // Design state: no header texts and one empty data row; the editor list one empty cell.
  tables_.emplace_back(1);
  tables_.back().setRowCount(1);
  for (int n = 0; n <= kLastGrid; ++n) {
    tables_.emplace_back(static_cast<int>(gridInfo(n).headers.size()));
    tables_.back().setRowCount(2);
  }
  table(ConstructGrid).setHiddenColumnCount(ConstructGUIDCol - ConstructPlayerIDCol + 1);
}

// Pending HIDs are merged before the reference is returned, so the caller sees every added row. at
// throws for GridN outside -1..21.
StringTable& SectionTables::table(int GridN) {
  if (GridN == HIDGrid) flushPendingHIDs();
  return tables_.at(static_cast<size_t>(GridN + 1));
}
const StringTable& SectionTables::table(int GridN) const {
  if (GridN == HIDGrid) flushPendingHIDs();
  return tables_.at(static_cast<size_t>(GridN + 1));
}

void SectionTables::releaseUnusedMemory() {
  for (StringTable& t : tables_) t.releaseUnusedMemory();
}

// Uses tables_ directly rather than table(), so pending HIDs are dropped further down without
// being merged first. Each section table loses its data rows and gets its header texts back. The
// editor list is emptied before its width changes, so setColumnCount has no rows to touch, and
// then gets one fresh empty row.
void SectionTables::resetTables() {
  for (int n = 0; n <= kLastGrid; ++n) {
    StringTable& t = tables_[static_cast<size_t>(n + 1)];
    t.setRowCount(1);
    const auto& h = gridInfo(n).headers;
    for (int c = 0; c < t.columnCount(); ++c)
      t.setCell(c, 0, c < static_cast<int>(h.size()) ? h[static_cast<size_t>(c)] : std::string());
  }
  StringTable& temp = tables_[0];
  temp.setRowCount(0);
  temp.setColumnCount(1);
  temp.setRowCount(1);
  hidKeys_.clear();
  pendingLists_.clear();
  lastPendingAdopted_ = false;
  pendingCount_ = 0;
  clearEditorListSource();
}

void SectionTables::showInEditorList(int source, std::vector<int> columnOf) {
  if (source < 0 || source > kLastGrid) return clearEditorListSource();
  editorSource_ = source;
  editorColumns_ = std::move(columnOf);
}

void SectionTables::clearEditorListSource() {
  editorSource_ = -1;
  editorColumns_.clear();
}

// With an editor source set, TempGrid reads the source table through the editor list's titles and
// editorColumns_. map_ points into that vector, so the result holds only until showInEditorList or
// clearEditorListSource runs again.
GridCells SectionTables::cells(int GridN) const {
  GridCells c;
  if (GridN == TempGrid && editorSource_ >= 0) {
    c.table_ = &table(editorSource_);
    c.titles_ = &table(TempGrid);
    c.map_ = editorColumns_.data();
    c.mapSize_ = static_cast<int>(editorColumns_.size());
  } else {
    c.table_ = &table(GridN);
  }
  return c;
}

// Writes into the last row, after first appending an empty open row when NewL is set. Without
// NewL, on a table that has only its header row, the text overwrites row 0. Numbers outside 0..21,
// the editor list included, are ignored.
void SectionTables::AddStringToGrid(int GridN, int Col, std::string_view S, bool NewL) {
  if (GridN < 0 || GridN > kLastGrid) return;
  StringTable& t = table(GridN);
  if (NewL) t.appendRow();
  t.setCell(Col, t.rowCount() - 1, S);
}

void SectionTables::AddSingleToGrid(int GridN, int Col, float R, bool NewL) {
  char text[kFractionTextMax];
  AddStringToGrid(GridN, Col, {text, formatFractionInto(text, R, decimalSeparator)}, NewL);
}

// 24 bytes fit any int64_t in decimal, sign included. With Ofs > 0, I / BlockScaler is worked out
// in double, narrowed to float and written into column Col + Ofs of the same row. For example, Col
// 1 with Ofs 2 fills "Pos x (Int64)" and "x (scaled)" of BuildBlockGrid.
void SectionTables::AddInt64ToGrid(int GridN, int Col, int Ofs, int64_t I, bool NewL) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, I).ptr;
  AddStringToGrid(GridN, Col, {text, static_cast<size_t>(end - text)}, NewL);
  if (Ofs > 0) {
    float scaled = static_cast<float>(static_cast<double>(I) / BlockScaler);
    AddSingleToGrid(GridN, Col + Ofs, scaled, false);
  }
}

// Data rows are rows 1..count, so Row may equal the count. For the HID list the count includes
// pending entries, and table() merges them before the cell is read.
std::string_view SectionTables::GetFromGrid(int GridN, int Col, int Row) const {
  if (!valid(GridN)) return {};
  if (Row > GetNumLinesInGrid(GridN)) return {};
  if (GridN == TempGrid && editorSource_ >= 0) return cells(TempGrid).cell(Col, Row);
  return table(GridN).cell(Col, Row);
}

// The header row is not counted; in editor-list mode the count is the source table's. tables_ is
// read directly, so asking for the count does not start the merge.
int SectionTables::GetNumLinesInGrid(int GridN) const {
  if (!valid(GridN)) return 0;
  if (GridN == TempGrid && editorSource_ >= 0) return GetNumLinesInGrid(editorSource_);
  // Every pending HID becomes one row: the count needs no merge.
  const int pending = GridN == HIDGrid ? static_cast<int>(pendingCount_) : 0;
  return tables_[static_cast<size_t>(GridN + 1)].rowCount() - 1 + pending;
}

int SectionTables::columnCount(int GridN) const {
  if (!valid(GridN)) return 0;
  return tables_[static_cast<size_t>(GridN + 1)].columnCount();
}

// Goes through table(), so a write to the HID list comes after the merge and its row number means
// the same as in GetFromGrid.
void SectionTables::setCell(int GridN, int Col, int Row, std::string_view S) {
  if (!valid(GridN)) return;
  table(GridN).setCell(Col, Row, S);
}

void SectionTables::InsertHID(int64_t L, std::string_view S, std::string_view T) {
  // Insertions are collected and merged into the sorted list when it is next read, so a
  // load with many objects costs one sort instead of one shift of the list per object.
  if (pendingLists_.empty() || lastPendingAdopted_) pendingLists_.emplace_back();
  // Cleared after the check above. Entries from InsertHID therefore never go into a list that
  // adoptHIDs moved in; the next call opens a fresh list behind it. This keeps list order equal to
  // call order, which the merge's sequence numbers follow.
  lastPendingAdopted_ = false;
  pendingLists_.back().add(L, S, T);
  ++pendingCount_;
}

// An empty list is ignored, so it neither adds a list nor marks the last list adopted. Clearing
// the moved-from list leaves the caller's object empty and frees whatever storage it still holds.
void SectionTables::adoptHIDs(HIDEntryList&& list) {
  if (list.empty()) return;
  pendingCount_ += list.size();
  pendingLists_.push_back(std::move(list));
  list.clear();
  lastPendingAdopted_ = true;
}

// The pending entries are put in order, then the old rows and the pending entries are walked
// together into a new table that replaces the old one, so views into the HID list become invalid.
// Example: old keys 5, 9 and pending keys 7, 9, 12 give rows 5, 7, new 9, old 9, 12, and hidKeys_
// gets those five keys in that order.
void SectionTables::flushPendingHIDs() const {
  if (pendingCount_ == 0) return;
  auto& self = const_cast<SectionTables&>(*this);
  // Each pending entry by its key and the order it came in (list by list, entry by entry).
  struct Pending {
    int64_t key;
    uint32_t sequence;
    uint32_t list;
    size_t entry;
  };
  std::vector<Pending> pending;
  pending.reserve(pendingCount_);
  // Records arrival order across all lists; hidEntryBefore gets it together with each key.
  uint32_t sequence = 0;
  for (size_t l = 0; l < pendingLists_.size(); ++l)
    for (size_t e = 0; e < pendingLists_[l].size(); ++e)
      pending.push_back({pendingLists_[l][e].hid, sequence++, static_cast<uint32_t>(l), e});
  auto before = [](const Pending& a, const Pending& b) {
    return hidEntryBefore(a.key, a.sequence, b.key, b.sequence);
  };
  // Objects mostly come in the order of their HIDs, and then nothing needs sorting.
  if (!std::is_sorted(pending.begin(), pending.end(), before))
    std::sort(pending.begin(), pending.end(), before);
  size_t pendingText = 0;
  for (const HIDEntryList& list : pendingLists_) pendingText += list.textBytes();
  StringTable& t = self.tables_[static_cast<size_t>(HIDGrid + 1)];
  const int oldRows = t.rowCount() - 1;  // data rows already in the list
  StringTable merged(t.columnCount());
  merged.setHiddenColumnCount(t.hiddenColumnCount());
  merged.reserveRows(static_cast<size_t>(t.rowCount()) + pending.size());
  merged.reserveBytes(pendingText + pending.size() * 24);
  std::vector<int64_t> keys;
  keys.reserve(static_cast<size_t>(oldRows) + pending.size());
  // Copies at most the first three stored cells, the HID list's three columns. Cells the old row
  // left out stay empty in the new row.
  auto copyRow = [&](int r) {
    const StringTable::RowView v = t.row(r);
    std::string_view cells[3];
    const int n = std::min(v.storedCells(), 3);
    for (int c = 0; c < n; ++c) cells[c] = v[c];
    merged.insertRowCells(merged.rowCount(), cells, static_cast<size_t>(n));
  };
  auto addPending = [&](const Pending& p) {
    char hid[24];
    const auto end = std::to_chars(hid, hid + sizeof hid, p.key).ptr;
    const HIDEntryList::View entry = self.pendingLists_[p.list][p.entry];
    const std::string_view cells[3] = {
        {hid, static_cast<size_t>(end - hid)}, entry.table, entry.text};
    merged.insertRowCells(merged.rowCount(), cells, 3);
    keys.push_back(p.key);
  };
  copyRow(0);  // the header
  size_t p = 0;
  for (int r = 1; r <= oldRows; ++r) {
    // Rows that are not counted by hidKeys_ (the design state) keep their place at the end.
    int64_t key = (static_cast<size_t>(r - 1) < self.hidKeys_.size())
                      ? self.hidKeys_[static_cast<size_t>(r - 1)]
                      : parseInt64(t.cell(0, r)).value_or(0);
    // A new row goes below the last row whose HID is smaller, so above the equal ones entered
    // before it (hidEntryBefore).
    while (p < pending.size() && pending[p].key <= key) addPending(pending[p++]);
    copyRow(r);
    keys.push_back(key);
  }
  for (; p < pending.size(); ++p) addPending(pending[p]);
  self.pendingLists_.clear();
  self.lastPendingAdopted_ = false;
  self.pendingCount_ = 0;
  t = std::move(merged);
  self.hidKeys_ = std::move(keys);
}

void HIDEntryList::add(int64_t hid, std::string_view table, std::string_view text) {
  roomForMore(text_, table.size() + text.size());
  const uint64_t offset = text_.size();
  text_.insert(text_.end(), table.begin(), table.end());
  text_.insert(text_.end(), text.begin(), text.end());
  roomForMore(entries_);
  entries_.push_back(
      {hid, offset, static_cast<uint32_t>(table.size()), static_cast<uint32_t>(text.size())});
}

// Swapping with empty vectors gives back the memory, which a vector's clear() would keep as
// capacity.
void HIDEntryList::clear() {
  decltype(entries_)().swap(entries_);
  decltype(text_)().swap(text_);
}

// Gives the first and last row (1-based, inclusive) holding `key`, found by binary search, so
// hidKeys_ must be in ascending order. With keys 5, 7, 9, 9, 12, key 9 gives {3, 4}, and key 8
// gives {3, 2}, where first above last means no row.
std::pair<int, int> SectionTables::hidRows(int64_t key) const {
  flushPendingHIDs();
  const auto first = std::lower_bound(hidKeys_.begin(), hidKeys_.end(), key);
  const auto last = std::upper_bound(first, hidKeys_.end(), key);
  return {static_cast<int>(first - hidKeys_.begin()) + 1,
          static_cast<int>(last - hidKeys_.begin())};
}

// Updates hidKeys_ after the caller has replaced rows of the HID list. `at` is the first changed
// row (1-based), `removed` keys go from index at - 1, and the keys of the `inserted` new rows are
// parsed from their first cells, with 0 where a cell does not parse.
void SectionTables::hidRowsReplaced(int at, int removed, int inserted) {
  flushPendingHIDs();
  const auto from = hidKeys_.begin() + (at - 1);
  hidKeys_.erase(from, from + removed);
  const StringTable& t = tables_[static_cast<size_t>(HIDGrid + 1)];
  std::vector<int64_t> keys;
  for (int r = at; r < at + inserted; ++r) keys.push_back(parseInt64(t.cell(0, r)).value_or(0));
  hidKeys_.insert(hidKeys_.begin() + (at - 1), keys.begin(), keys.end());
}

}  // namespace isd
