// The differences between two islands, element by element: the header values, the elements of
// each section table added, removed and changed (with the cells that changed), the rasters and
// the texture records.
//
// Elements are matched by their HID in the object tables, by the HID they are for in the snap
// partners and object names, and otherwise by their content, in order: the longest common
// subsequence of the two tables' elements, so that an element inserted in the middle is one
// added element and not a change of every element after it. Elements left over between two
// matched ones are paired as changed when they are alike, else added or removed. Derived cells
// (scaled copies, GUID names, element numbers, ground heights...) are not compared: they
// follow the cells they derive from.
//
// Values that differ only in how a number is written (the decimal separator, "2" and "2.0",
// a fraction and the verbatim text of the same single) and the file format are format
// differences: two islands that differ only so hold the same island.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "island/elements.h"

namespace isd {

struct Island;

struct CellChange {
  int oldRow = 0;  // the row in the first island
  int newRow = 0;  // the row in the second island
  int column = 0;
  std::string before, after;
};

struct ElementChange {
  enum class Kind : uint8_t { Added, Removed, Changed };
  Kind kind = Kind::Changed;
  // The element's number in the first and in the second island; 0 where it has none there (or
  // for the rows before a table's first element, which are compared as an element of their own).
  int oldElement = 0;
  int newElement = 0;
  RowRange oldRows{1, 0};
  RowRange newRows{1, 0};
  std::string key;                // "HID 4001" where elements are matched by their HID
  std::vector<CellChange> cells;  // Changed: the cells that differ, in row order
  std::vector<int> addedRows;     // Changed: rows of the second island new in the element
  std::vector<int> removedRows;   // Changed: rows of the first island gone from the element
};

struct TableDiff {
  int table = 0;
  std::vector<ElementChange> changes;  // in the order of the second island's elements
  // Elements matched by their HID stand in another order (otherwise the same).
  bool reordered = false;
};

struct ValueChange {
  std::string name;
  std::string before, after;
};

// A raster's changed cells: how many, and the rectangle (in tiles) that holds them.
struct RasterChange {
  std::string name;  // "HeightMap", "PathBlockerA", "PathBlockerB"
  int cells = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // x from left to right, y from top to bottom
};

// A texture element (numbered from 0, as table 20 numbers them) that differs.
struct TextureChange {
  int element = 0;
  std::string what;  // "added", "removed", "textures", "height map", "alpha map of texture 3"...
  std::string before, after;
};

struct IslandDiff {
  std::vector<std::string> format;  // differences of form only
  std::vector<ValueChange> header;
  std::vector<TableDiff> tables;  // tables with differences, in table order
  std::vector<RasterChange> rasters;
  std::vector<ValueChange> textureHeader;
  std::vector<TextureChange> textures;

  // No difference beyond the format differences.
  bool equal() const {
    return header.empty() && tables.empty() && rasters.empty() && textureHeader.empty() &&
           textures.empty();
  }
};

// Which parts to compare: the header values, the section tables 0..19 (the texture view and
// the HID list follow the texture records and the object tables), the rasters, the texture
// records.
struct DiffParts {
  bool header = true;
  bool rasters = true;
  bool textures = true;
  std::array<bool, 20> tables = filled();

 private:
  static std::array<bool, 20> filled() {
    std::array<bool, 20> all{};
    all.fill(true);
    return all;
  }
};

IslandDiff diffIslands(const Island& a, const Island& b, const DiffParts& parts = {});

}  // namespace isd
