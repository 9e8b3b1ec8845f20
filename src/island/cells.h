// Table cells read as numbers where a cell that is not one stops the operation: the writers,
// and the readers for the few values they read back from a row they have just filled. The
// ConversionError names what was being done, the table, row and column, and the text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace isd {

class SectionTables;

// What the operation that stopped was doing.
inline constexpr std::string_view kWritingTheIsland = "Cannot write the island";
inline constexpr std::string_view kReadingTheIsland = "Cannot read the island";

int32_t cellAsInt32(const SectionTables& g, int table, int col, int row, std::string_view doing);
int64_t cellAsInt64(const SectionTables& g, int table, int col, int row, std::string_view doing);
// A fraction in the tables' form with the tables' decimal separator, as a single.
float cellAsSingle(const SectionTables& g, int table, int col, int row, std::string_view doing);
// A comma-separated list of 32-bit integers ("4,9"); an empty cell is the empty list.
std::vector<int32_t> cellAsInt32List(const SectionTables& g, int table, int col, int row,
                                     std::string_view doing);

}  // namespace isd
