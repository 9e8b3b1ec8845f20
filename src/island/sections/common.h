// Helpers shared by the section readers and writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace isd {

struct Island;

// The window of a section: J just after its opening tag, and IBufPtr set to where its
// closing tag begins (negative when the closing tag is missing). Items are searched with the
// limit IBufPtr from J on.
struct SectionWindow {
  int32_t J = -1;    // position after the opening tag, or -1
  int32_t end = -1;  // where the closing tag begins (= IBufPtr), negative when absent
  // The opening tag was found after the start of the file (J > 0).
  bool found() const { return J > 0; }
  int32_t length() const { return end - J; }
};

// Searches the opening tag from `from` (0, or IBufPtr for the readers after the rivers) and
// the closing tag from there; sets IBufPtr as the readers do.
SectionWindow openSection(Island& isl, std::string_view openTag, std::string_view closeTag,
                          int32_t from = 0);

// Cell values converted for writing. A cell that is not a number of the kind stops the write
// with a ConversionError naming table, row and column.
int32_t cellInt32(const Island& isl, int grid, int col, int row);
// Positions: parsed as 64-bit integers, so every value that reads correctly is written back.
int64_t cellInt64(const Island& isl, int grid, int col, int row);
// A fraction in the table's form with the island's decimal separator.
float cellSingle(const Island& isl, int grid, int col, int row);
// A comma-separated list of 32-bit integers ("4,9"); an empty cell is the empty list. An item
// that is not an integer stops the write with a ConversionError.
std::vector<int32_t> cellInt32List(const Island& isl, int grid, int col, int row);

}  // namespace isd
