// Support for the widget tests: small islands with tables filled cell by cell, the editor list,
// files and pictures in a test folder, and a recorder of what the windows tell the document.
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "support/island_bytes.h"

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

// Replaces the editor list (table -1) by a header row of titles and the given rows of its own,
// in place of the chosen structure's table it shows.
inline void setEditorList(isd::Island& isl, const std::vector<std::string>& titles,
                          const std::vector<std::vector<std::string>>& rows) {
  isl.grids.clearEditorListSource();
  auto& t = isl.grids.table(isd::TempGrid);
  t.setColumnCount(static_cast<int>(titles.size()));
  t.setRowCount(1 + static_cast<int>(rows.size()));
  for (size_t c = 0; c < titles.size(); ++c) t.setCell(int(c), 0, titles[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) t.setCell(int(c), int(r + 1), rows[r][c]);
}

// Writes the bytes as a file of the folder; its path.
inline QString writeFile(const QTemporaryDir& dir, const QString& name,
                         const isdtest::Bytes& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes.str().data(), static_cast<qint64>(bytes.size()));
  return path;
}

// A square picture of one colour as a PNG file of the folder; its path.
inline QString writePicture(const QTemporaryDir& dir, const QString& name, int side,
                            const QColor& colour) {
  const QString path = dir.filePath(name);
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  image.save(path);
  return path;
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
  MainWindowProbe(IslandDocument& doc, EditingSession& session) {
    QObject::connect(&doc.log(), &IslandLog::lineAdded, &context,
                     [this](const QString& l) { lines << l; });
    QObject::connect(&session, &EditingSession::elementShown, &context,
                     [this] { crosshairButton = true; });
    QObject::connect(&session, &EditingSession::elementHidden, &context,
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
