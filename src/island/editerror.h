// The error of a refused edit, apart from the edits themselves so that the cell rules, the
// change engine and the HID list can throw it without including each other.
#pragma once

#include <stdexcept>
#include <string>

namespace isd {

// A refused edit. The message is for the user ("table 12 (SimpleGrid), row 5, column 7 "<z>":
// "1.5" is not a whole number"); table, row and column say where (-1 where it does not apply).
class EditError : public std::runtime_error {
 public:
  EditError(const std::string& message, int table, int row, int column)
      : std::runtime_error(message), table(table), row(row), column(column) {}
  int table;
  int row;
  int column;
};

}  // namespace isd
