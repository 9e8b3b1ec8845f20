// Finding rows in the section tables: one search over tables 0..20 for an object's HID or an
// element's ID, a GUID number, a GUID name, a name, or any cell's text.
//
// A query that is a whole number is compared whole with the HID, ID and GUID cells; every query
// is looked for, ignoring the case of ASCII letters, inside the GUID names, the names and every
// other visible cell. Each row gives at most one hit, its strongest match; the hits come
// strongest first (HID or ID, GUID, GUID name, name, other cell), then by table and row. The HID
// list (table 21) is left out: each of its entries stands for a row of another table, which is
// found there. A name of the object-names table also finds the object that carries its HID, so
// that the object can be located on the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace isd {

class SectionTables;

// What matched, strongest first.
enum class FindMatch : uint8_t {
  HID,       // an object's HID (the object tables, the snap partners, the object names)
  ID,        // the identifier of a native slot or an AI point
  GUID,      // a GUID number
  GUIDName,  // the GUID list's name of an object or a construction type
  Name,      // an object's name, a construction record's or type's name
  Cell,      // any other visible cell
};

struct FindHit {
  int table = 0;
  int row = 0;     // data row from 1
  int column = 0;  // the visible column that matched (for a name found through its HID: the
                   // object's HID column)
  FindMatch match = FindMatch::Cell;
  std::string text;  // the matching cell's text (a name found through its HID: the name), cut
                     // after kFindTextLength bytes
};

struct FindResult {
  std::vector<FindHit> hits;
  // More rows matched than the limit let in (the weakest were left out).
  bool truncated = false;
};

inline constexpr size_t kFindTextLength = 80;

// Searches the tables for `query` (UTF-8; surrounding blanks are ignored, an empty query finds
// nothing). A query of characters that Latin-1 holds also finds cells that hold it in Latin-1.
// At most `limit` hits are returned, the strongest.
FindResult findInTables(const SectionTables& g, std::string_view query, size_t limit = 5000);

// A short English word for the kind of match, for lists ("HID", "GUID name", ...).
const char* findMatchName(FindMatch m);

}  // namespace isd
