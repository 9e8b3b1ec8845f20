// Small islands for the map window's tests: tables filled cell by cell, and a recorder of what
// the windows tell the document.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/document.h"
#include "island/island.h"

namespace maptest {

// Appends one data row to table n (the editor list included); cells from column 0 on.
inline void addRow(isd::Island& isl, int n, std::initializer_list<std::string> cells) {
  isd::StringTable& t = isl.grids.table(n);
  const int row = t.rowCount();
  t.setRowCount(row + 1);
  int col = 0;
  for (const std::string& c : cells) t.setCell(col++, row, c);
}

// Makes the island one of the given size with empty tables.
inline void makeSquare(isd::Island& isl, int size) {
  isl.ClearStringGrids();
  isl.TheIsland.IWidth = size;
  isl.TheIsland.IHeight = size;
}

// An island of the given size with empty tables.
inline std::unique_ptr<isd::Island> squareIsland(int size) {
  auto isl = std::make_unique<isd::Island>();
  makeSquare(*isl, size);
  return isl;
}

// File units of a whole tile.
inline std::string units(int tiles) {
  return std::to_string(tiles * 4096);
}

// What the main window would show of the document: the log and the crosshair button.
struct MainWindowProbe {
  QObject context;  // ends the connections with the probe
  QStringList lines;
  bool crosshairButton = false;
  explicit MainWindowProbe(IslandDocument& doc) {
    QObject::connect(&doc, &IslandDocument::lineLogged, &context,
                     [this](const QString& l) { lines << l; });
    QObject::connect(&doc, &IslandDocument::elementShown, &context,
                     [this] { crosshairButton = true; });
    QObject::connect(&doc, &IslandDocument::elementHidden, &context,
                     [this] { crosshairButton = false; });
  }
};

inline uint32_t px(const QImage& image, int x, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

// Number of pixels that differ from the given value.
inline int countNot(const QImage& image, uint32_t value) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += px(image, x, y) != value;
  return n;
}

}  // namespace maptest
