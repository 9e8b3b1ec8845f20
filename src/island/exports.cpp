/*
 * Turns the section tables and the status table into comma-separated text or the grid XML
 * document, and gathers the values and names an export needs. A PieceWriter collects the output
 * and hands it to a ByteSink in pieces of at least 256 KiB, all but the last. writeCsv reads each
 * row once through the rowsOf adapters, while writeXml reads cells column by column through
 * cellsOf and counts the non-empty ones first, because the header states their number. The As
 * functions join the pieces into one string. exportAllTables instead gives each file a writer for
 * saveFolderAtomically, and fetches the HID table on a second thread meanwhile.
 */
#include "island/exports.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <future>

#include "island/island.h"
#include "island/secondthread.h"
#include "island/tables.h"

namespace isd {

namespace {

// Collects the text of an export and hands it on in pieces of about kPiece bytes.
class PieceWriter {
 public:
  // A piece is handed on once the text reaches kPiece, and one string add may carry it past that
  // mark, so the reserve leaves room for the overshoot. The ByteSink is held by reference and must
  // outlive the writer.
  explicit PieceWriter(const ByteSink& sink) : sink_(sink) { text_.reserve(kPiece + 4096); }
  ~PieceWriter() = default;

  void add(std::string_view s) {
    text_ += s;
    // Every piece but the last is therefore at least kPiece bytes. Single characters never flush,
    // so the check waits for the next string add.
    if (text_.size() >= kPiece) flush();
  }
  void add(char c) { text_ += c; }
  void flush() {
    // An empty text is never handed on, so a second flush, or the flush of an empty export, sends
    // nothing.
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  static constexpr size_t kPiece = 256 * 1024;
  const ByteSink& sink_;
  std::string text_;
};

// Whether one of the eight bytes of v is c.
bool holdsByte(uint64_t v, unsigned char c) {
  // XOR turns each byte equal to c into 0x00. Subtracting one from every byte then borrows through
  // a zero byte and sets its high bit, which ~x keeps because that byte was 0, while ~x masks out
  // bytes whose high bit was already set. The lowest zero byte always leaves a bit set, so the
  // answer is exact. Example with c = ',': a ',' byte gives 0xFF & 0xFF & 0x80 = 0x80; an 'a' byte
  // gives 0x4D, so 0x4C & 0xB2 & 0x80 = 0.
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const uint64_t x = v ^ (kOnes * c);  // a byte c became a zero byte
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// A field is quoted when it holds the separator, a quote or a line break. Cells are short:
// eight bytes are looked at a time in place, no search is set up per character of the set.
bool needsQuotes(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t v;
    // memcpy reads the eight bytes whatever their alignment. Byte order does not matter, since
    // every byte is tested alike.
    std::memcpy(&v, s.data() + i, sizeof v);
    if (holdsByte(v, ',') || holdsByte(v, '"') || holdsByte(v, '\r') || holdsByte(v, '\n'))
      return true;
  }
  // The last 0 to 7 bytes are tested one by one: a 13-byte cell takes one block and five single
  // bytes.
  for (; i < s.size(); ++i)
    if (s[i] == ',' || s[i] == '"' || s[i] == '\r' || s[i] == '\n') return true;
  return false;
}

void addCsvField(PieceWriter& out, std::string_view s) {
  if (!needsQuotes(s)) {
    out.add(s);
    return;
  }
  // Only quotes are doubled. Commas and line breaks stand as they are inside the quotes, so a"b
  // becomes "a""b".
  out.add('"');
  for (char c : s) {
    if (c == '"') out.add('"');
    out.add(c);
  }
  out.add('"');
}

// rowAt(r)[c] is the text of cell (c, r).
template <typename RowAt>
void writeCsv(int columns, int rows, const RowAt& rowAt, const ByteSink& sink) {
  // Every row from 0 becomes one line ending in CR LF, the header row and the last line included.
  // The final flush hands on whatever is left below kPiece.
  PieceWriter out(sink);
  for (int r = 0; r < rows; ++r) {
    // The row is fetched once and indexed per column, so rowAt(r) must give at least `columns`
    // cells.
    const auto row = rowAt(r);
    for (int c = 0; c < columns; ++c) {
      if (c) out.add(',');
      addCsvField(out, row[c]);
    }
    out.add("\r\n");
  }
  out.flush();
}

// The text goes into a double-quoted attribute, so quotes are escaped. CR, LF and tab become
// character references because an XML reader turns literal ones in an attribute value into spaces.
// Bytes from 0x80 up pass unchanged, since the control-byte test compares them as unsigned.
void addXmlEscaped(PieceWriter& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '&':
        out.add("&amp;");
        break;
      case '<':
        out.add("&lt;");
        break;
      case '>':
        out.add("&gt;");
        break;
      case '"':
        out.add("&quot;");
        break;
      case '\r':
        out.add("&#13;");
        break;
      case '\n':
        out.add("&#10;");
        break;
      case '\t':
        out.add("&#9;");
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) continue;  // not representable in XML 1.0
        out.add(c);
    }
  }
}

// Cells are taken column by column and numbered cell1, cell2 and so on, with empty ones skipped.
// Both passes skip the same cells, so the count matches the numbers. Example: (0,0) "a", (1,0) "",
// (1,1) "b" give cellcount="2", cell1 at column 0 row 0 and cell2 at column 1 row 1.
template <typename CellAt>
void writeXml(int columns, int rows, const CellAt& cellAt, const ByteSink& sink) {
  // The document names the number of cells before the cells: count them first.
  int count = 0;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) count += !cellAt(c, r).empty();
  PieceWriter out(sink);
  out.add("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CONFIG>\n  <grid version=\"3\">\n");
  out.add("    <saveoptions create=\"False\" position=\"False\" content=\"True\"/>\n");
  out.add("    <content>\n      <cells cellcount=\"" + std::to_string(count) + "\">\n");
  int n = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      std::string_view text = cellAt(c, r);
      if (text.empty()) continue;
      ++n;
      out.add("        <cell" + std::to_string(n) + " column=\"" + std::to_string(c) + "\" row=\"" +
              std::to_string(r) + "\" text=\"");
      // The document declares utf-8, so text that is not valid UTF-8 is converted from Latin-1
      // before it is escaped.
      if (isValidUtf8(text))
        addXmlEscaped(out, text);
      else
        addXmlEscaped(out, latin1ToUtf8(text));
      out.add("\"/>\n");
    }
  }
  out.add("      </cells>\n    </content>\n  </grid>\n</CONFIG>\n");
  out.flush();
}

// The lambdas hold the table by reference; in this file each is used only within one write.
auto cellsOf(const StringTable& t) {
  return [&t](int c, int r) -> std::string_view { return t.cell(c, r); };
}
auto cellsOf(const StatusTable& t) {
  return [&t](int c, int r) -> std::string_view { return t.cell(c, r); };
}

// Row by row: a table's row is found once for all its cells.
auto rowsOf(const StringTable& t) {
  return [&t](int r) { return t.row(r); };
}
// Lets writeCsv index a status table row as it indexes a string table row; each [] still asks the
// table for one cell.
struct StatusRow {
  const StatusTable& table;
  int row;
  std::string_view operator[](int c) const { return table.cell(c, row); }
};
auto rowsOf(const StatusTable& t) {
  return [&t](int r) { return StatusRow{t, r}; };
}

// The As functions build their string by joining every piece the writer hands on, so it equals the
// streamed document.
std::string collect(const std::function<void(const ByteSink&)>& write) {
  std::string out;
  write([&out](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace

void writeTableCsv(const StringTable& t, const ByteSink& sink) {
  writeCsv(t.columnCount(), t.rowCount(), rowsOf(t), sink);
}
void writeStatusCsv(const StatusTable& t, const ByteSink& sink) {
  writeCsv(StatusTable::kColumns, StatusTable::kRows, rowsOf(t), sink);
}
void writeTableXml(const StringTable& t, const ByteSink& sink) {
  writeXml(t.columnCount(), t.rowCount(), cellsOf(t), sink);
}
void writeStatusXml(const StatusTable& t, const ByteSink& sink) {
  writeXml(StatusTable::kColumns, StatusTable::kRows, cellsOf(t), sink);
}

std::string tableAsCsv(const StringTable& t) {
  return collect([&t](const ByteSink& sink) { writeTableCsv(t, sink); });
}
std::string statusAsCsv(const StatusTable& t) {
  return collect([&t](const ByteSink& sink) { writeStatusCsv(t, sink); });
}
std::string tableAsXml(const StringTable& t) {
  return collect([&t](const ByteSink& sink) { writeTableXml(t, sink); });
}
std::string statusAsXml(const StatusTable& t) {
  return collect([&t](const ByteSink& sink) { writeStatusXml(t, sink); });
}

// Example: "map" becomes "map.txt", while "map.txt.old" stays as it is.
std::string csvExportName(const std::string& chosen) {
  return chosen.find(".txt") == std::string::npos ? chosen + ".txt" : chosen;
}

IslandPictures islandPictures(const std::string& islandPath) {
  std::string base = islandPath;
  // Example: "maps/north.isd" gives "maps/north_minimap.png" and "maps/north.png". A path without
  // ".isd" keeps its whole text as the base.
  if (size_t p = base.find(".isd"); p != std::string::npos) base.erase(p, 4);
  return {base + "_minimap.png", base + ".png"};
}

std::string displayText(std::string_view bytes) {
  return isValidUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
}

// pBitGrid is the width divided by 4 in integer arithmetic, so 250 gives "62". The six texture
// header panels and the TextureUsage::kPanels panels follow the fixed ones in order.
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

// Unlike exportAllTables, this builds every document whole in memory. The status file takes the
// same extension as the tables.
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

size_t exportAllTables(const Island& isl, const std::string& folder, const ExportOptions& options) {
  std::vector<FolderFile> files;
  const bool xml = options.asXml;
  const std::string extension = xml ? ".xml" : ".csv";
  // The HID list merges the entries entered since it was last read (a sort of all the objects'
  // entries) when it is read: that is done beside the writing of the other tables, which it
  // does not touch, instead of before it.
  std::future<void> hidList = onSecondThread([&isl] { isl.grids.table(HIDGrid); });
  for (int n = 0; n <= kLastGrid; ++n) {
    files.push_back(
        {gridInfo(n).controlName + extension, [&isl, &hidList, n, xml](const ByteSink& sink) {
           // The wait keeps the HID table from being read here while the second thread is still
           // inside table(HIDGrid).
           if (n == HIDGrid && hidList.valid()) hidList.wait();
           const StringTable& t = isl.grids.table(n);
           if (xml)
             writeTableXml(t, sink);
           else
             writeTableCsv(t, sink);
         }});
  }
  // With asXml off, the status table is CSV whatever statusAsCsv says. With it on, statusAsCsv
  // keeps the status table as CSV while the other tables are XML.
  const bool statusXml = xml && !options.statusAsCsv;
  files.push_back({std::string("ZustandGrid") + (statusXml ? ".xml" : ".csv"),
                   [&isl, statusXml](const ByteSink& sink) {
                     if (statusXml)
                       writeStatusXml(isl.zustand, sink);
                     else
                       writeStatusCsv(isl.zustand, sink);
                   }});
  // The extra files come after the tables and the status table, in the order given.
  files.insert(files.end(), options.extraFiles.begin(), options.extraFiles.end());
  saveFolderAtomically(folder, files);
  // The count includes the extra files: with tables 0 to 21, two extra files give 25.
  return files.size();
}

}  // namespace isd
