// Editing the points of lines and polygons one by one, and new elements with sensible values.
//
// A point row belongs to a list of points: the corners of a polygon (build-blocker and desert
// shapes, lakes, a river's build-blocking polygon), the points of a line (surf lines, coast
// building lines, sandbanks, terrain splines, a river's course), a river's path-blocking
// points, a native slot's street points or a construction type's snap positions. A point is
// removed or inserted on its own, and no list goes below the fewest points it keeps.
//
// A new element takes the editor help's "<defaults>" where the help has them; its name from
// the element the user is on (else the first name the help lists); an AI point the first type
// the help lists; an object the next free HID and a GUID of the GUID list. Nothing new is put
// at 0,0: it goes beside the element the user is on, or in the middle of the island.
//
// Each operation is one reversible edit (edits.h): applied when it returns, an EditError when
// refused (nothing changed then).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "island/changes.h"
#include "island/elements.h"
#include "island/positions.h"

namespace isd {

struct Island;
struct IslandChange;
class SectionTables;

// The list of points that a row belongs to.
struct PointList {
  RowRange rows;        // consecutive rows of one element
  int fewest = 0;       // the fewest points it keeps
  bool closed = false;  // a polygon (its points are corners)
};

// The list of points of row `row` of table n, nullopt for a row that is no point of a list (a
// fog bank, an AI point, an object, a native slot's own row...).
std::optional<PointList> pointListOf(const SectionTables& g, int table, int row);

// Removes the point of row `row` alone ("Delete point"). When the row begins its element, the
// next point takes the element's name and first-row values. Refused for a row that is no point
// of a list, and for a list that already has its fewest points (a polygon keeps 3 corners, a
// line 2 points, a river one path-blocking point). A construction type's last snap position
// gives way to the "no positions" marker.
IslandChange deletePoint(Island& isl, int table, int row);

// Inserts a point after row `row` halfway to the next point of its list, or to the previous
// one when the row is the list's last; a list of one point gets its second a tile east of it
// ("Insert point"). Refused for a row that is no point of a list or has no position.
IslandChange insertPointHalfway(Island& isl, int table, int row);

// What the editor knows beyond the island when it makes a new element.
struct NewElementChoice {
  // A row of the element the user is on (0 for none): the new element takes its name from it
  // and goes beside it.
  int current = 0;
  // The GUID of a new object: the one the user last used; none for the GUID list's first.
  std::optional<int32_t> guid;
};

// The value an entry of the editor help's "<strings>" names for column 0: the text before ":"
// ("1: im Hinterland" names 1, "PI: Einflussbereich" names PI), else the whole entry.
std::string listedValue(std::string_view entry);

// The first GUID of the GUID list (its lines "number=name" after the first line), nullopt for
// a list without one.
std::optional<int32_t> firstListedGUID(const Island& isl);

// The GUID that the last step of `change` writing an object of table n (12..15) gives it,
// nullopt when the change writes none: the GUID the user last used.
std::optional<int32_t> lastWrittenGUID(const IslandChange& change, int table);

// Gives the rows of a new element of structure k (1..17) what the editor help and the island
// do not leave at a placeholder: its name (from the current element of `choice`, else the
// help's first listed name), an AI point's type (the help's first listed), an object's HID
// (nextFreeHID) and GUID (choice.guid, else the GUID list's first) where the help's default is
// none or 0.
void completeNewElement(const Island& isl, int structure, std::vector<TableRow>& rows,
                        const NewElementChoice& choice);

// Inserts a new element right after the element of row `row` (after the last element when the
// row belongs to none) ("Insert element"): the structure's rows with its defaults and the
// values completeNewElement gives, a polygon with 3 corners and a line with 2 points, put 2
// tiles east and 2 tiles south of the current element's first position (without one: the
// middle of the island). A fog bank takes the current one's size. Tables 17..19 get their
// plain new element. `choice.current` is set to `row` when it is 0.
IslandChange insertElementBeside(Island& isl, int table, int row, NewElementChoice choice = {});

// Where insertElementBeside puts the new element's first row.
int newElementRowBeside(const SectionTables& g, int table, int row);

}  // namespace isd
