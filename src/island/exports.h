// Tables as files: comma-separated text and the grid XML document; the summary values.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "island/buffer.h"    // ByteSink
#include "island/savefile.h"  // FolderFile

namespace isd {

class StringTable;
class StatusTable;
struct Island;

// One line per row (header row first), fields joined by ",", lines ending in CR LF. A field
// holding a comma, a double quote, CR or LF is quoted with its quotes doubled.
std::string tableAsCsv(const StringTable& t);
std::string statusAsCsv(const StatusTable& t);

// The grid XML document: cells column by column, header row included, empty cells left out.
std::string tableAsXml(const StringTable& t);
std::string statusAsXml(const StatusTable& t);

// The same documents handed to a sink in pieces (for writing a large table straight to a
// file); the pieces joined are exactly the texts above.
void writeTableCsv(const StringTable& t, const ByteSink& sink);
void writeStatusCsv(const StatusTable& t, const ByteSink& sink);
void writeTableXml(const StringTable& t, const ByteSink& sink);
void writeStatusXml(const StatusTable& t, const ByteSink& sink);

// Every section table (0..21), then the status table, as the files of one export folder:
// (file name, bytes). A table's file is named after its table ("BuildBlockGrid.csv"), the status
// table's "ZustandGrid.csv"; ".xml" and the XML documents when asXml.
std::vector<std::pair<std::string, std::string>> allTableFiles(const Island& isl, bool asXml);

// Every section table (0..21) and the status table written into an export folder, the files
// named and filled as allTableFiles names and fills them (each written in pieces, so that a
// large table is never held whole), followed by `extraFiles`. The folder either gets all the
// files or stays as it was (saveFolderAtomically, savefile.h): a failure throws SaveError with
// the system's reason. Returns the number of files written.
struct ExportOptions {
  bool asXml = false;
  // The status table as "ZustandGrid.csv" in either form (the tool's export).
  bool statusAsCsv = false;
  std::vector<FolderFile> extraFiles;
};
size_t exportAllTables(const Island& isl, const std::string& folder, const ExportOptions& options);

// The summary panels in display order as (panel name, text), then ("WarnLabel", visible/hidden).
std::vector<std::pair<std::string, std::string>> summaryPanels(const Island& isl);

// The name a comma-separated export is saved under: the chosen name with ".txt" appended
// unless it contains ".txt" anywhere (case-sensitive).
std::string csvExportName(const std::string& chosen);

// The pictures beside an island file: its path with the first ".isd" removed (case-sensitive,
// wherever it stands), followed by "_minimap.png" for the map and ".png" for the textures.
struct IslandPictures {
  std::string minimap;
  std::string textures;
};
IslandPictures islandPictures(const std::string& islandPath);

// Text as UTF-8: valid UTF-8 stays, anything else is taken as Latin-1.
std::string displayText(std::string_view bytes);

}  // namespace isd
