// Nature objects (trees, shrubs, rocks, mountains; table 14) and grass objects (table 15):
// one row per object, read from "<Nature><Objects>" and "<Grass><Objects>" and written back.
#include <string>
#include <string_view>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/forward_search.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

// Columns 8..10 hold the scaled copies of columns 5..7.
constexpr int kScaledOffset = NatureCol::ScaledX - NatureCol::X;

constexpr int kMinSectionBytes = 40;

struct NatureSection {
  int grid;
  const char* gridName;  // the table name in the HID list
  StatusRow statusRow;
};

constexpr NatureSection kNature{NatureGrid, "NatureGrid", NatureObjectsRow};
constexpr NatureSection kGrass{GrassGrid, "GrassGrid", GrassObjectsRow};

// The searches of one section, all limited by the section end J.
struct ObjectSearches {
  ForwardSearch id, guid, variation, cdata, playerID, orientation, scale, invisible, objectEnd;

  ObjectSearches(const InputBuffer& in, int32_t J)
      : id(in, "<m_ID>", J),
        guid(in, "<m_GUID>", J),
        variation(in, "<m_Variation>", J),
        cdata(in, "CDATA[", J),
        playerID(in, "<m_PlayerID>", J),
        orientation(in, "<m_Orientation>", J),
        scale(in, "<m_Scale>", J),
        invisible(in, "<m_InvisibleRefCounter>", J),
        objectEnd(in, "</Object>", J) {}
};

// Standard format: the rotation blob after the position, four float32 values. An object
// without a further blob before the section end keeps columns 13 to 16 empty.
void GetNewData(Island& isl, const NatureSection& section, ObjectSearches& s, int32_t IFrom) {
  const int32_t p = s.cdata.find(IFrom);
  if (p < 0) return;
  for (int k = 0; k < 4; ++k)
    isl.grids.AddSingleToGrid(section.grid, NatureCol::RotationW + k,
                              isl.in.GetSingleFromBuffer(p + 4 + 4 * k), false);
}

// Old format: the texts of "<w>", "<x>", "<y>", "<z>" before "<m_InvisibleRefCounter>".
void GetOldData(Island& isl, const NatureSection& section, ObjectSearches& s, int32_t IFrom) {
  const int32_t K = s.invisible.find(IFrom);
  static constexpr const char* kTags[4] = {"<w>", "<x>", "<y>", "<z>"};
  for (int k = 0; k < 4; ++k)
    isl.grids.AddStringToGrid(section.grid, NatureCol::RotationW + k,
                              isl.in.GetStringInBuffer(K, IFrom, kTags[k]), false);
}

// Reads one object whose "<m_ID>" text starts at I; returns the position to go on from,
// negative when the section holds no further object.
int32_t readObject(Island& isl, const NatureSection& section, ObjectSearches& s, int32_t I) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  // Without a position blob before the section end there is no object to read; the search
  // could only go back to the start of the section.
  const int32_t blob = s.cdata.find(I);
  if (blob < 0) return -1;

  const std::string idText = in.textAt(I);
  g.AddStringToGrid(section.grid, NatureCol::ID, idText, true);
  // An "<m_ID>" text that is not an integer stops the load.
  const int64_t hid =
      readCellInt64(isl, section.grid, NatureCol::ID, g.GetNumLinesInGrid(section.grid));

  const int32_t guid = s.guid.number(I);
  g.AddStringToGrid(section.grid, NatureCol::GUID, std::to_string(guid), false);
  std::string guidText = isl.GetGUIDString(guid, true);
  g.AddStringToGrid(section.grid, NatureCol::GUIDName, guidText, false);
  isl.InsertHID(hid, section.gridName, std::move(guidText));

  g.AddStringToGrid(section.grid, NatureCol::Variation, std::to_string(s.variation.number(I)),
                    false);

  I = blob;
  const int64_t P1 = in.GetLongFromBuffer(I + 4);
  const int64_t P2 = in.GetLongFromBuffer(I + 12);
  const int64_t P3 = in.GetLongFromBuffer(I + 20);
  const bool old = isl.TheIsland.BadFormat;
  g.AddInt64ToGrid(section.grid, NatureCol::X, kScaledOffset, P1, false);
  g.AddInt64ToGrid(section.grid, NatureCol::Y, kScaledOffset, old ? P3 : P2, false);
  g.AddInt64ToGrid(section.grid, NatureCol::Z, kScaledOffset, old ? P2 : P3, false);

  g.AddStringToGrid(section.grid, NatureCol::PlayerID, std::to_string(s.playerID.number(I)), false);
  g.AddStringToGrid(section.grid, NatureCol::Orientation, s.orientation.text(I), false);
  g.AddStringToGrid(section.grid, NatureCol::Scale, s.scale.text(I), false);

  if (old)
    GetOldData(isl, section, s, I);
  else
    GetNewData(isl, section, s, I);

  g.AddStringToGrid(section.grid, NatureCol::Invisible, std::to_string(s.invisible.number(I)),
                    false);

  // Four bytes into "</Object>": always beyond the current object's start.
  return s.objectEnd.find(I) - 5;
}

// I is the position just after the section's opening tags, J where its end tag begins.
void readSection(Island& isl, const NatureSection& section, int32_t I, int32_t J) {
  if (J - I < kMinSectionBytes) return;
  ObjectSearches s(isl.in, J);
  BytesBehind behind(isl.in, I);
  while (I >= 0) {
    I = s.id.find(I);
    if (I < 0) break;
    I = readObject(isl, section, s, I);
    behind.readUpTo(I);
  }
  isl.reportSection(section.statusRow, 100, "assumed ok");
}

// Int64 cells of a position, in the order the format stores them.
void writePosition(const Island& isl, OutputBuffer& o, int grid, int row, bool old) {
  const int64_t x = cellInt64(isl, grid, NatureCol::X, row);
  const int64_t second = cellInt64(isl, grid, old ? NatureCol::Z : NatureCol::Y, row);
  const int64_t third = cellInt64(isl, grid, old ? NatureCol::Y : NatureCol::Z, row);
  writeLongsBlob(o, old, "<m_Position>", "</m_Position>", {x, second, third});
}

// The standard format's rotation: the bare blob of four singles.
void WriteNewStructure(const Island& isl, OutputBuffer& o, int grid, int row) {
  beginBlob(o, false, "<m_Orientation>", 16);
  for (int k = 0; k < 4; ++k) o.AddSingle(cellSingle(isl, grid, NatureCol::RotationW + k, row));
  endBlob(o, false, "</m_Orientation>");
}

void WriteOldStructure(const Island& isl, OutputBuffer& o, int grid, int row) {
  static constexpr const char* kNames[4] = {"w", "x", "y", "z"};
  o.AddString("<m_Orientation>", false);
  for (int k = 0; k < 4; ++k) {
    const std::string name = kNames[k];
    o.AddString("<" + name + ">" +
                    std::string(isl.grids.GetFromGrid(grid, NatureCol::RotationW + k, row)) + "</" +
                    name + ">",
                true);
  }
  o.AddString("</m_Orientation>", true);
}

void writeObject(const Island& isl, OutputBuffer& o, int grid, int row) {
  const bool old = isl.TheIsland.BadFormat;
  auto cell = [&](int col) -> std::string_view { return isl.grids.GetFromGrid(grid, col, row); };
  auto element = [&](const char* open, int col, const char* close) {
    o.AddString(open, false);
    o.AddString(cell(col), false);
    o.AddString(close, true);
  };
  element("<Object><m_ID>", NatureCol::ID, "</m_ID>");
  element("<m_GUID>", NatureCol::GUID, "</m_GUID>");
  element("<m_Variation>", NatureCol::Variation, "</m_Variation>");
  writePosition(isl, o, grid, row, old);
  element("<m_PlayerID>", NatureCol::PlayerID, "</m_PlayerID>");
  element("<m_Orientation>", NatureCol::Orientation, "</m_Orientation>");
  element("<Nature><m_Scale>", NatureCol::Scale, "</m_Scale>");
  if (old)
    WriteOldStructure(isl, o, grid, row);
  else
    WriteNewStructure(isl, o, grid, row);
  element("<m_InvisibleRefCounter>", NatureCol::Invisible, "</m_InvisibleRefCounter>");
  o.AddString("</Nature>", true);
  o.AddString("</Object>", true);
}

}  // namespace

void GetNatureObjects(Island& isl, int I) {
  // The nature section ends where the grass section begins.
  const int32_t J = isl.in.BufMoveTo(isl.in.IISize, I, "<Grass><Objects>") - 16;
  readSection(isl, kNature, I, J);
}

void GetGrassObjects(Island& isl, int I) {
  const int32_t J = isl.in.BufMoveTo(isl.in.IISize, I, "</Grass>") - 8;
  readSection(isl, kGrass, I, J);
}

void WriteNatureObjects(Island& isl, bool IsNature) {
  WriteNatureObjects(isl, isl.out, IsNature);
}

void WriteNatureObjects(const Island& isl, OutputBuffer& o, bool IsNature) {
  const int grid = IsNature ? NatureGrid : GrassGrid;
  o.AddString(IsNature ? "<Nature><Objects>" : "<Grass><Objects>", false);
  const int rows = isl.grids.GetNumLinesInGrid(grid);
  for (int row = 1; row <= rows; ++row) writeObject(isl, o, grid, row);
  o.AddString("</Objects>", true);
  if (IsNature) {
    o.AddString("</Nature>", true);
  } else {
    o.AddString("</Grass>", true);
    o.AddString("</Objects>", true);
  }
}

}  // namespace isd
