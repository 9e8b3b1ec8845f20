#include "island/tables.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "island/memory.h"
#include "island/numbers.h"
#include "island/records.h"

namespace isd {

namespace {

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

const GridInfo& gridInfo(int n) {
  static const std::vector<GridInfo> infos = makeGridInfos();
  return infos.at(static_cast<size_t>(n));
}

namespace {

// The offsets of a packed record: the end of each cell's bytes, counted from the first
// cell's start, in 1, 2 or 4 bytes each.
uint32_t readOffset(const char* p, int width, int i) {
  switch (width) {
    case 1:
      return static_cast<uint8_t>(p[i]);
    case 2: {
      uint16_t v;
      std::memcpy(&v, p + 2 * i, 2);
      return v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, p + 4 * i, 4);
      return v;
    }
  }
}

void writeOffset(char* p, int width, int i, uint32_t v) {
  switch (width) {
    case 1:
      p[i] = static_cast<char>(v);
      break;
    case 2: {
      const uint16_t w = static_cast<uint16_t>(v);
      std::memcpy(p + 2 * i, &w, 2);
      break;
    }
    default:
      std::memcpy(p + 4 * i, &v, 4);
  }
}

int offsetWidth(size_t textBytes) {
  return textBytes <= 0xFF ? 1 : textBytes <= 0xFFFF ? 2 : 4;
}

constexpr int kMaxStoredColumns = 0xFFFF;
constexpr size_t kFirstChunk = 4096;
// Replaced rows are left in place until they outgrow the live rows (and this floor).
constexpr size_t kGarbageFloor = 64 * 1024;

// The shape of a record: cells stored, bytes per offset, total size.
struct Layout {
  int cells = 0;
  int width = 1;
  size_t bytes = 0;
};

template <typename CellAt>
Layout measure(int n, const CellAt& cellAt) {
  while (n > 0 && cellAt(n - 1).empty()) --n;  // trailing empty cells are not stored
  size_t text = 0;
  for (int c = 0; c < n; ++c) text += cellAt(c).size();
  Layout l;
  l.cells = n;
  l.width = offsetWidth(text);
  l.bytes = n ? static_cast<size_t>(n) * static_cast<size_t>(l.width) + text : 0;
  return l;
}

template <typename CellAt>
void writeRecord(char* dest, const Layout& l, const CellAt& cellAt) {
  char* text = dest + static_cast<size_t>(l.cells) * static_cast<size_t>(l.width);
  uint32_t end = 0;
  for (int c = 0; c < l.cells; ++c) {
    const std::string_view v = cellAt(c);
    if (!v.empty()) std::memcpy(text + end, v.data(), v.size());
    end += static_cast<uint32_t>(v.size());
    writeOffset(dest, l.width, c, end);
  }
}

}  // namespace

StringTable::StringTable(int columns) : columns_(std::clamp(columns, 1, kMaxStoredColumns)) {
  resizeOpenCells();
}

StringTable::~StringTable() {
  freeChunks();
}

StringTable::StringTable(const StringTable& other) : columns_(other.columns_) {
  copyFrom(other);
}

StringTable& StringTable::operator=(const StringTable& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

StringTable::StringTable(StringTable&& other) noexcept : columns_(other.columns_) {
  *this = std::move(other);
}

StringTable& StringTable::operator=(StringTable&& other) noexcept {
  if (this == &other) return *this;
  freeChunks();
  columns_ = other.columns_;
  hidden_ = other.hidden_;
  rows_ = std::move(other.rows_);
  chunks_ = std::move(other.chunks_);
  chunkUsed_ = other.chunkUsed_;
  nextChunk_ = other.nextChunk_;
  storeBytes_ = other.storeBytes_;
  garbageBytes_ = other.garbageBytes_;
  open_ = other.open_;
  openCells_ = std::move(other.openCells_);
  openSet_ = std::move(other.openSet_);
  openUsed_ = other.openUsed_;
  other.rows_.clear();
  other.chunks_.clear();
  other.chunkUsed_ = other.storeBytes_ = other.garbageBytes_ = 0;
  other.nextChunk_ = kFirstChunk;
  other.open_ = false;
  other.openUsed_ = 0;
  other.resizeOpenCells();
  return *this;
}

void StringTable::copyFrom(const StringTable& other) {
  freeChunks();
  rows_.clear();
  chunks_.clear();
  chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
  nextChunk_ = kFirstChunk;
  open_ = false;
  openUsed_ = 0;
  columns_ = other.columns_;
  hidden_ = other.hidden_;
  resizeOpenCells();
  std::fill(openSet_.begin(), openSet_.end(), uint8_t{0});
  rows_.reserve(other.rows_.size());
  for (int r = 0; r < other.rowCount(); ++r) {
    const RowView v = other.row(r);
    rows_.push_back(pack(v.storedCells(), [&v](int c) { return v[c]; }));
  }
}

void StringTable::freeChunks() noexcept {
  for (const Chunk& c : chunks_) freeBlock(c.data, c.size);
  chunks_.clear();
}

void StringTable::resizeOpenCells() {
  const size_t n = static_cast<size_t>(storedColumnCount());
  openCells_.resize(n);
  openSet_.resize(n, 0);
  openUsed_ = std::min(openUsed_, static_cast<int>(n));
}

std::string_view StringTable::cellOf(const Row& r, int col) {
  const char* text = r.data + static_cast<size_t>(r.cells) * static_cast<size_t>(r.width);
  const uint32_t end = readOffset(r.data, r.width, col);
  const uint32_t begin = col ? readOffset(r.data, r.width, col - 1) : 0;
  return {text + begin, end - begin};
}

std::string_view StringTable::cell(int col, int row) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumnCount()) return {};
  if (isOpen(row)) return openCell(col);
  const Row& r = rows_[static_cast<size_t>(row)];
  if (col >= r.cells) return {};
  return cellOf(r, col);
}

StringTable::RowView StringTable::row(int row) const {
  RowView v;
  if (row < 0 || row >= rowCount()) return v;
  if (isOpen(row)) {
    v.open_ = this;
    v.cells_ = openUsed_;
    return v;
  }
  const Row& r = rows_[static_cast<size_t>(row)];
  v.data_ = r.data;
  v.cells_ = r.cells;
  v.width_ = r.width;
  return v;
}

std::string_view StringTable::RowView::operator[](int col) const {
  if (col < 0 || col >= cells_) return {};
  if (open_) return open_->openCell(col);
  Row r;
  r.data = const_cast<char*>(data_);
  r.cells = static_cast<uint16_t>(cells_);
  r.width = static_cast<uint8_t>(width_);
  return cellOf(r, col);
}

char* StringTable::allocate(size_t bytes) {
  storeBytes_ += bytes;
  if (chunks_.empty() || chunkUsed_ + bytes > chunks_.back().size) {
    size_t size = std::max(nextChunk_, bytes);
    if (size >= kLargeBlock) size = (size + kLargeBlock - 1) & ~(kLargeBlock - 1);
    chunks_.push_back({allocateBlock(size), size});
    chunkUsed_ = 0;
    // Small tables stay small; a table past a few hundred kilobytes goes on in huge pages.
    nextChunk_ = nextChunk_ >= kLargeBlock / 8 ? kLargeBlock : nextChunk_ * 2;
  }
  char* p = chunks_.back().data + chunkUsed_;
  chunkUsed_ += bytes;
  return p;
}

void StringTable::reserveBytes(size_t bytes) {
  if (!chunks_.empty() && chunks_.back().size - chunkUsed_ >= bytes) return;
  nextChunk_ = std::max(nextChunk_, bytes);
}

template <typename CellAt>
StringTable::Row StringTable::pack(int n, const CellAt& cellAt) {
  const Layout l = measure(n, cellAt);
  Row r;
  r.bytes = static_cast<uint32_t>(l.bytes);
  r.cells = static_cast<uint16_t>(l.cells);
  r.width = static_cast<uint8_t>(l.width);
  if (l.bytes) {
    r.data = allocate(l.bytes);
    writeRecord(r.data, l, cellAt);
  }
  return r;
}

template <typename CellAt>
StringTable::Row StringTable::repack(const Row& old, int n, const CellAt& cellAt) {
  // The new cells may come from the old record itself: build the record apart first.
  const Layout l = measure(n, cellAt);
  scratch_.resize(l.bytes);
  writeRecord(scratch_.data(), l, cellAt);
  Row r;
  r.bytes = static_cast<uint32_t>(l.bytes);
  r.cells = static_cast<uint16_t>(l.cells);
  r.width = static_cast<uint8_t>(l.width);
  if (l.bytes == 0) {
    release(old);
  } else if (old.data && l.bytes <= old.bytes) {
    r.data = old.data;
    garbageBytes_ += old.bytes - l.bytes;
  } else {
    r.data = allocate(l.bytes);
    release(old);
  }
  if (l.bytes) std::memcpy(r.data, scratch_.data(), l.bytes);
  return r;
}

void StringTable::startOpenRow() {
  std::fill(openSet_.begin(), openSet_.begin() + openUsed_, uint8_t{0});
  openUsed_ = 0;
  open_ = true;
}

void StringTable::closeOpenRow() {
  if (!open_) return;
  open_ = false;
  rows_.back() = pack(openUsed_, [this](int c) { return openCell(c); });
}

void StringTable::openLastRow() {
  Row& last = rows_.back();
  std::fill(openSet_.begin(), openSet_.begin() + openUsed_, uint8_t{0});
  for (int c = 0; c < last.cells; ++c) {
    openCells_[static_cast<size_t>(c)].assign(cellOf(last, c));
    openSet_[static_cast<size_t>(c)] = 1;
  }
  openUsed_ = last.cells;
  release(last);
  last = Row{};
  open_ = true;
}

void StringTable::setCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumnCount()) return;
  if (row == rowCount() - 1) {
    // The last row is filled in place; a packed last row is opened again first.
    if (!open_) {
      if (rows_.back().cells == 0 && text.empty()) return;
      openLastRow();
    }
    openCells_[static_cast<size_t>(col)].assign(text);
    openSet_[static_cast<size_t>(col)] = 1;
    openUsed_ = std::max(openUsed_, col + 1);
    return;
  }
  const Row old = rows_[static_cast<size_t>(row)];
  if (col >= old.cells && text.empty()) return;
  const int n = std::max<int>(old.cells, col + 1);
  rows_[static_cast<size_t>(row)] = repack(old, n, [&](int c) -> std::string_view {
    if (c == col) return text;
    return c < old.cells ? cellOf(old, c) : std::string_view();
  });
  compactIfWasteful();
}

void StringTable::appendRow() {
  closeOpenRow();
  roomForMore(rows_);
  rows_.emplace_back();
  startOpenRow();
}

void StringTable::setRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows < rowCount()) {
    open_ = false;  // the open row is the last one, so it is dropped (its record is empty)
    for (size_t r = static_cast<size_t>(rows); r < rows_.size(); ++r) release(rows_[r]);
    rows_.resize(static_cast<size_t>(rows));
    compactIfWasteful();
  } else if (rows > rowCount()) {
    closeOpenRow();
    rows_.resize(static_cast<size_t>(rows));
  }
}

void StringTable::cutRowsTo(int stored) {
  for (Row& r : rows_) {
    if (r.cells <= stored) continue;
    const Row old = r;
    r = repack(old, stored, [&old](int c) { return cellOf(old, c); });
  }
  if (openUsed_ > stored) {
    std::fill(openSet_.begin() + stored, openSet_.begin() + openUsed_, uint8_t{0});
    openUsed_ = stored;
  }
  resizeOpenCells();
  compactIfWasteful();
}

void StringTable::setColumnCount(int columns) {
  columns_ = std::clamp(columns, 1, kMaxStoredColumns - hidden_);
  cutRowsTo(storedColumnCount());
}

void StringTable::setHiddenColumnCount(int hidden) {
  hidden_ = std::clamp(hidden, 0, kMaxStoredColumns - columns_);
  cutRowsTo(storedColumnCount());
}

void StringTable::insertRow(int at, const std::vector<std::string>& cells) {
  std::vector<std::string_view> views(cells.begin(), cells.end());
  insertRowCells(at, views.data(), views.size());
}

void StringTable::insertRowCells(int at, const std::string_view* cells, size_t count) {
  at = std::clamp(at, 0, rowCount());
  // Packing the open row and the new one never moves stored bytes, so the cells may be
  // views of this table.
  closeOpenRow();
  const int n = static_cast<int>(std::min(count, static_cast<size_t>(storedColumnCount())));
  const Row r = pack(n, [cells](int c) { return cells[c]; });
  rows_.insert(rows_.begin() + at, r);
}

void StringTable::removeRows(int at, int count) {
  at = std::clamp(at, 0, rowCount());
  count = std::clamp(count, 0, rowCount() - at);
  if (count == 0) return;
  if (at + count == rowCount()) open_ = false;  // the open row goes (its record is empty)
  for (int r = at; r < at + count; ++r) release(rows_[static_cast<size_t>(r)]);
  rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
  compactIfWasteful();
}

void StringTable::compactIfWasteful() {
  const size_t live = storeBytes_ - garbageBytes_;
  if (live == 0) {
    // Nothing stored is in use: start afresh.
    freeChunks();
    chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
    nextChunk_ = kFirstChunk;
    return;
  }
  if (garbageBytes_ <= std::max(live, kGarbageFloor)) return;
  std::vector<Chunk> old;
  old.swap(chunks_);
  chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
  nextChunk_ = std::max(live, kFirstChunk);
  for (Row& r : rows_) {
    if (!r.bytes) continue;
    char* p = allocate(r.bytes);
    std::memcpy(p, r.data, r.bytes);
    r.data = p;
  }
  nextChunk_ = std::min(std::max(nextChunk_, kFirstChunk), kLargeBlock);
  for (const Chunk& c : old) freeBlock(c.data, c.size);
}

size_t StringTable::memoryUse() const {
  size_t bytes = rows_.capacity() * sizeof(Row) + chunks_.capacity() * sizeof(Chunk);
  for (const Chunk& c : chunks_) bytes += c.size;
  for (const std::string& s : openCells_) bytes += sizeof(std::string) + s.capacity();
  return bytes;
}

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

StringTable& SectionTables::table(int GridN) {
  if (GridN == HIDGrid) flushPendingHIDs();
  return tables_.at(static_cast<size_t>(GridN + 1));
}
const StringTable& SectionTables::table(int GridN) const {
  if (GridN == HIDGrid) flushPendingHIDs();
  return tables_.at(static_cast<size_t>(GridN + 1));
}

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
  pendingHIDs_.clear();
  hidSequence_ = 0;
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

void SectionTables::AddInt64ToGrid(int GridN, int Col, int Ofs, int64_t I, bool NewL) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, I).ptr;
  AddStringToGrid(GridN, Col, {text, static_cast<size_t>(end - text)}, NewL);
  if (Ofs > 0) {
    float scaled = static_cast<float>(static_cast<double>(I) / BlockScaler);
    AddSingleToGrid(GridN, Col + Ofs, scaled, false);
  }
}

std::string_view SectionTables::GetFromGrid(int GridN, int Col, int Row) const {
  if (!valid(GridN)) return {};
  if (Row > GetNumLinesInGrid(GridN)) return {};
  if (GridN == TempGrid && editorSource_ >= 0) return cells(TempGrid).cell(Col, Row);
  return table(GridN).cell(Col, Row);
}

int SectionTables::GetNumLinesInGrid(int GridN) const {
  if (!valid(GridN)) return 0;
  if (GridN == TempGrid && editorSource_ >= 0) return GetNumLinesInGrid(editorSource_);
  // Every pending HID becomes one row: the count needs no merge.
  const int pending = GridN == HIDGrid ? static_cast<int>(pendingHIDs_.size()) : 0;
  return tables_[static_cast<size_t>(GridN + 1)].rowCount() - 1 + pending;
}

int SectionTables::columnCount(int GridN) const {
  if (!valid(GridN)) return 0;
  return tables_[static_cast<size_t>(GridN + 1)].columnCount();
}

void SectionTables::setCell(int GridN, int Col, int Row, std::string_view S) {
  if (!valid(GridN)) return;
  table(GridN).setCell(Col, Row, S);
}

void SectionTables::InsertHID(int64_t L, std::string S, std::string T) {
  // Insertions are collected and merged into the sorted list when it is next read, so a
  // load with many objects costs one sort instead of one shift of the list per object.
  PendingHID p;
  p.key = L;
  p.sequence = hidSequence_++;
  p.textOffset = pendingText_.size();
  p.tableLength = static_cast<uint32_t>(S.size());
  p.textLength = static_cast<uint32_t>(T.size());
  roomForMore(pendingText_, S.size() + T.size());
  pendingText_.insert(pendingText_.end(), S.begin(), S.end());
  pendingText_.insert(pendingText_.end(), T.begin(), T.end());
  roomForMore(pendingHIDs_);
  pendingHIDs_.push_back(p);
}

void SectionTables::flushPendingHIDs() const {
  if (pendingHIDs_.empty()) return;
  auto& self = const_cast<SectionTables&>(*this);
  auto& pending = self.pendingHIDs_;
  // Ascending HID; among equal HIDs the newest insertion first.
  std::sort(pending.begin(), pending.end(), [](const PendingHID& a, const PendingHID& b) {
    return a.key != b.key ? a.key < b.key : a.sequence > b.sequence;
  });
  StringTable& t = self.tables_[static_cast<size_t>(HIDGrid + 1)];
  const int oldRows = t.rowCount() - 1;  // data rows already in the list
  StringTable merged(t.columnCount());
  merged.setHiddenColumnCount(t.hiddenColumnCount());
  merged.reserveRows(static_cast<size_t>(t.rowCount()) + pending.size());
  merged.reserveBytes(self.pendingText_.size() + pending.size() * 24);
  std::vector<int64_t> keys;
  keys.reserve(static_cast<size_t>(oldRows) + pending.size());
  auto copyRow = [&](int r) {
    const StringTable::RowView v = t.row(r);
    std::string_view cells[3];
    const int n = std::min(v.storedCells(), 3);
    for (int c = 0; c < n; ++c) cells[c] = v[c];
    merged.insertRowCells(merged.rowCount(), cells, static_cast<size_t>(n));
  };
  auto addPending = [&](const PendingHID& p) {
    char hid[24];
    const auto end = std::to_chars(hid, hid + sizeof hid, p.key).ptr;
    const std::string_view text(self.pendingText_.data(), self.pendingText_.size());
    const std::string_view cells[3] = {{hid, static_cast<size_t>(end - hid)},
                                       text.substr(p.textOffset, p.tableLength),
                                       text.substr(p.textOffset + p.tableLength, p.textLength)};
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
    // A new row goes below the last row whose HID is smaller, so above equal ones.
    while (p < pending.size() && pending[p].key <= key) addPending(pending[p++]);
    copyRow(r);
    keys.push_back(key);
  }
  for (; p < pending.size(); ++p) addPending(pending[p]);
  pending = {};
  self.pendingText_ = {};
  t = std::move(merged);
  self.hidKeys_ = std::move(keys);
}

std::pair<int, int> SectionTables::hidRows(int64_t key) const {
  flushPendingHIDs();
  const auto first = std::lower_bound(hidKeys_.begin(), hidKeys_.end(), key);
  const auto last = std::upper_bound(first, hidKeys_.end(), key);
  return {static_cast<int>(first - hidKeys_.begin()) + 1,
          static_cast<int>(last - hidKeys_.begin())};
}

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
