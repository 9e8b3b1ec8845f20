// The island of a document, writable: tests set up the tables, records and support lists cell
// by cell before the windows look at them. The program itself changes the island only through
// the document's edits.
#pragma once

#include "document/document.h"

struct DocumentTestAccess {
  static isd::Island& island(IslandDocument& doc) { return doc.isl_; }
};

namespace maptest {

inline isd::Island& writable(IslandDocument& doc) {
  return DocumentTestAccess::island(doc);
}

}  // namespace maptest
