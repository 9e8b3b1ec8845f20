/*
 * Reads an island file into a separate island and diffs it with the open one; a failed read or any
 * thrown exception becomes the result's failure text instead.
 */
#include "document/comparison.h"

#include <exception>

#include "document/text.h"
#include "island/exports.h"
#include "island/island.h"
#include "island/load.h"

IslandComparison compareWithFile(const isd::Island& open, const QString& path) {
  IslandComparison result;
  result.otherFile = path;
  try {
    isd::Island other;
    // The file is read with the open island's number format and support lists, so fractions and
    // references parse alike.
    other.setDecimalSeparator(open.decimalSeparator());
    other.refs = open.refs;
    if (const isd::LoadResult read = isd::OpenIsland(other, localPath(path)); !read) {
      result.failure = QString::fromLocal8Bit(read.failure);
      return result;
    }
    result.diff = isd::diffIslands(other, open);
  } catch (const std::exception& e) {
    result.failure = QString::fromUtf8(isd::displayText(e.what()));
  }
  return result;
}
