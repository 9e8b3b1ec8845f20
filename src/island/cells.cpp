/*
 * Reads table cells as 32- or 64-bit integers, singles and comma-separated lists of 32-bit
 * integers, and throws a ConversionError naming the table, row, column and text when a cell or
 * list item does not parse. The single readers share parsedCell, which fetches the text with
 * GetFromGrid and either returns the parsed value or throws; the list reader splits on commas and
 * parses each item the same way.
 */
#include "island/cells.h"

#include <optional>

#include "island/numbers.h"
#include "island/tables.h"

namespace isd {

namespace {

// The cell's value by `parse`, or the ConversionError for it.
template <typename Parse>
auto parsedCell(const SectionTables& g, int table, int col, int row, std::string_view doing,
                std::string_view kind, Parse parse) {
  std::string_view text = g.GetFromGrid(table, col, row);
  if (auto v = parse(text)) return *v;
  // inCell takes the row before the column, the reverse of GetFromGrid's order.
  throw ConversionError::inCell(doing, table, row, col, text, kind);
}

}  // namespace

int32_t cellAsInt32(const SectionTables& g, int table, int col, int row, std::string_view doing) {
  return parsedCell(g, table, col, row, doing, "integer", parseInt32);
}

int64_t cellAsInt64(const SectionTables& g, int table, int col, int row, std::string_view doing) {
  return parsedCell(g, table, col, row, doing, "integer", parseInt64);
}

float cellAsSingle(const SectionTables& g, int table, int col, int row, std::string_view doing) {
  // The separator is copied into the lambda so parseFraction gets the tables' own decimal
  // separator.
  const char sep = g.decimalSeparator;
  return static_cast<float>(
      parsedCell(g, table, col, row, doing, "number",
                 [sep](std::string_view s) { return parseFraction(s, sep); }));
}

std::vector<int32_t> cellAsInt32List(const SectionTables& g, int table, int col, int row,
                                     std::string_view doing) {
  std::string_view s = g.GetFromGrid(table, col, row);
  std::vector<int32_t> values;
  if (s.empty()) return values;
  size_t start = 0;
  // Each pass takes the text up to the next comma. For "4,9": the comma is at 1, so the item is
  // "4" and start becomes 2; then find gives npos, the item is "9", and the list [4, 9] is
  // returned. A trailing comma leaves an empty last item for parseInt32.
  while (true) {
    const size_t comma = s.find(',', start);
    std::string_view item =
        s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
    auto v = parseInt32(item);
    if (!v) throw ConversionError::inCell(doing, table, row, col, item, "integer");
    values.push_back(*v);
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

}  // namespace isd
