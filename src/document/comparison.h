// Comparing the open island with an island file: the file is read into an island of its own
// (with the open island's support lists and decimal separator) and isd::diffIslands compares it,
// as the first island, with the open one, so that every added or changed element names its rows
// in the open island.
#pragma once

#include <QString>

#include "island/diff.h"

namespace isd {
struct Island;
}

struct IslandComparison {
  QString otherFile;  // the island file compared with
  QString failure;    // why the file could not be read; empty when compared
  isd::IslandDiff diff;

  explicit operator bool() const { return failure.isEmpty(); }
};

// Reads `path` and compares it with `open`. It only reads `open`, and may run on another thread
// as long as nothing changes `open` meanwhile.
IslandComparison compareWithFile(const isd::Island& open, const QString& path);
