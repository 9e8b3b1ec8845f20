// Construction records: named building records, each with a build list of construction types,
// each type with its snap positions. Table 10 holds one row per record ("Name" in column 0),
// per type (column 0 empty) and per snap position ("SnapPositions").
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr const char* kSnapRow = kSnapPositionsMarker;

// The searches of the reader, all bounded by the end of the section.
struct ConstructionReader {
  Island& isl;
  int32_t J;  // where "</ConstructionRecords>" begins

  const InputBuffer& in() const { return isl.in; }
  SectionTables& grids() { return isl.grids; }

  int32_t search(std::string_view tag, int32_t from, int32_t to) const {
    return in().BufMoveTo(to, from, tag);
  }
  std::string number(std::string_view tag, int32_t from, int32_t to) const {
    return std::to_string(in().GetStringNumFromBuffer(to, from, tag));
  }
  std::string text(std::string_view tag, int32_t from, int32_t to) const {
    return in().GetStringInBuffer(to, from, tag);
  }

  void readRecords(int32_t I);
  void readRecordValues(int32_t I) {
    grids().AddStringToGrid(ConstructGrid, ConstructRecordCol::CheckPosition,
                            number("<CheckPosition>", I, J), false);
    grids().AddStringToGrid(ConstructGrid, ConstructRecordCol::PlayCounter,
                            number("<PlayCounter>", I, J), false);
  }
  void readTypes(int32_t K);
  int32_t readType(int32_t typePos, int32_t O);
  std::string readName(int32_t P) const;
  void readPositions(int32_t I);
};

void ConstructionReader::readRecords(int32_t I) {
  bool buildListsLeft = true;  // once none follows, later records need not search again
  while (true) {
    I = search("<i><Name>", I, J);
    if (I < 0) return;
    grids().AddStringToGrid(ConstructGrid, ConstructRecordCol::Name,
                            in().GetStringFromBuffer(60, I), true);
    const int32_t buildList = buildListsLeft ? search("<BuildList>", I, J) : -1;
    if (buildList < 0) {
      // No build list follows: the record keeps its values and reading goes on after its
      // name, instead of searching from the start of the file again.
      buildListsLeft = false;
      readRecordValues(I);
      continue;
    }
    I = buildList;
    // The check position and the play counter stand after the build list.
    readRecordValues(I);
    readTypes(I);
  }
}

void ConstructionReader::readTypes(int32_t K) {
  const int32_t O = search("</BuildList>", K, J);
  int32_t P = K;
  while (true) {
    P = search("<Type>", P, O);
    if (P < 0) return;
    P = readType(P, O);
  }
}

// Reads the type whose "<Type>" ends at typePos; returns where the search for the next type
// goes on (just after the type's position blob).
int32_t ConstructionReader::readType(int32_t typePos, int32_t O) {
  SectionTables& g = grids();
  g.AddStringToGrid(ConstructGrid, ConstructCol::Name, std::string(), true);
  g.AddStringToGrid(ConstructGrid, ConstructCol::Type, in().GetStringFromBuffer(10, typePos),
                    false);
  // Not shown in the table, but written back as read.
  g.AddStringToGrid(ConstructGrid, ConstructCol::PlayerID, number("<PlayerID>", typePos, O), false);
  constexpr int kPosition[] = {ConstructCol::X, ConstructCol::Y, ConstructCol::Z};
  int32_t P = search("CDATA[", typePos, O);
  if (P >= 0) {
    for (int k = 0; k < 3; ++k)
      g.AddInt64ToGrid(ConstructGrid, kPosition[k], 0, in().GetLongFromBuffer(P + 4 + 8 * k),
                       false);
  } else {
    // A type without a position blob: nothing to read there, and the search goes on after
    // its "<Type>" (never again from the start of the file).
    for (int col : kPosition) g.AddStringToGrid(ConstructGrid, col, "0", false);
    P = typePos;
  }
  g.AddStringToGrid(ConstructGrid, ConstructCol::Direction, text("<Direction>", P, O), false);
  const int32_t guid = in().GetStringNumFromBuffer(O, P, "<GUID>");
  g.AddStringToGrid(ConstructGrid, ConstructCol::GUIDName, isl.GetGUIDString(guid, true), false);
  g.AddStringToGrid(ConstructGrid, ConstructCol::GUID, std::to_string(guid), false);
  g.AddStringToGrid(ConstructGrid, ConstructCol::Variation, number("<Variation>", P, O), false);
  g.AddStringToGrid(ConstructGrid, ConstructCol::SnapToHID, text("<SnapToHID>", P, O), false);
  g.AddStringToGrid(ConstructGrid, ConstructCol::TypeName, readName(P), false);
  readPositions(P);
  return P;
}

// The type's name: searched up to the end of the section; a name of one character (or a
// missing "<Name>") reads as empty, and so does one of more than 40 characters.
std::string ConstructionReader::readName(int32_t P) const {
  const int32_t L = search("<Name>", P, J);
  const int32_t M = search("</Name>", P, J) - 7;
  if (M - L > 1) return in().GetStringFromBuffer(40, L);
  return std::string();
}

void ConstructionReader::readPositions(int32_t I) {
  SectionTables& g = grids();
  int32_t K = search("<Positions>", I, J);
  const int32_t Q = search("</Positions>", K, J) - 12;
  bool any = false;
  // Without "<Positions>" there is no list to read (the search would start at the file's
  // beginning); a list of 10 bytes or more is searched for its blobs.
  if (K >= 0 && Q - K >= 10) {
    while (true) {
      K = search("CDATA[", K, Q);
      if (K < 0) break;
      g.AddStringToGrid(ConstructGrid, ConstructSnapCol::Marker, kSnapRow, true);
      addPoint(isl, ConstructGrid, positionsOfKind(ConstructGrid, RowKind::SnapPosition).first(),
               pointBlobAt(in(), K), false);
      any = true;
    }
  }
  // Every type gets at least the marker row, so the writer closes it again.
  if (!any) {
    g.AddStringToGrid(ConstructGrid, ConstructSnapCol::Marker, kSnapRow, true);
    g.AddStringToGrid(ConstructGrid, ConstructSnapCol::X, "0", false);
  }
}

class ConstructionWriter {
 public:
  explicit ConstructionWriter(Island& isl) : isl_(isl), o_(isl.out) {}

  void write() {
    o_.AddString("<ConstructionRecords>", false);
    const int rows = isl_.grids.GetNumLinesInGrid(ConstructGrid);
    // What a row means depends on column 0 and, for an empty one, on the position cells.
    for (int row = 1; row <= rows; ++row) {
      switch (rowKind(isl_.grids, ConstructGrid, row)) {
        case RowKind::Record:
          writeRecordStart(row);
          break;
        case RowKind::ConstructionType:
          writeType(row);
          break;
        case RowKind::SnapPosition:
          writeSnapPosition(row);
          break;
        case RowKind::SnapMarker:
          writeSnapMarker();
          break;
        default:
          break;
      }
    }
    if (rows >= 1) {
      closeOpenType();
      closeRecord();
    }
    o_.AddString("</ConstructionRecords>", true);
  }

 private:
  std::string_view cell(int col, int row) const {
    return isl_.grids.GetFromGrid(ConstructGrid, col, row);
  }
  void element(std::string_view tag, std::string_view value) {
    o_.AddString("<" + std::string(tag) + ">", false);
    o_.AddString(value, false);
    o_.AddString("</" + std::string(tag) + ">", true);
  }

  void closeType() {
    o_.AddString("</Positions>", true);
    o_.AddString("<MultiObject></MultiObject>", true);
    o_.AddString("</i>", true);
    positionsOpen_ = false;
  }
  void closeOpenType() {
    if (positionsOpen_) closeType();
  }
  void closeRecord() {
    o_.AddString("</BuildList>", true);
    element("CheckPosition", checkPosition_);
    element("PlayCounter", playCounter_);
    o_.AddString("</i>", true);
  }

  void writeRecordStart(int row) {
    closeOpenType();
    if (recordOpen_) closeRecord();
    checkPosition_ = cell(ConstructRecordCol::CheckPosition, row);
    playCounter_ = cell(ConstructRecordCol::PlayCounter, row);
    o_.AddString("<i><Name>", false);
    o_.AddString(cell(ConstructRecordCol::Name, row), false);
    o_.AddString("</Name>", true);
    o_.AddString("<BuildList>", false);
    recordOpen_ = true;
  }

  void writeType(int row) {
    closeOpenType();
    // Converted before anything of the type is written.
    const int64_t x = cellInt64(isl_, ConstructGrid, ConstructCol::X, row);
    const int64_t y = cellInt64(isl_, ConstructGrid, ConstructCol::Y, row);
    const int64_t z = cellInt64(isl_, ConstructGrid, ConstructCol::Z, row);
    o_.AddString("<i><Type>", false);
    o_.AddString(cell(ConstructCol::Type, row), false);
    o_.AddString("</Type>", true);
    element("PlayerID", cell(ConstructCol::PlayerID, row));
    // The type's position has the bare blob in both formats.
    beginBlob(o_, false, "<Position>", 24);
    o_.AddLong(x);
    o_.AddLong(y);
    o_.AddLong(z);
    endBlob(o_, false, "</Position>");
    element("Direction", cell(ConstructCol::Direction, row));
    element("GUID", cell(ConstructCol::GUID, row));
    element("Variation", cell(ConstructCol::Variation, row));
    element("SnapToHID", cell(ConstructCol::SnapToHID, row));
    element("Name", cell(ConstructCol::TypeName, row));
  }

  void openPositions() {
    if (positionsOpen_) return;
    o_.AddString("<Positions>", false);
    positionsOpen_ = true;
  }

  void writeSnapPosition(int row) {
    const int64_t x = cellInt64(isl_, ConstructGrid, ConstructSnapCol::X, row);
    const int64_t y = cellInt64(isl_, ConstructGrid, ConstructSnapCol::Y, row);
    openPositions();
    writePointItem(isl_, x, y);
  }

  void writeSnapMarker() {
    openPositions();
    closeType();
  }

  Island& isl_;
  OutputBuffer& o_;
  bool positionsOpen_ = false;  // "<Positions>" written, the type not yet closed
  bool recordOpen_ = false;
  std::string checkPosition_;
  std::string playCounter_;
};

}  // namespace

void GetConstructionRecords(Island& isl) {
  const InputBuffer& in = isl.in;
  const int32_t I = in.BufMoveTo(in.IISize, 0, "<ConstructionRecords>") - 2;
  const int32_t J = in.BufMoveTo(in.IISize, I, "</ConstructionRecords>") - 22;
  if (J - I > 10) ConstructionReader{isl, J}.readRecords(I);
  if (isl.grids.GetNumLinesInGrid(ConstructGrid) == 0) {
    isl.reportSection(ConstructionRecordsRow, 100, "ok (no residence)");
  } else {
    isl.reportSection(ConstructionRecordsRow, 40, "most structures");
  }
}

void WriteConstructionRecords(Island& isl) {
  ConstructionWriter(isl).write();
}

}  // namespace isd
