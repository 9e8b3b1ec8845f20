#include "island/tables.h"

#include <algorithm>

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

std::string_view StringTable::cell(int col, int row) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumns()) return {};
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StringTable::setCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumns()) return;
  rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].assign(text);
}

void StringTable::setRowCount(int rows) {
  rows_.resize(static_cast<size_t>(std::max(rows, 0)),
               std::vector<std::string>(static_cast<size_t>(storedColumns())));
}

void StringTable::appendRow() {
  rows_.emplace_back(static_cast<size_t>(storedColumns()));
}

void StringTable::setColumnCount(int columns) {
  columns_ = std::max(columns, 1);
  for (auto& r : rows_) r.resize(static_cast<size_t>(storedColumns()));
}

void StringTable::setHiddenColumnCount(int hidden) {
  hidden_ = std::max(hidden, 0);
  for (auto& r : rows_) r.resize(static_cast<size_t>(storedColumns()));
}

void StringTable::insertRow(int at, const std::vector<std::string>& cells) {
  std::vector<std::string> row(cells);
  row.resize(static_cast<size_t>(storedColumns()));
  at = std::clamp(at, 0, rowCount());
  rows_.insert(rows_.begin() + at, std::move(row));
}

void StringTable::removeRows(int at, int count) {
  at = std::clamp(at, 0, rowCount());
  count = std::clamp(count, 0, rowCount() - at);
  rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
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
}

void SectionTables::AddStringToGrid(int GridN, int Col, std::string_view S, bool NewL) {
  if (GridN < 0 || GridN > kLastGrid) return;
  StringTable& t = table(GridN);
  if (NewL) t.appendRow();
  t.setCell(Col, t.rowCount() - 1, S);
}

void SectionTables::AddSingleToGrid(int GridN, int Col, float R, bool NewL) {
  AddStringToGrid(GridN, Col, formatFraction(R, decimalSeparator), NewL);
}

void SectionTables::AddInt64ToGrid(int GridN, int Col, int Ofs, int64_t I, bool NewL) {
  AddStringToGrid(GridN, Col, std::to_string(I), NewL);
  if (Ofs > 0) {
    float scaled = static_cast<float>(static_cast<double>(I) / BlockScaler);
    AddSingleToGrid(GridN, Col + Ofs, scaled, false);
  }
}

std::string_view SectionTables::GetFromGrid(int GridN, int Col, int Row) const {
  if (!valid(GridN)) return {};
  if (Row > GetNumLinesInGrid(GridN)) return {};
  return table(GridN).cell(Col, Row);
}

int SectionTables::GetNumLinesInGrid(int GridN) const {
  if (!valid(GridN)) return 0;
  return table(GridN).rowCount() - 1;
}

void SectionTables::setCell(int GridN, int Col, int Row, std::string_view S) {
  if (!valid(GridN)) return;
  table(GridN).setCell(Col, Row, S);
}

void SectionTables::InsertHID(int64_t L, std::string S, std::string T) {
  // Insertions are collected and merged into the sorted list when it is next read, so a
  // load with many objects costs one sort instead of one shift of the list per object.
  pendingHIDs_.push_back({L, hidSequence_++, std::move(S), std::move(T)});
}

void SectionTables::flushPendingHIDs() const {
  if (pendingHIDs_.empty()) return;
  auto& self = const_cast<SectionTables&>(*this);
  auto& pending = self.pendingHIDs_;
  // Ascending HID; among equal HIDs the newest insertion first.
  std::stable_sort(pending.begin(), pending.end(), [](const PendingHID& a, const PendingHID& b) {
    return a.key != b.key ? a.key < b.key : a.sequence > b.sequence;
  });
  StringTable& t = self.tables_[static_cast<size_t>(HIDGrid + 1)];
  const int oldRows = t.rowCount() - 1;  // data rows already in the list
  // Rows that are not counted by hidKeys_ (the design state) keep their place at the end.
  std::vector<std::vector<std::string>> merged;
  std::vector<int64_t> keys;
  merged.reserve(static_cast<size_t>(oldRows) + pending.size());
  keys.reserve(merged.capacity());
  size_t p = 0;
  for (int r = 1; r <= oldRows; ++r) {
    int64_t key = (static_cast<size_t>(r - 1) < self.hidKeys_.size())
                      ? self.hidKeys_[static_cast<size_t>(r - 1)]
                      : parseInt64(t.cell(0, r)).value_or(0);
    // A new row goes below the last row whose HID is smaller, so above equal ones.
    while (p < pending.size() && pending[p].key <= key) {
      merged.push_back({std::to_string(pending[p].key), std::move(pending[p].table),
                        std::move(pending[p].text)});
      keys.push_back(pending[p].key);
      ++p;
    }
    std::vector<std::string> row;
    for (int c = 0; c < t.columnCount(); ++c) row.emplace_back(t.cell(c, r));
    merged.push_back(std::move(row));
    keys.push_back(key);
  }
  for (; p < pending.size(); ++p) {
    merged.push_back(
        {std::to_string(pending[p].key), std::move(pending[p].table), std::move(pending[p].text)});
    keys.push_back(pending[p].key);
  }
  pending.clear();
  t.setRowCount(1);
  t.reserveRows(merged.size() + 1);
  for (auto& row : merged) t.insertRow(t.rowCount(), row);
  self.hidKeys_ = std::move(keys);
}

}  // namespace isd
