#include "island/exports.h"

#include <functional>

#include "island/island.h"
#include "island/tables.h"

namespace isd {

namespace {

using CellFn = std::function<std::string_view(int col, int row)>;

std::string csvField(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return std::string(s);
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  q += '"';
  return q;
}

std::string csv(int columns, int rows, const CellFn& cell) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c) out += ',';
      out += csvField(cell(c, r));
    }
    out += "\r\n";
  }
  return out;
}

std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) continue;  // not representable in XML 1.0
        out += c;
    }
  }
  return out;
}

std::string xml(int columns, int rows, const CellFn& cell) {
  std::string cells;
  int count = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      std::string_view text = cell(c, r);
      if (text.empty()) continue;
      ++count;
      cells += "        <cell" + std::to_string(count) + " column=\"" + std::to_string(c) +
               "\" row=\"" + std::to_string(r) + "\" text=\"" + xmlEscape(displayText(text)) +
               "\"/>\n";
    }
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CONFIG>\n  <grid version=\"3\">\n";
  out += "    <saveoptions create=\"False\" position=\"False\" content=\"True\"/>\n";
  out += "    <content>\n      <cells cellcount=\"" + std::to_string(count) + "\">\n";
  out += cells;
  out += "      </cells>\n    </content>\n  </grid>\n</CONFIG>\n";
  return out;
}

CellFn cellsOf(const StringTable& t) {
  return [&t](int c, int r) -> std::string_view { return t.cell(c, r); };
}
CellFn cellsOf(const StatusTable& t) {
  return [&t](int c, int r) -> std::string_view { return t.cell(c, r); };
}

}  // namespace

std::string tableAsCsv(const StringTable& t) {
  return csv(t.columnCount(), t.rowCount(), cellsOf(t));
}
std::string statusAsCsv(const StatusTable& t) {
  return csv(StatusTable::kColumns, StatusTable::kRows, cellsOf(t));
}
std::string tableAsXml(const StringTable& t) {
  return xml(t.columnCount(), t.rowCount(), cellsOf(t));
}
std::string statusAsXml(const StatusTable& t) {
  return xml(StatusTable::kColumns, StatusTable::kRows, cellsOf(t));
}

std::string csvExportName(const std::string& chosen) {
  return chosen.find(".txt") == std::string::npos ? chosen + ".txt" : chosen;
}

IslandPictures islandPictures(const std::string& islandPath) {
  std::string base = islandPath;
  if (size_t p = base.find(".isd"); p != std::string::npos) base.erase(p, 4);
  return {base + "_minimap.png", base + ".png"};
}

std::string displayText(std::string_view bytes) {
  return isValidUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
}

std::vector<std::pair<std::string, std::string>> summaryPanels(const Island& isl) {
  const IslandDataRec& d = isl.TheIsland;
  auto s = [](int32_t v) { return std::to_string(v); };
  std::vector<std::pair<std::string, std::string>> p = {
      {"pfileSize", s(isl.in.IISize)},    {"pWidth", s(d.IWidth)},
      {"pLength", s(d.IHeight)},          {"pClime", s(d.IClime)},
      {"pDifficulty", s(d.IDifficulty)},  {"pXSize", s(d.IM_XSize)},
      {"pYSize", s(d.IM_YSize)},          {"pZSize", s(d.IM_ZSize)},
      {"pIntXSize", s(d.IM_IntXSize)},    {"pBitGrid", s(d.IWidth / 4)},
      {"pExpMessage", s(d.ExplMessage)},  {"ppbxSize", s(d.IPM_XSize)},
      {"ppbySize", s(d.IPM_YSize)},       {"ppbzSize", s(d.IPM_ZSize)},
      {"ppbintxSize", s(d.IPM_IntXSize)}, {"pminHeight", s(d.MinHeight)},
      {"pmaxHeight", s(d.MaxHeight)}};
  const char* texNames[6] = {"TexVPanel", "TexXPanel", "TexZPanel",
                             "TexWPanel", "TexHPanel", "TexCPanel"};
  for (int k = 0; k < 6; ++k)
    p.emplace_back(texNames[k], isl.textures.header[static_cast<size_t>(k)]);
  for (int k = 0; k < TextureUsage::kPanels; ++k)
    p.emplace_back("TexPanel" + std::to_string(k), isl.textures.panels[static_cast<size_t>(k)]);
  p.emplace_back("WarnLabel", d.BadFormat ? "visible" : "hidden");
  return p;
}

std::vector<std::pair<std::string, std::string>> allTableFiles(const Island& isl, bool asXml) {
  std::vector<std::pair<std::string, std::string>> files;
  const std::string extension = asXml ? ".xml" : ".csv";
  for (int n = 0; n <= kLastGrid; ++n) {
    const StringTable& t = isl.grids.table(n);
    files.emplace_back(gridInfo(n).controlName + extension, asXml ? tableAsXml(t) : tableAsCsv(t));
  }
  files.emplace_back("ZustandGrid" + extension,
                     asXml ? statusAsXml(isl.zustand) : statusAsCsv(isl.zustand));
  return files;
}

}  // namespace isd
