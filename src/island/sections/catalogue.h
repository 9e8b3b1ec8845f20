// The sections of an island file in the order the file holds them: for each the section table
// it fills (if any), its reader and its writer, and the lines the load and the write log for
// them. The load (load.cpp), the write (write.cpp) and the read-back check of the edits
// (readback.cpp) take them from here.
#pragma once

#include <cstdint>
#include <span>

namespace isd {

struct Island;

enum class Section : uint8_t {
  Header,  // read: the header's bit grid (the values before it are read first); written whole
  BuildBlocker,
  DesertShapes,
  SurfLines,
  CoastLines,
  Lakes,
  Sandbanks,
  Fogbanks,
  TerrainSplines,
  Natives,
  Rivers,
  AIPoints,
  ConstructionRecords,
  ExplorationMessage,
  HeightMap,
  PathBlocker,
  Streets,
  SimpleObjects,
  HandleObjects,
  NatureObjects,
  GrassObjects,
  SnapPartner,
  ObjectNames,
  ObjectGroups,
  Textures,
};

struct SectionIO {
  Section section;
  int table;              // the section table it fills, -1 for none
  const char* readLog;    // logged before reading it; nullptr with no reader of its own
  void (*read)(Island&);  // nullptr: read with the section before it (see readerOfTable)
  const char* writeLog;   // logged before writing it
  void (*write)(Island&);
};

// Every section, in the order of the file (of the standard format: the old format writes the
// streets after the object groups, see write.cpp).
std::span<const SectionIO> sectionsInFileOrder();

// The section of table n (0..19), nullptr for the texture view, the HID list and others.
const SectionIO* sectionOfTable(int table);

// The reader that fills table n (0..19): its section's; the handle, nature and grass objects
// are read with the simple objects (GetAllObjects). nullptr for other tables.
using SectionReader = void (*)(Island&);
SectionReader readerOfTable(int table);

}  // namespace isd
