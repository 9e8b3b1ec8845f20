// Simple and handle objects: the reader on byte-built sections of both formats, the writer
// against exact bytes, and round trips of sections laid out as the writer lays them out.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/sections.h"
#include "support/island_bytes.h"

using isd::Island;
using isdtest::Bytes;

namespace {

// Builds section bytes the way the writer lays them out, reads them through readObjects into
// tables, and compares each table line with a Row of kCols text cells. For the writer side,
// putRows fills the tables and the output of isd::WriteSimpleObjects is compared with bytes from
// the same builders. The builders nest: el makes one CRLF-ended element, objectHead and the
// structure builders make the parts of one object, and section wraps a body in the Simple or
// Handle tags. Status cells come from isl.zustand: row 19 reports the simple section and row 20
// the handle section.
constexpr int kCols = 36;
using Row = std::array<std::string, kCols>;

std::string F(float v) {
  return isd::formatFraction(v, '.');
}

// ---- Object elements, laid out as the writer lays them out ----

Bytes el(const std::string& open, const std::string& value, const std::string& close) {
  // One element on its own line: the opening tag or tags, the value text, the closing tag or tags,
  // then CRLF. The open argument may hold several nested tags, such as "<Object><m_ID>", so a
  // whole prefix goes on the same line as the first value.
  return Bytes().s(open).s(value).s(close).crlf();
}

// The head fields of one object, in the order objectHead writes them. The defaults give a small
// complete head. p1, p2 and p3 are the three 64-bit position values in stored order; which of p2
// and p3 the reader takes as the ground y depends on the format (see expectedHead).
struct ObjectHead {
  std::string id = "5";
  std::string guid = "100";
  std::string variation = "0";
  int64_t p1 = 0, p2 = 0, p3 = 0;  // in stored order
  std::string player = "2";
  std::string orientation = "1";
};

// Writes the head up to the m_Orientation line but not the closing "</Object>", so callers can
// append structures before objectEnd. The old format wraps the position blob in "<data>" and
// "</>"; the standard format puts it directly inside m_Position.
Bytes objectHead(const ObjectHead& o, bool old) {
  Bytes b;
  b.append(el("<Object><m_ID>", o.id, "</m_ID>"));
  b.append(el("<m_GUID>", o.guid, "</m_GUID>"));
  b.append(el("<m_Variation>", o.variation, "</m_Variation>"));
  b.s(old ? "<m_Position><data>" : "<m_Position>");
  // Three i64 values make a 24-byte payload, the same size that the truncated-blob test declares.
  b.blob(Bytes().i64(o.p1).i64(o.p2).i64(o.p3));
  b.s(old ? "</></m_Position>" : "</m_Position>").crlf();
  b.append(el("<m_PlayerID>", o.player, "</m_PlayerID>"));
  b.append(el("<m_Orientation>", o.orientation, "</m_Orientation>"));
  return b;
}

Bytes objectEnd() {
  return Bytes("</Object>").crlf();
}

// The fields of a property-mesh blob, in blob order.
struct Mesh {
  // Head of the blob: three int32, a float and an int16 (18 bytes), then three int32 (12 bytes)
  // and twelve floats (48 bytes), which is 78 bytes in all, the short layout.
  int32_t a = 11, b = 12, c = 13;
  float d = 0.5f;
  int16_t e = -7;
  int32_t f = 21, g = 22, h = 23;
  std::array<float, 12> first{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5f};
  int32_t tail = 99;                                                                  // 130 only
  std::array<float, 12> second{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, 0.25f};  // 130 only
};

// Serialises the Mesh fields in blob order. long130 adds tail (4 bytes) and the second float array
// (48 bytes), so the long payload is 78 + 52 = 130 bytes.
Bytes meshPayload(const Mesh& m, bool long130) {
  Bytes p;
  p.i32(m.a).i32(m.b).i32(m.c).f32(m.d).i16(m.e).i32(m.f).i32(m.g).i32(m.h);
  for (float v : m.first) p.f32(v);
  if (long130) {
    p.i32(m.tail);
    for (float v : m.second) p.f32(v);
  }
  return p;
}

// A standard-format PropertyMesh: the payload as a blob inside m_RenderParameters, then
// m_IdleSequenceID. Its default "4" matches column 34 in meshRow78.
Bytes newStructure(const Mesh& m, bool long130, const std::string& idle = "4") {
  Bytes b("<PropertyMesh><m_RenderParameters>");
  b.blob(meshPayload(m, long130)).s("</m_RenderParameters>").crlf();
  b.append(el("<m_IdleSequenceID>", idle, "</m_IdleSequenceID>"));
  return b.s("</PropertyMesh>").crlf();
}

// One old-format movement entry: the time text, a float position triple, and nine texts written as
// rotation w, x, y, z, then scale, then colour r, g, b, a. The reader puts these nine texts into
// columns 25 to 33 in the same order.
struct Movement {
  std::string time = "0";
  float x = 1, y = 2, z = 3;
  std::array<std::string, 9> texts{"1", "0", "0", "0", "1", "255", "128", "64", "32"};
};

Bytes movementEntry(const Movement& m) {
  Bytes b;
  b.append(el("<i><Time>", m.time, "</Time>"));
  // The position is a 12-byte blob of three float32 values, wrapped in "<data>" and "</>" as
  // old-format blobs are.
  b.s("<Position><data>").blob(Bytes().f32(m.x).f32(m.y).f32(m.z)).s("</></Position>").crlf();
  b.append(el("<Rotation><w>", m.texts[0], "</w>"));
  b.append(el("<x>", m.texts[1], "</x>"));
  b.append(el("<y>", m.texts[2], "</y>"));
  b.append(el("<z>", m.texts[3], "</z>"));
  b.s("</Rotation>").crlf();
  b.append(el("<Scale>", m.texts[4], "</Scale>"));
  b.append(el("<Color><r>", m.texts[5], "</r>"));
  b.append(el("<g>", m.texts[6], "</g>"));
  b.append(el("<b>", m.texts[7], "</b>"));
  b.append(el("<a>", m.texts[8], "</a>"));
  b.s("</Color>").crlf();
  return b.s("</i>").crlf();
}

// The sequence values written after the movement list. An empty optional leaves its element out,
// and the reader then records "-1" (see OldSequenceValuesMissingGiveMinusOne).
struct Sequence {
  std::optional<std::string> remaining = "17";
  std::string last = "3", looped = "8", speed = "1.5";
  std::optional<std::string> startAfter = "0";
};

// Old-format PropertyMesh: the movement list inside m_RenderParameters, then the sequence elements
// in fixed order. An empty entries vector still writes the m_MovementInfos tags.
Bytes oldStructure(const std::vector<Movement>& entries, const Sequence& s = {}) {
  Bytes b("<PropertyMesh><m_RenderParameters><m_MovementInfos>");
  for (const Movement& m : entries) b.append(movementEntry(m));
  b.s("</m_MovementInfos>").crlf().s("</m_RenderParameters>").crlf();
  if (s.remaining)
    b.append(el("<m_RemainingSequenceTime>", *s.remaining, "</m_RemainingSequenceTime>"));
  b.append(el("<m_LastSequenceID>", s.last, "</m_LastSequenceID>"));
  b.append(el("<m_LastLoopedSequenceID>", s.looped, "</m_LastLoopedSequenceID>"));
  b.append(el("<m_LastLoopedSequenceSpeed>", s.speed, "</m_LastLoopedSequenceSpeed>"));
  if (s.startAfter)
    b.append(el("<m_StartSequenceAfterCurrent>", *s.startAfter, "</m_StartSequenceAfterCurrent>"));
  return b.s("</PropertyMesh>").crlf();
}

Bytes propertyInfluence() {
  // The two marker elements with nothing inside; the writer emits them for PI rows and for BL rows
  // with -1.
  return Bytes("<PropertyInfluence></PropertyInfluence>").crlf();
}
Bytes shortBlocking() {
  return Bytes("<Blocking></Blocking>").crlf();
}
// The old format writes "<data>empty</>" inside m_Neighborhood and the standard format writes
// nothing there. The alerts test shows that each format accepts only its own form.
Bytes boidSpawner(bool old) {
  return Bytes("<BoidSpawner><m_Neighborhood>")
      .s(old ? "<data>empty</>" : "")
      .s("</m_Neighborhood>")
      .crlf()
      .s("</BoidSpawner>")
      .crlf();
}
// A Wall with its child HID and invisible flag; the reader puts these into columns 1 and 2 of a W
// row.
Bytes wall(const std::string& child, const std::string& invisible) {
  return Bytes()
      .append(el("<Wall><m_ChildHID>", child, "</m_ChildHID>"))
      .append(el("<m_bInvisible>", invisible, "</m_bInvisible>"))
      .s("</Wall>")
      .crlf();
}

// One harbour dock block. reserved is written per block only in the old format; the standard
// format writes a single m_HIDReserved for the whole harbour after the registered ships.
struct Block {
  std::string reserved;  // old format: per block
  std::string enabled = "1";
  int64_t x = 0, y = 0;
  std::string direction = "2";
};

// A harbour as the writer writes it; `ships` adds the registered ships (standard format: with
// the harbour's "<m_HIDReserved>").
Bytes harbour(const std::vector<Block>& blocks, bool old, bool ships,
              const std::string& reserved = "") {
  // Each block is an <i> item. Its position is a 16-byte blob of two i64 values, wrapped in
  // "<data>" only in the old format.
  Bytes b("<Blocking><m_pHarbor><m_HarbourDock>");
  for (const Block& k : blocks) {
    b.s("<i>");
    if (old) b.append(el("<m_HIDReserved>", k.reserved, "</m_HIDReserved>"));
    b.append(el("<m_bEnabled>", k.enabled, "</m_bEnabled>"));
    b.s(old ? "<m_ptPosition><data>" : "<m_ptPosition>").blob(Bytes().i64(k.x).i64(k.y));
    b.s(old ? "</></m_ptPosition>" : "</m_ptPosition>").crlf();
    b.append(el("<m_Direction>", k.direction, "</m_Direction>"));
    b.s("</i>").crlf();
  }
  b.s("</m_HarbourDock>").crlf();
  // Ships are written only in the standard format, so with old set the ships flag has no effect;
  // the old harbour tests pass false anyway.
  if (ships && !old) {
    b.s("<m_RegisteredShips></m_RegisteredShips>").crlf();
    b.append(el("<m_HIDReserved>", reserved, "</m_HIDReserved>"));
  }
  return b.s("</m_pHarbor>").crlf().s("</Blocking>").crlf();
}

// The whole section as the writer writes it, around the objects' bytes.
Bytes section(int grid, const Bytes& body) {
  // SimpleGrid selects the "<Objects><Simple>" wrapper and any other grid selects the Handle
  // wrapper. Both close the inner Objects element with a CRLF before the outer end tag.
  Bytes b(grid == isd::SimpleGrid ? "<Objects><Simple><Objects>" : "<Handle><Objects>");
  b.append(body).s("</Objects>").crlf();
  return b.s(grid == isd::SimpleGrid ? "</Simple>" : "</Handle>").crlf();
}

// ---- Reading and writing ----

// Reads only the object sections, with the format flag set as the header reader sets it.
void readObjects(Island& isl, const Bytes& file, bool old) {
  // Tables are cleared after the bytes are set and before the read, so an Island reused across
  // reads starts empty each time. BadFormat must be set before GetAllObjects, since the flag alone
  // decides how positions are taken (see SameBytesSwapColumnsSixAndSevenBetweenFormats).
  isdtest::setBytes(isl, file);
  isl.ClearStringGrids();
  isl.TheIsland.BadFormat = old;
  isd::GetAllObjects(isl);
}

std::string writeSection(Island& isl, int grid) {
  // Resetting the output first makes the returned text hold only this section's bytes, so two
  // calls in a row give one section each.
  isl.out.reset();
  isd::WriteSimpleObjects(isl, grid);
  return std::string(isl.out.written());
}

Row rowOf(const Island& isl, int grid, int row) {
  Row r;
  // Column 0 holds the row kind, which is empty for object rows and continuation rows. Table rows
  // are counted from 1.
  for (int c = 0; c < kCols; ++c) r[c] = isl.grids.GetFromGrid(grid, c, row);
  return r;
}

// Puts rows into a table as a reader would.
void putRows(Island& isl, int grid, const std::vector<Row>& rows) {
  // Clears all tables first, so each call replaces any earlier rows. Column 0 is added with the
  // flag true and every other column with false, one call per cell, in row order.
  isl.ClearStringGrids();
  for (const Row& r : rows) {
    isl.grids.AddStringToGrid(grid, 0, r[0], true);
    for (int c = 1; c < kCols; ++c) isl.grids.AddStringToGrid(grid, c, r[c], false);
  }
}

std::string status(const Island& isl, int row, int col) {
  // The zustand cell takes the column first, hence the swapped argument order.
  return isl.zustand.cell(col, row);
}

// The object row of a standard-format object with a 78-byte mesh, as read.
Row expectedHead(const ObjectHead& o, bool old) {
  // Columns 1 to 4 are ID, GUID, GUID text and variation; 5 to 7 the integer position; 9 to 11 the
  // same values divided by 4096; 12 and 13 the player and orientation. Column 8, the height, is
  // left to the caller.
  Row r;
  r[1] = o.id;
  r[2] = o.guid;
  r[3] = o.guid;  // no GUID list loaded: the plain number
  r[4] = o.variation;
  // The standard format takes the ground y from the second stored value and the old format from
  // the third; the remaining value goes to column 7. With someObject in the old format, column 6
  // becomes -12288.
  int64_t ground = old ? o.p3 : o.p2;
  int64_t third = old ? o.p2 : o.p3;
  r[5] = std::to_string(o.p1);
  r[6] = std::to_string(ground);
  r[7] = std::to_string(third);
  // The division is done in double and then narrowed to float before formatting; for example 43008
  // / 4096.0 = 10.5.
  r[9] = F(static_cast<float>(o.p1 / 4096.0));
  r[10] = F(static_cast<float>(ground / 4096.0));
  r[11] = F(static_cast<float>(third / 4096.0));
  r[12] = o.player;
  r[13] = o.orientation;
  return r;
}

// A typical object with a distinct value in every field: p1 is 10.5 units, p2 is 20 and p3 is -3.
// In the old format the negative p3 becomes the ground y, which leaves the height cell empty.
ObjectHead someObject() {
  ObjectHead o;
  o.id = "1234";
  o.guid = "100345";
  o.variation = "3";
  o.p1 = 4096 * 10 + 2048;  // 10.5
  o.p2 = 4096 * 20;
  o.p3 = -4096 * 3;
  o.player = "7";
  o.orientation = "0.7071";
  return o;
}

// Columns 14 to 18 take the mesh head a, b, c, d, e in both mesh layouts.
void fillMeshHead(Row& r, const Mesh& m) {
  r[14] = std::to_string(m.a);
  r[15] = std::to_string(m.b);
  r[16] = std::to_string(m.c);
  r[17] = F(m.d);
  r[18] = std::to_string(m.e);
}

// ============================== Reader ==============================

TEST(ObjectsReader, SectionOf39BytesIsEmptyAnd40BytesIsScanned) {
  // A section with 39 bytes between the tags counts as empty. One more byte makes the reader scan
  // it; it finds no object, sets columns 3 and 4 to 50% and reports unknown structures.
  for (int len : {39, 40}) {
    Island isl;
    Bytes file = isdtest::standardHeader();
    file.s("<Objects><Simple>").fill('x', static_cast<size_t>(len)).s("</Simple>").crlf();
    readObjects(isl, file, false);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 0);
    const bool empty = len == 39;
    for (int col = 1; col <= 4; ++col)
      EXPECT_EQ(status(isl, 19, col), empty || col <= 2 ? "100%" : "50%") << len << " " << col;
    EXPECT_EQ(status(isl, 19, 5), empty ? "ok (no structures)" : "unknown structures");
    EXPECT_EQ(status(isl, 20, 1), "0%");  // no handle section: row 20 keeps its reset state
    EXPECT_EQ(status(isl, 20, 5), "");
  }
}

TEST(ObjectsReader, MissingEndTagCountsAsEmpty) {
  Island isl;
  ObjectHead o = someObject();
  Bytes file = isdtest::standardHeader();
  // The Handle section never gets its "</Objects>" or "</Handle>" closing, so none of its object
  // bytes are read and the status reports an empty section.
  file.s("<Handle><Objects>").append(objectHead(o, false)).append(objectEnd());
  readObjects(isl, file, false);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::HandleGrid), 0);
  EXPECT_EQ(status(isl, 20, 5), "ok (no structures)");
  EXPECT_EQ(status(isl, 20, 3), "100%");
}

TEST(ObjectsReader, StandardObjectWith78ByteMeshFillsOneRow) {
  Island isl;
  ObjectHead o = someObject();
  Mesh m;
  Bytes body = objectHead(o, false).append(newStructure(m, false)).append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
  Row r = expectedHead(o, false);
  // Column 8 is the height under the object. This test sets no heights and expects "0".
  r[8] = "0";
  fillMeshHead(r, m);
  // Columns 19 to 21 hold f, g and h, and columns 22 to 33 the twelve first floats. Column 34 is
  // the idle sequence and column 35 the blob length, 78.
  r[19] = "21";
  r[20] = "22";
  r[21] = "23";
  for (int c = 22; c <= 33; ++c) r[c] = F(m.first[c - 22]);
  r[34] = "4";
  r[35] = "78";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 1), r);
  // A worked check of the formatting: 10.5 gets sixteen decimals, and 0.5 loses its leading zero.
  EXPECT_EQ(r[9], "10.5000000000000000");
  EXPECT_EQ(r[17], ".5000000000000000");
  // Even a fully read object leaves column 3 at 50% and column 5 at unknown structures.
  EXPECT_EQ(status(isl, 19, 3), "50%");
  EXPECT_EQ(status(isl, 19, 5), "unknown structures");
}

TEST(ObjectsReader, StandardObjectWith130ByteMeshAddsSecondMeshRow) {
  Island isl;
  ObjectHead o = someObject();
  Mesh m;
  Bytes body = objectHead(o, false).append(newStructure(m, true, "9")).append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::HandleGrid, body)), false);
  // The 130-byte layout takes two rows. The first keeps the mesh head, the second float array and
  // the length 130. The second row holds tail in column 18, f, g and h in 19 to 21, the first
  // float array in 22 to 33 and the idle sequence in 34.
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::HandleGrid), 2);
  Row first = expectedHead(o, false);
  first[8] = "0";
  fillMeshHead(first, m);
  for (int c = 22; c <= 33; ++c) first[c] = F(m.second[c - 22]);
  first[35] = "130";
  EXPECT_EQ(rowOf(isl, isd::HandleGrid, 1), first);
  Row second;
  second[18] = "99";
  second[19] = "21";
  second[20] = "22";
  second[21] = "23";
  for (int c = 22; c <= 33; ++c) second[c] = F(m.first[c - 22]);
  second[34] = "9";
  EXPECT_EQ(rowOf(isl, isd::HandleGrid, 2), second);
}

TEST(ObjectsReader, MeshLengthOtherThan78IsReadAsThe130Layout) {
  Island isl;
  Mesh m;
  Bytes payload = meshPayload(m, true);
  Bytes body = objectHead(someObject(), false);
  // blobWithLength stores 100 as the blob length while the payload has the 130-byte layout. Any
  // length other than 78 makes the reader use the two-row layout and keep the stored length in
  // column 35.
  body.s("<PropertyMesh><m_RenderParameters>").blobWithLength(100, payload);
  body.s("</m_RenderParameters>").crlf().s("</PropertyMesh>").crlf().append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 35, 1), "100");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 18, 2), "99");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 34, 2), "-1");  // no "<m_IdleSequenceID>"
}

TEST(ObjectsReader, OldObjectWithThreeMovementEntries) {
  Island isl;
  ObjectHead o = someObject();
  std::vector<Movement> entries(3);
  entries[0].time = "0";
  entries[1].time = "250";
  entries[1].x = 0.25f;
  entries[2].time = "500";
  entries[2].texts[8] = "255";
  // The old format puts each movement entry on its own row; the first entry shares the object row.
  Bytes body = objectHead(o, true).append(oldStructure(entries)).append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::SimpleGrid, body)), true);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 3);
  std::vector<Row> expected(3);
  expected[0] = expectedHead(o, true);  // column 8 empty: the ground y (P3) is negative
  // Column 35 of the object row counts the movement entries.
  expected[0][35] = "3";
  for (int k = 0; k < 3; ++k) {
    Row& r = expected[k];
    // Entry columns: 21 for the time, 22 to 24 for the position, 25 to 33 for the nine texts.
    r[21] = entries[k].time;
    r[22] = F(entries[k].x);
    r[23] = F(entries[k].y);
    r[24] = F(entries[k].z);
    for (int c = 25; c <= 33; ++c) r[c] = entries[k].texts[c - 25];
  }
  // The sequence values go only on the last entry's row: remaining time in 16, last sequence in
  // 20, last looped in 18, speed in 19, start-after in 34.
  expected[2][16] = "17";
  expected[2][20] = "3";
  expected[2][18] = "8";
  expected[2][19] = "1.5";
  expected[2][34] = "0";
  for (int k = 0; k < 3; ++k) EXPECT_EQ(rowOf(isl, isd::SimpleGrid, k + 1), expected[k]) << k;
}

TEST(ObjectsReader, OldObjectWithoutPropertyMeshHasCountZero) {
  Island isl;
  ObjectHead o = someObject();
  Bytes body = objectHead(o, true).append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::SimpleGrid, body)), true);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
  Row r = expectedHead(o, true);
  // Without a PropertyMesh, the old reader still writes the count, 0, into column 35.
  r[35] = "0";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 1), r);
}

TEST(ObjectsReader, OldSequenceValuesMissingGiveMinusOne) {
  Island isl;
  Sequence s;
  // Leaving out the remaining time and start-after elements gives "-1" in columns 16 and 34, while
  // the count stays 1.
  s.remaining.reset();
  s.startAfter.reset();
  Bytes body =
      objectHead(someObject(), true).append(oldStructure({Movement{}}, s)).append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::SimpleGrid, body)), true);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 16, 1), "-1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 34, 1), "-1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 35, 1), "1");
}

TEST(ObjectsReader, TimeTextOf21CharactersGivesEmptyCell) {
  Island isl;
  std::vector<Movement> entries(2);
  // Twenty characters are the most the time cell keeps. A 21-character text leaves the cell empty
  // instead of shortening it.
  entries[0].time = std::string(20, '1');
  entries[1].time = std::string(21, '2');
  Bytes body = objectHead(someObject(), true).append(oldStructure(entries)).append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::SimpleGrid, body)), true);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 21, 1), std::string(20, '1'));
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 21, 2), "");
}

TEST(ObjectsReader, SameBytesSwapColumnsSixAndSevenBetweenFormats) {
  ObjectHead o = someObject();
  // The position blob is found the same way in both forms; only the flag decides.
  Bytes body = objectHead(o, false).append(objectEnd());
  // Standard-format bytes are read with both flag values, so only the flag changes which stored
  // value lands in columns 6, 7 and 10.
  for (bool old : {false, true}) {
    Island isl;
    readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), old);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 6, 1), std::to_string(old ? o.p3 : o.p2));
    EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 7, 1), std::to_string(old ? o.p2 : o.p3));
    EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 10, 1),
              F(static_cast<float>((old ? o.p3 : o.p2) / 4096.0)));
  }
}

TEST(ObjectsReader, HeightUnderTheObject) {
  struct Case {
    bool old;
    int64_t p1, p2, p3;
    std::string height;
  };
  // t is one unit in position values. Heights[r][col] is filled with r*100 + col, so the height
  // text names its cell: "2010" is row 20 (the ground y) and column 10 (from p1).
  const int64_t t = 4096;
  const Case cases[] = {
      {false, 10 * t, 20 * t, 99 * t, "2010"},     // standard: cy from P2
      {true, 10 * t, 99 * t, 20 * t, "2010"},      // old: cy from P3, the ground y
      {false, 10 * t + t / 2, 20 * t, 0, "2010"},  // 10.5 rounds to even 10
      {false, 11 * t + t / 2, 20 * t, 0, "2012"},  // 11.5 rounds to even 12
      {false, 255 * t, 255 * t, 0, "25755"},       // the last cell
      {false, -t / 2, 0, 0, "0"},                  // -0.5 rounds to 0
      {false, 256 * t, 20 * t, 0, ""},             // off the raster: empty
      {false, 10 * t, -t, 0, ""},                  //
      {true, 10 * t, 20 * t, 300 * t, ""},         // old: P3 off the raster
      {false, INT64_MAX, INT64_MIN, 0, ""},        //
  };
  // Each case gets a fresh Island with the same height pattern, so every expected text traces back
  // to one cell.
  for (const Case& c : cases) {
    Island isl;
    for (int r = 0; r < 256; ++r)
      for (int col = 0; col < 256; ++col)
        isl.TheTiles.Heights[r][col] = static_cast<int16_t>(r * 100 + col);
    ObjectHead o = someObject();
    o.p1 = c.p1;
    o.p2 = c.p2;
    o.p3 = c.p3;
    // Only the head is written, so column 8 depends on nothing but the position and the format.
    Bytes body = objectHead(o, c.old).append(objectEnd());
    readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), c.old);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 8, 1), c.height) << c.p1 << " " << c.p2;
  }
}

TEST(ObjectsReader, BlockingShortAndHarbourStandard) {
  Island isl;
  std::vector<Block> blocks(2);
  blocks[0].x = (int64_t{1} << 32) + 4096 * 3;  // only the low 32 bits are kept
  blocks[0].y = -4096;
  blocks[1].enabled = "0";
  blocks[1].x = 8192;
  blocks[1].y = 2048;
  blocks[1].direction = "3";
  Bytes body;
  // A Blocking holding ten bytes of text and no harbour reads as a BL row with -1 in column 1.
  body.append(objectHead(someObject(), false)).s("<Blocking>0123456789</Blocking>").crlf();
  body.append(objectEnd());
  ObjectHead second = someObject();
  second.id = "2";
  body.append(objectHead(second, false)).append(propertyInfluence());
  body.append(harbour(blocks, false, true, "777")).append(boidSpawner(false));
  body.append(wall("4711", "1")).append(objectEnd());
  isdtest::LogCollector log;
  isl.setListener(&log);
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  // Nine rows in element order: the first object, its short BL, the second object, PI, two BL
  // blocks, BR, BS and W.
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 9);
  auto markers = [&](int row) { return isl.grids.GetFromGrid(isd::SimpleGrid, 0, row); };
  EXPECT_EQ(markers(2), "BL");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 1, 2), "-1");
  Row pi;
  pi[0] = "PI";
  pi[1] = "-1";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 4), pi);
  // Harbour block rows: column 1 is 1, column 2 the harbour-wide reserved HID, 4 the enabled flag,
  // 5 and 6 the x and y integers, 8 and 9 those values divided by 4096, and 12 the direction. For
  // example y = -4096 gives -1.
  Row bl1;
  bl1[0] = "BL";
  bl1[1] = "1";
  bl1[2] = "777";
  bl1[4] = "1";
  // Only the low 32 bits of x survive: (1 << 32) + 12288 becomes 12288, which is 3 units.
  bl1[5] = std::to_string(4096 * 3);
  bl1[6] = "-4096";
  bl1[8] = F(3.0f);
  bl1[9] = F(-1.0f);
  bl1[12] = "2";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 5), bl1);
  Row bl2;
  bl2[0] = "BL";
  bl2[1] = "1";
  bl2[2] = "777";
  bl2[4] = "0";
  bl2[5] = "8192";
  bl2[6] = "2048";
  bl2[8] = F(2.0f);
  bl2[9] = F(0.5f);
  bl2[12] = "3";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 6), bl2);
  Row br;
  br[0] = "BR";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 7), br);
  Row bs;
  bs[0] = "BS";
  bs[1] = "-1";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 8), bs);
  Row w;
  w[0] = "W";
  w[1] = "4711";
  w[2] = "1";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 9), w);
  // None of these forms may raise an alert in the log.
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("Alert"), std::string::npos);
}

TEST(ObjectsReader, OldHarbourBlocksCarryTheirOwnReservedHID) {
  Island isl;
  std::vector<Block> blocks(2);
  // In the old format each block's own reserved HID goes to its column 2; an empty one stays
  // empty.
  blocks[0].reserved = "31";
  blocks[0].x = 4096;
  blocks[1].reserved = "";
  blocks[1].enabled = "0";
  Bytes body = objectHead(someObject(), true).append(harbour(blocks, true, false));
  body.append(boidSpawner(true)).append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::HandleGrid, body)), true);
  // Four rows: the object, two BL rows and BS. There is no BR row, because the old form writes no
  // registered ships.
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::HandleGrid), 4);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 0, 2), "BL");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 2, 2), "31");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 4, 2), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 5, 2), "4096");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 2, 3), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 4, 3), "0");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 0, 4), "BS");
}

TEST(ObjectsReader, AlertsForContentTheWriterDropsAndNoneForItsOwnForms) {
  struct Case {
    bool old;
    std::string extra;
    std::string alert;  // empty: no alert
  };
  // Each case adds one element after the head. When an alert is expected, it must be the only log
  // line that starts with "Alert".
  const Case cases[] = {
      {false, "<PropertyInfluence>x</PropertyInfluence>", ""},  // one byte is tolerated
      {false, "<PropertyInfluence>xy</PropertyInfluence>", "Alert  <PropertyInfluence> found"},
      {false, "<BoidSpawner><m_Neighborhood></m_Neighborhood></BoidSpawner>", ""},
      {true, "<BoidSpawner><m_Neighborhood><data>empty</></m_Neighborhood></BoidSpawner>", ""},
      {false, "<BoidSpawner><m_Neighborhood><i>5</i></m_Neighborhood></BoidSpawner>",
       "Alert <m_Neighborhood> found"},
      {true, "<BoidSpawner><m_Neighborhood></m_Neighborhood></BoidSpawner>",
       "Alert <m_Neighborhood> found"},
      {false,
       "<Blocking><m_pHarbor><m_HarbourDock></m_HarbourDock><m_RegisteredShips>12"
       "</m_RegisteredShips></m_pHarbor></Blocking>",
       "Alert <m_RegisteredShips> found"},
      {false,
       "<Blocking><m_pHarbor><m_HarbourDock></m_HarbourDock><m_RegisteredShips>"
       "</m_RegisteredShips></m_pHarbor></Blocking>",
       ""},
  };
  for (const Case& c : cases) {
    Island isl;
    isdtest::LogCollector log;
    isl.setListener(&log);
    // The extra element sits between the head and "</Object>", so it is read as part of the
    // object.
    Bytes body = objectHead(someObject(), c.old).s(c.extra).crlf().append(objectEnd());
    readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), c.old);
    std::vector<std::string> alerts;
    for (const std::string& line : log.lines)
      if (line.rfind("Alert", 0) == 0) alerts.push_back(line);
    if (c.alert.empty()) {
      EXPECT_TRUE(alerts.empty()) << c.extra;
    } else {
      EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.extra;
    }
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2) << c.extra;  // the rows stay
  }
}

TEST(ObjectsReader, HarbourWithoutBlocksButWithShipsGivesOnlyBR) {
  Island isl;
  // An empty dock with registered ships gives the BR row alone, with no BL rows.
  Bytes body = objectHead(someObject(), false).append(harbour({}, false, true, "9"));
  body.append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 0, 2), "BR");
}

TEST(ObjectsReader, LongBlockingWithoutHarbourAddsNoRow) {
  Island isl;
  // A Blocking with content other than a harbour adds neither a BL row nor any other row.
  Bytes body = objectHead(someObject(), false).s("<Blocking><m_Other>12345</m_Other></Blocking>");
  body.crlf().append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
}

TEST(ObjectsReader, MissingPlayerIDTakesTheNextObjectsValue) {
  Island isl;
  // Three objects: the first lacks "<m_PlayerID>", the second has an empty one, the third
  // lacks it and no object follows.
  Bytes body;
  // Removes the whole m_PlayerID line, from its tag up to and including the CRLF after it, and
  // keeps the rest of the head.
  auto withoutPlayer = [](const ObjectHead& o) {
    std::string s = objectHead(o, false).str();
    size_t a = s.find("<m_PlayerID>");
    size_t b = s.find("\r\n", a) + 2;
    return Bytes(s.substr(0, a) + s.substr(b));
  };
  ObjectHead o = someObject();
  o.id = "1";
  body.append(withoutPlayer(o)).append(objectEnd());
  o.id = "2";
  o.player = "";
  body.append(objectHead(o, false)).append(objectEnd());
  o.id = "3";
  body.append(withoutPlayer(o)).append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 3);
  // A missing PlayerID takes the next object's value. Object 1 gets object 2's empty value, read
  // as -2; object 2 keeps its own -2; object 3, with no object after it, gets -1.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 12, 1), "-2");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 12, 2), "-2");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 12, 3), "-1");
}

TEST(ObjectsReader, LaterPlayerIDIsFoundAcrossManyObjectsWithoutOne) {
  Island isl;
  Bytes body;
  ObjectHead o = someObject();
  std::string s = objectHead(o, false).str();
  size_t a = s.find("<m_PlayerID>");
  std::string without = s.substr(0, a) + s.substr(s.find("\r\n", a) + 2);
  // Two hundred objects without a PlayerID come before one with 42. This checks that the search
  // for the next value reaches across all of them.
  for (int k = 0; k < 200; ++k) body.s(without).append(objectEnd());
  o.player = "42";
  body.append(objectHead(o, false)).append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 201);
  for (int row = 1; row <= 201; ++row)
    ASSERT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 12, row), "42") << row;
}

TEST(ObjectsReader, HIDListHoldsBothTablesSortedWithGUIDText) {
  Island isl;
  // With a GUID list loaded, column 3 shows the list entry whose GUID matches. A GUID that is not
  // in the list, such as 300, stays as the plain number.
  isl.refs.HasGuidList = true;
  isl.refs.GuidList = {"header", "100=Wall", "200=House"};
  auto obj = [](const std::string& id, const std::string& guid) {
    ObjectHead o = someObject();
    o.id = id;
    o.guid = guid;
    return objectHead(o, false).append(objectEnd());
  };
  Bytes simple = obj("30", "100").append(obj("10", "100"));
  Bytes handle = obj("20", "200").append(obj("5", "300"));
  Bytes file = isdtest::standardHeader();
  file.append(section(isd::SimpleGrid, simple)).append(section(isd::HandleGrid, handle));
  readObjects(isl, file, false);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 3, 1), "100=Wall");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HandleGrid, 3, 2), "300");
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::HIDGrid), 4);
  // HID rows hold the ID, the table name and the GUID text from both sections, ordered by numeric
  // ID: 5 comes before 10, which text order would not give.
  const std::vector<std::vector<std::string>> expected = {{"5", "HandleGrid", "300"},
                                                          {"10", "SimpleGrid", "100=Wall"},
                                                          {"20", "HandleGrid", "200=House"},
                                                          {"30", "SimpleGrid", "100=Wall"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(isl.grids.GetFromGrid(isd::HIDGrid, c, r + 1), expected[r][c]) << r << c;
}

TEST(ObjectsReader, IDThatIsNotAnIntegerStopsTheLoadAndKeepsEarlierRows) {
  Island isl;
  ObjectHead o = someObject();
  Bytes body = objectHead(o, false).append(objectEnd());
  // The second object's ID is not an integer. The reader throws ConversionError naming the text
  // after it has added that row, so two rows remain and the status is never set.
  o.id = "12a";
  body.append(objectHead(o, false)).append(objectEnd());
  try {
    readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
    FAIL() << "no conversion error";
  } catch (const isd::ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("12a"), std::string::npos);
  }
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 1, 2), "12a");
  EXPECT_EQ(status(isl, 19, 1), "0%");  // not reported
}

TEST(ObjectsReader, LogLinesAndSectionSearch) {
  Island isl;
  isdtest::LogCollector log;
  isl.setListener(&log);
  readObjects(isl, isdtest::standardHeader(), false);
  // With no object sections, the reader logs one line for each of the four object kinds in this
  // order, and leaves both statuses at 0%.
  const std::vector<std::string> expected = {"Get GetSimpleObjects", "Get GetHandleObjects",
                                             "Get GetNatureObjects", "Get GetGrassObjects"};
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(status(isl, 19, 1), "0%");
  EXPECT_EQ(status(isl, 20, 1), "0%");
}

TEST(ObjectsReader, FullLoadDetectsTheFormatFromTheHeader) {
  ObjectHead o = someObject();
  Bytes std = isdtest::standardHeader().append(
      section(isd::SimpleGrid, objectHead(o, false).append(objectEnd())));
  Bytes old = isdtest::oldHeader().append(
      section(isd::SimpleGrid, objectHead(o, true).append(objectEnd())));
  Island a, b;
  // loadBytes reads the header too, so the format comes from the header and not from readObjects'
  // flag. The old file puts p3 in column 6 and a count of 0 in column 35; the standard file leaves
  // column 35 empty.
  isdtest::loadBytes(a, std);
  isdtest::loadBytes(b, old);
  EXPECT_EQ(a.grids.GetFromGrid(isd::SimpleGrid, 6, 1), std::to_string(o.p2));
  EXPECT_EQ(b.grids.GetFromGrid(isd::SimpleGrid, 6, 1), std::to_string(o.p3));
  EXPECT_EQ(a.grids.GetFromGrid(isd::SimpleGrid, 35, 1), "");
  EXPECT_EQ(b.grids.GetFromGrid(isd::SimpleGrid, 35, 1), "0");
}

// ---- Damaged sections ----

TEST(ObjectsReader, ObjectWithoutPositionEndsTheSection) {
  Island isl;
  Bytes body = objectHead(someObject(), false).append(objectEnd());
  // Object 8 has no variation and no position. The reader keeps its row with variation -1 and
  // empty position cells and then ends the section, so object 9 is never read.
  body.s("<Object><m_ID>8</m_ID><m_GUID>1</m_GUID><m_Orientation>1</m_Orientation></Object>");
  body.s("<Object><m_ID>9</m_ID></Object>");
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  Row r;
  r[1] = "8";
  r[2] = "1";
  r[3] = "1";
  r[4] = "-1";
  EXPECT_EQ(rowOf(isl, isd::SimpleGrid, 2), r);
  EXPECT_EQ(status(isl, 19, 5), "unknown structures");
}

TEST(ObjectsReader, ObjectWithoutOrientationEndsTheSection) {
  Island isl;
  std::string head = objectHead(someObject(), false).str();
  // Keeps the head up to, but not including, the m_Orientation line.
  head = head.substr(0, head.find("<m_Orientation>"));
  Bytes body = Bytes(head).append(newStructure(Mesh{}, false)).append(objectEnd());
  body.append(objectHead(someObject(), false)).append(objectEnd());
  readObjects(isl, isdtest::standardHeader().append(section(isd::SimpleGrid, body)), false);
  // The first object takes the second object's orientation, as every missing value does, and
  // its structure window reaches to the second object's end.
  ASSERT_GE(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 13, 1), "0.7071");
}

TEST(ObjectsReader, MovementEntryAndHarbourBlockWithoutBlobsDoNotLoop) {
  Island isl;
  // Old-format entries and harbour blocks without position blobs must still move the reader on to
  // the next item.
  Bytes body = objectHead(someObject(), true);
  body.s("<PropertyMesh><m_RenderParameters><m_MovementInfos>");
  body.s("<i><Time>1</Time><Rotation><w>1</w></Rotation></i>");
  body.s("<i><Time>2</Time></i>");
  body.s("</m_MovementInfos></m_RenderParameters></PropertyMesh>");
  body.s(
      "<Blocking><m_pHarbor><m_HarbourDock><i><m_HIDReserved>4</m_HIDReserved>"
      "<m_Direction>1</m_Direction></i><i><m_HIDReserved>5</m_HIDReserved></i>"
      "</m_HarbourDock></m_pHarbor></Blocking>");
  body.crlf().append(objectEnd());
  readObjects(isl, isdtest::oldHeader().append(section(isd::SimpleGrid, body)), true);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 4);
  // Both entries give rows: count 2, times 1 and 2 in column 21, no position in column 22, and the
  // rotation w in column 25. Both blocks give BL rows with reserved HIDs 4 and 5, no x in column 5
  // and direction 1 in column 12.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 35, 1), "2");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 21, 1), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 22, 1), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 25, 1), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 21, 2), "2");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 2, 3), "4");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 5, 3), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 12, 3), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 2, 4), "5");
}

// Every cut of a full section, closed by the end tag right after the cut, reads without
// crashing or looping; so does every cut without an end tag, and the cut file itself.
TEST(ObjectsReader, EveryTruncationOfASectionTerminates) {
  for (bool old : {false, true}) {
    std::vector<Block> blocks(2);
    Bytes body = objectHead(someObject(), old);
    body.append(old ? oldStructure(std::vector<Movement>(2)) : newStructure(Mesh{}, true));
    body.append(propertyInfluence()).append(harbour(blocks, old, true, "1"));
    body.append(boidSpawner(old)).append(wall("3", "0")).append(objectEnd());
    body.append(objectHead(someObject(), old)).append(objectEnd());
    // full is the complete section. Every prefix of it, with or without a trailing "</Simple>", is
    // read into the same Island.
    const std::string full = section(isd::SimpleGrid, body).str();
    const Bytes header = old ? isdtest::oldHeader() : isdtest::standardHeader();
    Island isl;  // each read starts from cleared tables
    for (size_t cut = 0; cut <= full.size(); ++cut) {
      for (bool close : {false, true}) {
        Bytes file = Bytes(header.str()).s(full.substr(0, cut));
        if (close) file.s("</Simple>");
        try {
          readObjects(isl, file, old);
        } catch (const isd::ConversionError&) {
          // A cut inside or right after "<m_ID>" leaves an ID that is not an integer.
        }
        // The bound of 12 rows only checks that no cut makes the reader add rows without end.
        EXPECT_LE(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 12) << cut;
      }
    }
  }
}

TEST(ObjectsReader, BlobsCutByTheEndOfTheFileAreNotRead) {
  // The end tag stands inside where the position blob's coordinates would be.
  Island isl;
  Bytes file = isdtest::standardHeader();
  // Forty spaces push the section past the 39-byte empty limit, so the reader scans it.
  file.s("<Objects><Simple><Objects>").fill(' ', 40);
  // The blob declares 24 bytes for three i64 values, but only one 8-byte value comes before the
  // end tag. The position is not read and column 5 stays empty, while the object row is kept.
  file.s("<Object><m_ID>3</m_ID><m_Position>CDATA[").u32(24).i64(5).s("</Simple>");
  readObjects(isl, file, false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::SimpleGrid, 5, 1), "");
}

// ============================== Writer ==============================

TEST(ObjectsWriter, EmptyTables) {
  Island isl;
  isl.ClearStringGrids();
  // Empty tables still give the section wrapper around an empty inner Objects element.
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid),
            "<Objects><Simple><Objects></Objects>\r\n</Simple>\r\n");
  EXPECT_EQ(writeSection(isl, isd::HandleGrid), "<Handle><Objects></Objects>\r\n</Handle>\r\n");
}

// An object row as the reader gives it, for the writer's input.
Row objectRow(const ObjectHead& o, bool old) {
  // A head row with height 0 in column 8 and no structure columns, used as input for the writer.
  Row r = expectedHead(o, old);
  r[8] = "0";
  return r;
}

Row meshRow78(const ObjectHead& o, const Mesh& m) {
  // The same columns that the 78-byte reader test expects, so the writer must give back
  // newStructure(m, false).
  Row r = objectRow(o, false);
  fillMeshHead(r, m);
  r[19] = std::to_string(m.f);
  r[20] = std::to_string(m.g);
  r[21] = std::to_string(m.h);
  for (int c = 22; c <= 33; ++c) r[c] = F(m.first[c - 22]);
  r[34] = "4";
  r[35] = "78";
  return r;
}

// A row of a sub-element kind: the kind in column 0 and its values in columns 1 and 2.
Row marker(const std::string& kind, const std::string& col1, const std::string& col2 = "") {
  Row r;
  r[0] = kind;
  r[1] = col1;
  r[2] = col2;
  return r;
}

TEST(ObjectsWriter, StandardObjectsAndSubElementsExactBytes) {
  Island isl;
  ObjectHead a = someObject(), b = someObject();
  b.id = "77";
  b.p1 = 5;
  Mesh m;
  // Marker rows after an object row belong to that object. PI, BL with -1, BS and W write
  // PropertyInfluence, the empty Blocking, BoidSpawner and Wall before that object's end tag.
  putRows(isl, isd::SimpleGrid,
          {meshRow78(a, m), marker("PI", "-1"), marker("BL", "-1"), objectRow(b, false),
           marker("BS", "-1"), marker("W", "12", "0")});
  Bytes expected = objectHead(a, false).append(newStructure(m, false)).append(propertyInfluence());
  expected.append(shortBlocking()).append(objectEnd());
  expected.append(objectHead(b, false)).append(boidSpawner(false)).append(wall("12", "0"));
  expected.append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
}

TEST(ObjectsWriter, HarbourRunsEndAtTheNextRowKind) {
  struct Case {
    bool old;
    std::string after;  // the row kind after two harbour-block rows
  };
  // Two BL rows followed by either BR or BS, in each format.
  for (const Case& c : {Case{false, "BR"}, Case{true, "BR"}, Case{false, "BS"}, Case{true, "BS"}}) {
    Island isl;
    isl.TheIsland.BadFormat = c.old;
    std::vector<Block> blocks(2);
    blocks[0].reserved = "51";
    blocks[0].x = 4096;
    blocks[0].y = -8192;
    blocks[1].reserved = "52";
    blocks[1].enabled = "0";
    std::vector<Row> rows = {objectRow(someObject(), c.old)};
    // Old rows carry the movement count 0; standard rows carry an empty mesh length.
    rows[0][35] = c.old ? "0" : "";
    for (const Block& k : blocks) {
      Row r = marker("BL", "1", k.reserved);
      r[4] = k.enabled;
      r[5] = std::to_string(k.x);
      r[6] = std::to_string(k.y);
      r[12] = k.direction;
      rows.push_back(r);
    }
    // BR takes an empty column 1; BS takes the -1 that the reader gives it.
    rows.push_back(marker(c.after, c.after == "BS" ? "-1" : ""));
    putRows(isl, isd::HandleGrid, rows);
    Bytes expected = objectHead(someObject(), c.old);
    // Standard format: the registered ships carry the last block's reserved HID.
    expected.append(harbour(blocks, c.old, c.after == "BR", "52"));
    // When BS follows, the harbour is written without ships and the boid spawner comes after it.
    if (c.after == "BS") expected.append(boidSpawner(c.old));
    expected.append(objectEnd());
    EXPECT_EQ(writeSection(isl, isd::HandleGrid), section(isd::HandleGrid, expected).str())
        << c.old << c.after;
  }
}

TEST(ObjectsWriter, OldSequenceValuesRules) {
  Island isl;
  isl.TheIsland.BadFormat = true;
  Movement mv;
  Row r = objectRow(someObject(), true);
  r[35] = "1";
  r[21] = mv.time;
  r[22] = F(mv.x);
  r[23] = F(mv.y);
  r[24] = F(mv.z);
  for (int c = 25; c <= 33; ++c) r[c] = mv.texts[c - 25];
  r[16] = "-1";  // the tag was missing: omitted
  r[20] = "3";
  r[18] = "8";
  r[19] = "1.5";
  r[34] = "-1";  // written: only an empty cell omits it
  putRows(isl, isd::SimpleGrid, {r});
  // Expected: no remaining time, and start-after written as -1.
  Sequence s;
  s.remaining.reset();
  s.startAfter = "-1";
  Bytes expected = objectHead(someObject(), true).append(oldStructure({mv}, s)).append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
  // Second pass: a 0 in column 16 is written, and an empty column 34 drops the start-after
  // element.
  r[34] = "";
  r[16] = "0";
  putRows(isl, isd::SimpleGrid, {r});
  s.remaining = "0";
  s.startAfter.reset();
  expected = objectHead(someObject(), true).append(oldStructure({mv}, s)).append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
}

// Old format: the movement count is limited to the object's own rows; a count of 0 writes no
// entry; continuation rows that nothing consumed are skipped.
TEST(ObjectsWriter, MovementCountIsLimitedToTheObjectsOwnRows) {
  Island isl;
  isl.TheIsland.BadFormat = true;
  std::vector<Movement> mv(2);
  mv[1].time = "9";
  auto movementRow = [&](Row r, const Movement& m) {
    r[21] = m.time;
    r[22] = F(m.x);
    r[23] = F(m.y);
    r[24] = F(m.z);
    for (int c = 25; c <= 33; ++c) r[c] = m.texts[c - 25];
    return r;
  };
  ObjectHead a = someObject(), b = someObject();
  b.id = "6";
  Row first = movementRow(objectRow(a, true), mv[0]);
  first[35] = "5";  // more than its two rows
  Row last = movementRow(Row{}, mv[1]);
  last[20] = "3";
  last[18] = "8";
  last[19] = "1.5";
  Row other = movementRow(objectRow(b, true), mv[0]);
  other[35] = "0";
  other[20] = "1";
  other[18] = "2";
  other[19] = "3";
  Row stray = movementRow(Row{}, mv[1]);  // not consumed by the count of 0
  putRows(isl, isd::SimpleGrid, {first, last, other, stray});
  Sequence s1;
  s1.remaining.reset();
  s1.startAfter.reset();
  Sequence s2 = s1;
  s2.last = "1";
  s2.looped = "2";
  s2.speed = "3";
  // The first object writes only its two movement rows, with the sequence values of the last row
  // it consumed. The second writes an empty movement list with the sequence values of its own row.
  Bytes expected = objectHead(a, true).append(oldStructure(mv, s1)).append(objectEnd());
  expected.append(objectHead(b, true)).append(oldStructure({}, s2)).append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
}

TEST(ObjectsWriter, StandardContinuationRowAfterA78MeshIsSkipped) {
  Island isl;
  Mesh m;
  Row cont;
  // A row without a kind after a 78-byte mesh row adds nothing, so its values never reach the
  // output.
  cont[19] = "1";
  cont[34] = "2";
  putRows(isl, isd::SimpleGrid, {meshRow78(someObject(), m), cont});
  Bytes expected =
      objectHead(someObject(), false).append(newStructure(m, false)).append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
}

TEST(ObjectsWriter, AnyOtherMeshLengthIsWrittenAs130) {
  Island isl;
  Mesh m;
  Row first = objectRow(someObject(), false);
  fillMeshHead(first, m);
  for (int c = 22; c <= 33; ++c) first[c] = F(m.second[c - 22]);
  // A stored length of 100 is written in the 130-byte layout; the expected bytes are the plain
  // newStructure(m, true).
  first[35] = "100";
  Row second;
  second[18] = std::to_string(m.tail);
  second[19] = std::to_string(m.f);
  second[20] = std::to_string(m.g);
  second[21] = std::to_string(m.h);
  for (int c = 22; c <= 33; ++c) second[c] = F(m.first[c - 22]);
  second[34] = "4";
  putRows(isl, isd::SimpleGrid, {first, second});
  Bytes expected =
      objectHead(someObject(), false).append(newStructure(m, true)).append(objectEnd());
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, expected).str());
  // Without its second mesh row the 130-byte layout cannot be written.
  putRows(isl, isd::SimpleGrid, {first});
  EXPECT_THROW(writeSection(isl, isd::SimpleGrid), isd::ConversionError);
}

TEST(ObjectsWriter, LoneBRRowIsAHarbourWithAnEmptyDock) {
  Island isl;
  putRows(isl, isd::SimpleGrid, {objectRow(someObject(), false), marker("BR", "")});
  // A BR row with no BL rows writes a harbour with an empty dock, the registered ships and an
  // empty reserved HID. Reading it back gives the BR row again.
  Bytes expected = objectHead(someObject(), false).append(harbour({}, false, true, ""));
  expected.append(objectEnd());
  const std::string written = writeSection(isl, isd::SimpleGrid);
  EXPECT_EQ(written, section(isd::SimpleGrid, expected).str());
  Island back;
  readObjects(back, isdtest::standardHeader().s(written), false);
  ASSERT_EQ(back.grids.GetNumLinesInGrid(isd::SimpleGrid), 2);
  EXPECT_EQ(back.grids.GetFromGrid(isd::SimpleGrid, 0, 2), "BR");
}

TEST(ObjectsWriter, PositionsAreWrittenAs64BitValues) {
  Island isl;
  ObjectHead o = someObject();
  // Values beyond 32 bits, 2^40 and -2^35, must reach the blob as full i64 values, unlike the
  // reader's harbour block x, which keeps only the low 32 bits.
  o.p1 = int64_t{1} << 40;
  o.p3 = -(int64_t{1} << 35);
  putRows(isl, isd::SimpleGrid, {objectRow(o, false)});
  EXPECT_EQ(writeSection(isl, isd::SimpleGrid),
            section(isd::SimpleGrid, objectHead(o, false).append(objectEnd())).str());
}

TEST(ObjectsWriter, CellThatIsNotANumberStopsWithTableRowColumn) {
  struct Case {
    bool old;
    int row, col;  // the cell made bad
    std::string text;
  };
  // Each case puts bad text into one cell of a three-row table: the object, a PI or BL marker, and
  // a harbour block. An empty text counts as bad in number cells such as standard column 7 and
  // block column 6, and "1.5" is rejected in old column 6.
  const Case cases[] = {
      {false, 1, 5, "abc"}, {false, 1, 7, ""},    {true, 1, 6, "1.5"},  {true, 1, 35, "x"},
      {false, 1, 17, "q"},  {false, 1, 35, "7a"}, {false, 2, 1, "one"}, {false, 3, 6, ""},
  };
  for (const Case& c : cases) {
    Island isl;
    isl.TheIsland.BadFormat = c.old;
    Row obj = c.old ? objectRow(someObject(), true) : meshRow78(someObject(), Mesh{});
    // An old object row needs one movement entry with a numeric time and position before its other
    // cells are checked.
    if (c.old) {
      obj[35] = "1";
      obj[21] = "0";
      for (int col = 22; col <= 24; ++col) obj[col] = "1";
    }
    Row shortBl = marker("PI", "-1");
    Row block = marker("BL", "1");
    block[5] = "1";
    block[6] = "2";
    // Row-2 cases make the marker BL with -1 before column 1 is spoiled.
    if (c.row == 2) shortBl = marker("BL", "-1");
    std::vector<Row> rows = {obj, shortBl, block};
    rows[static_cast<size_t>(c.row - 1)][static_cast<size_t>(c.col)] = c.text;
    putRows(isl, isd::SimpleGrid, rows);
    try {
      writeSection(isl, isd::SimpleGrid);
      ADD_FAILURE() << "no error for row " << c.row << " column " << c.col;
    } catch (const isd::ConversionError& e) {
      // The message must name the section, the table and the 1-based row and column of the bad
      // cell.
      const std::string where = "SimpleObjects (SimpleGrid), row " + std::to_string(c.row) +
                                ", column " + std::to_string(c.col);
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

// ============================== Round trips ==============================

// Both sections of one file, every row kind, laid out exactly as the writer lays them out.
struct CanonicalFile {
  // Body bytes for both sections; file puts them after the header of the chosen format.
  Bytes simpleBody, handleBody;
  Bytes file(bool old) const {
    Bytes f = old ? isdtest::oldHeader() : isdtest::standardHeader();
    return f.append(section(isd::SimpleGrid, simpleBody))
        .append(section(isd::HandleGrid, handleBody));
  }
};

// Edge values that must come back exactly: negative ID and GUID, player -2 for an empty value, an
// empty orientation, a position below -2^32, floats such as 0.1f and -1e-3f, a time of the full 20
// characters, empty movement texts, and a block y of 2^31 - 1, the largest value that fits 32
// bits.
CanonicalFile canonical(bool old) {
  CanonicalFile c;
  ObjectHead a = someObject();
  ObjectHead b = someObject();
  b.id = "-3";
  b.guid = "-1";
  b.variation = "-2";
  b.player = "-2";  // an empty value reads as -2
  b.orientation = "";
  b.p1 = -(int64_t{1} << 33);
  Mesh m;
  m.d = 0.1f;
  m.first[3] = 123.456f;
  m.second[5] = -1e-3f;
  std::vector<Movement> mv(3);
  mv[1].time = "12345678901234567890";
  mv[1].x = 0.1f;
  mv[2].texts = {"a", "b", "", "d", "e", "f", "g", "h", "i"};
  std::vector<Block> blocks(2);
  blocks[0].reserved = "8";
  blocks[0].x = -4096;
  blocks[0].y = 2147483647;
  blocks[1].reserved = "9";
  Sequence s;
  // Start-after -1 is written back, as the writer test shows.
  s.startAfter = "-1";
  if (old) {
    c.simpleBody.append(objectHead(a, true))
        .append(oldStructure(mv, s))
        .append(propertyInfluence());
    c.simpleBody.append(harbour(blocks, true, false)).append(boidSpawner(true));
    c.simpleBody.append(wall("5", "1")).append(objectEnd());
    c.simpleBody.append(objectHead(b, true)).append(objectEnd());
    // The handle section gets the old-format object b with a single movement entry, default
    // sequence values and a short Blocking.
    c.handleBody.append(objectHead(b, true)).append(oldStructure({mv[2]})).append(shortBlocking());
    c.handleBody.append(objectEnd());
  } else {
    c.simpleBody.append(objectHead(a, false))
        .append(newStructure(m, false))
        .append(propertyInfluence());
    c.simpleBody.append(harbour(blocks, false, true, "9")).append(boidSpawner(false));
    c.simpleBody.append(wall("5", "1")).append(objectEnd());
    // Object b's 130-byte mesh carries an idle sequence of -1, which is written back as an
    // element.
    c.simpleBody.append(objectHead(b, false))
        .append(newStructure(m, true, "-1"))
        .append(objectEnd());
    c.handleBody.append(objectHead(b, false)).append(shortBlocking()).append(objectEnd());
    // The standard handle body ends with a harbour that has only a BR row.
    c.handleBody.append(objectHead(a, false))
        .append(harbour({}, false, true, ""))
        .append(objectEnd());
  }
  return c;
}

TEST(ObjectsRoundTrip, CanonicalSectionsComeBackByteForByte) {
  for (bool old : {false, true}) {
    // Both decimal separators must give the same bytes.
    for (char separator : {'.', ','}) {
      Island isl;
      isl.setDecimalSeparator(separator);
      CanonicalFile c = canonical(old);
      readObjects(isl, c.file(old), old);
      // Guards against an empty read, which would make the byte comparisons meaningless.
      ASSERT_GT(isl.grids.GetNumLinesInGrid(isd::SimpleGrid), 5);
      EXPECT_EQ(writeSection(isl, isd::SimpleGrid), section(isd::SimpleGrid, c.simpleBody).str())
          << old << separator;
      EXPECT_EQ(writeSection(isl, isd::HandleGrid), section(isd::HandleGrid, c.handleBody).str())
          << old << separator;
    }
  }
}

TEST(ObjectsRoundTrip, ReadWriteReadGivesTheSameRows) {
  for (bool old : {false, true}) {
    Island first;
    // Writes both sections from a first read, then reads that output behind a fresh header of the
    // same format.
    readObjects(first, canonical(old).file(old), old);
    std::string simple = writeSection(first, isd::SimpleGrid);
    std::string handle = writeSection(first, isd::HandleGrid);
    Island second;
    Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
    readObjects(second, file.s(simple).s(handle), old);
    for (int grid : {isd::SimpleGrid, isd::HandleGrid}) {
      // The row counts must match before the rows are compared one by one.
      ASSERT_EQ(second.grids.GetNumLinesInGrid(grid), first.grids.GetNumLinesInGrid(grid));
      for (int r = 1; r <= first.grids.GetNumLinesInGrid(grid); ++r)
        EXPECT_EQ(rowOf(second, grid, r), rowOf(first, grid, r)) << old << " " << grid << " " << r;
    }
  }
}

}  // namespace
