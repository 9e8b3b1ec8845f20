// Zoom-area files brought back into an island, and the two clear commands of the zoom window.
//
// Adding a file. The zoom window's save writes the editor-list rows whose position lies in the
// area's data frame (zoomarea.h). Adding such a file puts their elements at the end of the
// structure's section table, shifted so that the file's zoom area (its "<Zoomarea>" left and
// top) lands on the current area's left and top, as one IslandChange:
// - Each row goes back into the table by the structure's column map (editorColumnMap) read in
//   reverse. Table columns the map does not give, or that the file lacks because it has fewer
//   columns, take the values of a new element (newElementRows); the derived cells are
//   recomputed by the edit. A construction type's GUID, which the table keeps hidden, is taken
//   back from its GUID name where that names one number (a plain number, or the one line of the
//   GUID list that the number looks up).
// - Rows belong to the element whose first row stands above them in the file, as in the tables.
//   The file does not mark where an element's rows stop: rows of an element whose first row lay
//   outside the area join the element above them, except a river's course row after its
//   blocking rows, which starts a river of its own.
// - Rows before the first element start of the file (and a river's rows that start anew) form
//   an element of their own: a point of a line or polygon becomes its first point with the new
//   element's number or name (a coast line's first point holds no direction, a lake's takes the
//   new water level); a river's course row becomes the river's row named "New"; a river's
//   blocking rows get a course row "New" at their first point; a native slot's street points a
//   slot of default values at their first point; construction types a record "New". Rows that
//   are only parts of an owner the file does not hold are left out: rows of an object without
//   its object row (an object's GUID is not in them), and snap positions without their type.
// - Each element is completed so that it is written and read back as it stands: a river without
//   build-blocking or path-blocking rows gets one at its first course point unless it is the
//   last river added (a river without them would take the next river's when read back; the
//   last river of a table may lack them); a construction type without snap rows
//   gets the "no positions" row; an object keeps the structure rows its writer takes, in the
//   order its reader gives them (a 130-byte property mesh whose second row is not in the file
//   is dropped, an old-format movement count is cut to the movement rows present, further
//   continuation rows and repeated parts are left out). Rows the writer never writes (a native
//   slot's blank rows, unknown object markers) are left out.
// - Positions move in each table's unit through the position codec (whole tiles stay whole).
//   An element that the shift puts (partly) outside the island is left out, and so is one with
//   a position that cannot be placed: a cell that is no number of its unit, or a position
//   that the shift takes beyond the range of its unit (checked, never wrapped).
// - An object whose HID the island already uses gets a new one (one above the largest HID in
//   use). Street points keep the neighbours that came with them, renumbered to their new places;
//   neighbours that did not come along are dropped.
//
// Clearing. clearElementsInArea deletes every element of a structure whose positions all lie in
// the area (edges included, positions as the table holds them, not cut to whole tiles); an
// element partly inside stays, and so do elements without any position. clearAllElements
// empties the structure's table. Each is one IslandChange.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "island/edits.h"
#include "island/zoomarea.h"

namespace isd {

struct Island;

// A zoom-area file that is refused: its message is for the user (UTF-8). The verdict tells
// GoodFile's cases apart from a file whose blocks are cut short or malformed (Unreadable).
class ZoomFileError : public std::runtime_error {
 public:
  ZoomFileError(ZoomFileCheck::Verdict verdict, const std::string& message)
      : std::runtime_error(message), verdict(verdict) {}
  ZoomFileCheck::Verdict verdict;
};

// A zoom-area file as read: the structure, the editor list's column titles, the zoom area and
// the data frame, and the cells of every "<DataPoint>" block (as many as there are titles).
struct ZoomAreaFile {
  int structure = 0;
  std::vector<std::string> titles;
  TileRect area;
  TileRect frame;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> rowLines;  // the line (from 1) of each block's "<DataPoint>"
};

// The lines of a zoom-area file's bytes, split at CR LF, LF or CR; the bytes of each line stay
// as they are (cells hold the island's bytes, which need not be UTF-8).
std::vector<std::string> zoomAreaFileLines(const std::string& bytes);

// The structure number of line 2, as GoodFile reads it; nullopt when it is not an integer.
std::optional<int> zoomAreaFileStructure(const std::vector<std::string>& lines);

// Reads the lines of a zoom-area file. Throws ZoomFileError with GoodFile's first message for
// a file that is not one, and with a message naming the line for a header that is not laid out
// as the save writes it, a value that is not a whole number, or a "<DataPoint>" block that is
// cut short.
ZoomAreaFile parseZoomAreaFile(const std::vector<std::string>& lines);

// What adding a file did.
struct ZoomMergeResult {
  IslandChange change;  // applied; empty when nothing was added
  int structure = 0;
  int table = -1;
  int added = 0;        // elements added
  int outside = 0;      // elements left out: the shift puts them outside the island
  int unplaced = 0;     // elements left out: a position that is no number, or that the shift
                        // takes beyond its unit's range
  int ownElements = 0;  // elements formed from rows whose element start was not in the file
  int completed = 0;    // elements given rows or values they lacked, or parts they could not keep
  int rowsLeftOut = 0;  // rows left out: parts without their owner, rows never written
  int newHIDs = 0;      // objects given a new HID

  // The lines the editor logs about it.
  std::vector<std::string> logLines(const std::string& fileName) const;
};

// Adds the elements of a zoom-area file to structure `editStructure` (1..17), the file's zoom
// area moved to (left, top) in tiles (west x, north y). The file must pass GoodFile for the
// structure: otherwise ZoomFileError with GoodFile's message. A file that parseZoomAreaFile
// refuses, and a row that the edit refuses (its message names the file's "<DataPoint>" block),
// throw ZoomFileError; nothing has changed then.
ZoomMergeResult mergeZoomAreaFile(Island& isl, int editStructure,
                                  const std::vector<std::string>& lines, int32_t left, int32_t top);

// What a clear command did.
struct ZoomClearResult {
  IslandChange change;  // applied; empty when nothing was deleted
  int deleted = 0;      // elements deleted
  int kept = 0;         // elements partly inside the area, which stay

  std::vector<std::string> logLines() const;
};

// Deletes the elements of structure k (1..17) that lie wholly inside the area (tiles: Left west
// x, Top north y, Right east x, Bottom south y). Other structures have no elements: nothing.
ZoomClearResult clearElementsInArea(Island& isl, int k, const TileRect& area);
// Deletes every element of structure k (1..17), and rows before its first element.
ZoomClearResult clearAllElements(Island& isl, int k);

}  // namespace isd
