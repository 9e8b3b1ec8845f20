// The simple and handle objects: the writer of tables 12 and 13. The section is rebuilt from
// the rows alone; the row kinds and columns are those the reader in objects.cpp produces.
#include <algorithm>
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

class ObjectWriter {
 public:
  ObjectWriter(Island& isl, int gridN)
      : isl_(isl),
        out_(isl.out),
        grid_(gridN),
        rows_(isl.grids.GetNumLinesInGrid(gridN)),
        old_(isl.TheIsland.BadFormat) {}

  void write() {
    out_.AddString(grid_ == SimpleGrid ? "<Objects><Simple><Objects>" : "<Handle><Objects>", false);
    for (I_ = 1; I_ <= rows_; ++I_) dispatchRow();
    if (objectOpen_) out_.AddString("</Object>", true);
    out_.AddString("</Objects>", true);
    out_.AddString(grid_ == SimpleGrid ? "</Simple>" : "</Handle>", true);
  }

 private:
  void dispatchRow() {
    switch (kindOf(I_)) {
      case RowKind::PropertyInfluence:
        out_.AddString("<PropertyInfluence>", false);
        out_.AddString("</PropertyInfluence>", true);
        break;
      case RowKind::Blocking:
        writeBlocking();
        break;
      case RowKind::RegisteredShips:
        // Registered ships of a harbour whose dock held no blocks: the reader gives no "BL"
        // row then, so the harbour is written with an empty dock.
        writeHarbour();
        break;
      case RowKind::BoidSpawner:
        writeBoidSpawn();
        break;
      case RowKind::Wall:
        writeWall();
        break;
      case RowKind::Object:
        writeObject();
        break;
      default:
        // Continuation rows that no structure consumed, and unknown markers, are skipped.
        break;
    }
  }

  // ---- Objects ----

  void writeObject() {
    if (objectOpen_) out_.AddString("</Object>", true);
    objectOpen_ = true;
    element("<Object><m_ID>", ObjectCol::ID, "</m_ID>");
    element("<m_GUID>", ObjectCol::GUID, "</m_GUID>");
    element("<m_Variation>", ObjectCol::Variation, "</m_Variation>");
    const int64_t x = cellInt64(isl_, grid_, ObjectCol::X, I_);
    // The old format stores the ground coordinate (column Y) last.
    const int64_t second = cellInt64(isl_, grid_, old_ ? ObjectCol::Z : ObjectCol::Y, I_);
    const int64_t third = cellInt64(isl_, grid_, old_ ? ObjectCol::Y : ObjectCol::Z, I_);
    writeLongsBlob(isl_, "<m_Position>", "</m_Position>", {x, second, third});
    element("<m_PlayerID>", ObjectCol::PlayerID, "</m_PlayerID>");
    element("<m_Orientation>", ObjectCol::Orientation, "</m_Orientation>");
    if (old_) {
      writeOldStructure();
    } else {
      writeNewStructure();
    }
  }

  // Standard format: the property-mesh blob in its 78- or 130-byte layout (a bare blob: the
  // property mesh exists in the standard format only).
  void writeNewStructure() {
    if (cell(MeshCol::FirstFloat, I_).size() < 2) return;
    const int object = I_;
    if ((int32Of(MeshCol::Length, object) & 0xFFFF) == 78) {
      beginBlob(out_, false, "<PropertyMesh><m_RenderParameters>", 78);
      meshHead(object);
      meshMiddle(object);
    } else {
      // The second half of the blob is in the second mesh row.
      if (kindOf(I_ + 1) != RowKind::Continuation)
        throw ConversionError("Cannot write the island: table " + std::to_string(grid_) + ", row " +
                              std::to_string(object) +
                              ": the object's 130-byte mesh lacks its second mesh row");
      const int second = I_ + 1;
      beginBlob(out_, false, "<PropertyMesh><m_RenderParameters>", 130);
      meshHead(object);
      meshMiddle(second);
      out_.AddInt(int32Of(MeshCol::Short, second));
      singles(MeshCol::FirstFloat, MeshCol::LastFloat, object);
      I_ = second;
    }
    endBlob(out_, false, "</m_RenderParameters>");
    element("<m_IdleSequenceID>", MeshCol::IdleSequenceID, "</m_IdleSequenceID>");
    out_.AddString("</PropertyMesh>", true);
  }

  // Columns 14 to 18 of the object row: the first 18 bytes of both layouts.
  void meshHead(int row) {
    for (int c : {MeshCol::Int1, MeshCol::Int2, MeshCol::Int3}) out_.AddInt(int32Of(c, row));
    out_.AddSingle(cellSingle(isl_, grid_, MeshCol::Float1, row));
    out_.AddSmall(static_cast<int16_t>(int32Of(MeshCol::Short, row)));
  }

  // Columns 19 to 33: the bytes 18 to 74 of both layouts.
  void meshMiddle(int row) {
    for (int c : {MeshCol::Int4, MeshCol::Int5, MeshCol::Int6}) out_.AddInt(int32Of(c, row));
    singles(MeshCol::FirstFloat, MeshCol::LastFloat, row);
  }

  // Old format: one movement entry per movement row, then the sequence values of the last
  // of them. The entries are limited to the object's own rows (the object row and the
  // continuation rows below it), so no row is written twice or taken from another object.
  void writeOldStructure() {
    const int32_t n = int32Of(MovementCol::Count, I_);
    if (cell(MovementCol::Time, I_).empty()) return;
    const int count = static_cast<int>(std::clamp<int64_t>(n, 0, ownRows(I_)));
    out_.AddString("<PropertyMesh><m_RenderParameters><m_MovementInfos>", false);
    const int first = I_;
    for (int k = 0; k < count; ++k) movementEntry(first + k);
    I_ = first + std::max(count, 1) - 1;  // the last movement row (the object row for 0 or 1)
    out_.AddString("</m_MovementInfos>", true);
    out_.AddString("</m_RenderParameters>", true);
    std::string_view remaining = cell(MovementCol::RemainingSequenceTime, I_);
    if (!remaining.empty() && parseInt32(remaining) != -1)
      element("<m_RemainingSequenceTime>", MovementCol::RemainingSequenceTime,
              "</m_RemainingSequenceTime>");
    element("<m_LastSequenceID>", MovementCol::LastSequenceID, "</m_LastSequenceID>");
    element("<m_LastLoopedSequenceID>", MovementCol::LastLoopedSequenceID,
            "</m_LastLoopedSequenceID>");
    element("<m_LastLoopedSequenceSpeed>", MovementCol::LastLoopedSequenceSpeed,
            "</m_LastLoopedSequenceSpeed>");
    if (!cell(MovementCol::StartSequenceAfterCurrent, I_).empty())
      element("<m_StartSequenceAfterCurrent>", MovementCol::StartSequenceAfterCurrent,
              "</m_StartSequenceAfterCurrent>");
    out_.AddString("</PropertyMesh>", true);
  }

  void movementEntry(int row) {
    elementOf("<i><Time>", MovementCol::Time, row, "</Time>");
    // Always wrapped: movement entries exist in the old format only.
    beginBlob(out_, true, "<Position>", 12);
    for (int c : {MovementCol::PosX, MovementCol::PosZ, MovementCol::PosY})
      out_.AddSingle(cellSingle(isl_, grid_, c, row));
    endBlob(out_, true, "</Position>");
    elementOf("<Rotation><w>", MovementCol::RotationW, row, "</w>");
    elementOf("<x>", MovementCol::RotationX, row, "</x>");
    elementOf("<y>", MovementCol::RotationY, row, "</y>");
    elementOf("<z>", MovementCol::RotationZ, row, "</z>");
    out_.AddString("</Rotation>", true);
    elementOf("<Scale>", MovementCol::Scale, row, "</Scale>");
    elementOf("<Color><r>", MovementCol::ColorR, row, "</r>");
    elementOf("<g>", MovementCol::ColorG, row, "</g>");
    elementOf("<b>", MovementCol::ColorB, row, "</b>");
    elementOf("<a>", MovementCol::ColorA, row, "</a>");
    out_.AddString("</Color>", true);
    out_.AddString("</i>", true);
  }

  // The object row and the continuation rows directly below it.
  int ownRows(int objectRow) const {
    int r = objectRow + 1;
    while (kindOf(r) == RowKind::Continuation) ++r;
    return r - objectRow;
  }

  // ---- Sub-elements ----

  void writeBoidSpawn() {
    out_.AddString("<BoidSpawner>", false);
    out_.AddString("<m_Neighborhood>", false);
    if (old_) out_.AddString("<data>empty</>", false);
    out_.AddString("</m_Neighborhood>", true);
    out_.AddString("</BoidSpawner>", true);
  }

  void writeWall() {
    element("<Wall><m_ChildHID>", SubElementCol::ChildHID, "</m_ChildHID>");
    element("<m_bInvisible>", SubElementCol::Invisible, "</m_bInvisible>");
    out_.AddString("</Wall>", true);
  }

  // Row I is a "BL" row: a short blocking, or the first block of a harbour.
  void writeBlocking() {
    if (int32Of(SubElementCol::Flag, I_) != 1) {
      out_.AddString("<Blocking>", false);
      out_.AddString("</Blocking>", true);
      return;
    }
    writeHarbour();
  }

  // The harbour blocks of row I and the "BL" rows directly after it, and a "BR" row after them.
  // Leaves I on the last row consumed.
  void writeHarbour() {
    out_.AddString("<Blocking>", false);
    out_.AddString("<m_pHarbor><m_HarbourDock>", false);
    std::string reserved;
    while (kindOf(I_) == RowKind::Blocking) {
      harbourBlock(I_);
      reserved = cell(HarbourCol::HIDReserved, I_);
      ++I_;
    }
    out_.AddString("</m_HarbourDock>", true);
    if (kindOf(I_) == RowKind::RegisteredShips) {
      if (!old_) {
        out_.AddString("<m_RegisteredShips>", false);
        out_.AddString("</m_RegisteredShips>", true);
        out_.AddString("<m_HIDReserved>" + reserved + "</m_HIDReserved>", true);
      }
    } else {
      --I_;  // the row after the run is left for the section loop
    }
    out_.AddString("</m_pHarbor>", true);
    out_.AddString("</Blocking>", true);
  }

  void harbourBlock(int row) {
    out_.AddString("<i>", false);
    if (old_) elementOf("<m_HIDReserved>", HarbourCol::HIDReserved, row, "</m_HIDReserved>");
    elementOf("<m_bEnabled>", HarbourCol::Enabled, row, "</m_bEnabled>");
    const int64_t x = cellInt64(isl_, grid_, HarbourCol::X, row);
    const int64_t y = cellInt64(isl_, grid_, HarbourCol::Y, row);
    writeLongsBlob(isl_, "<m_ptPosition>", "</m_ptPosition>", {x, y});
    elementOf("<m_Direction>", HarbourCol::Direction, row, "</m_Direction>");
    out_.AddString("</i>", true);
  }

  // ---- Cells ----

  std::string_view cell(int col, int row) const { return isl_.grids.GetFromGrid(grid_, col, row); }
  // The row's kind by the element layout; RowKind::None beyond the last row.
  RowKind kindOf(int row) const { return rowKind(isl_.grids, grid_, row); }
  int32_t int32Of(int col, int row) const { return cellInt32(isl_, grid_, col, row); }
  void singles(int first, int last, int row) {
    for (int c = first; c <= last; ++c) out_.AddSingle(cellSingle(isl_, grid_, c, row));
  }
  // open, the cell's text unchanged, close, CR LF.
  void elementOf(const char* open, int col, int row, const char* close) {
    out_.AddString(open, false);
    out_.AddString(cell(col, row), false);
    out_.AddString(close, true);
  }
  void element(const char* open, int col, const char* close) { elementOf(open, col, I_, close); }

  Island& isl_;
  OutputBuffer& out_;
  const int grid_;
  const int rows_;
  const bool old_;
  int I_ = 1;
  bool objectOpen_ = false;
};

}  // namespace

void WriteSimpleObjects(Island& isl, int GridN) {
  ObjectWriter(isl, GridN).write();
}

}  // namespace isd
