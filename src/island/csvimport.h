// Section tables read back from the comma-separated files the export writes: one table's file
// replaces that table's rows through the edit operations (edits.h), so every cell is checked and
// stored as an edit stores it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "island/edits.h"

namespace isd {

struct Island;

// A file that cannot be imported. The message names the file, the record (1 = the column
// titles) and the column title where one applies.
class CsvImportError : public std::runtime_error {
 public:
  CsvImportError(const std::string& message, int record, std::string column)
      : std::runtime_error(message), record(record), column(std::move(column)) {}
  int record;          // 0 when the whole file is meant
  std::string column;  // empty when no one column is meant
};

// The records of comma-separated text: fields joined by ",", records ending in CR LF or LF (the
// last may end without), a field quoted when it starts with a double quote, with its quotes
// doubled inside. Throws CsvImportError (naming `fileName` and the record) for an open quote at
// the end of the text or characters after a closing quote.
std::vector<std::vector<std::string>> parseCsv(std::string_view text, const std::string& fileName);

// Replaces the rows of table n (0..20) by those of `text`, a file as the export writes it: its
// first record the table's column titles, then one record per row with one field per column.
// Only the rows that differ from the loaded ones are replaced (apart from the cells derived
// from others, which are not read but recomputed). The two construction-record columns the
// export leaves out are taken from the loaded type row of the same record with the same GUID
// name, else the GUID from the GUID list by its name and the player from the loaded type at the
// same place in the record (a new type: the default player). The texture view (table 20) takes
// only each texture element's "Vertex res.".
// Rows the file keeps as they were loaded stay in their element: where the file leaves out or
// changes their element's first row, they form an element of their own (in the tables whose
// first row holds only the element's number; elsewhere such a row is refused, naming its record
// and column). No other row changes as a side effect: a row whose removal or change would
// change what other rows read back as is refused with the reason (the edit rules).
// Returns the change (empty when the file holds the loaded rows); throws CsvImportError and
// changes nothing when a record is refused. `notes`, when given, receives a line for each kind
// of cell where the imported table differs from the file: derived cells recomputed
// ("BuildBlockGrid.csv: 2 polygon numbers renumbered") and values stored in their canonical
// spelling.
IslandChange importTableCsv(Island& isl, int table, std::string_view text,
                            const std::string& fileName, std::vector<std::string>* notes = nullptr);

}  // namespace isd
