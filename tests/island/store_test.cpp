// The compact cell store of a table, checked against a plain grid of strings that receives
// the same operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "island/buffer.h"
#include "island/exports.h"
#include "island/savefile.h"
#include "island/tables.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

// The reference: every row holds every stored column.
struct Reference {
  // The count of visible plus hidden columns; resize keeps every row at exactly this width.
  int stored = 0;
  Grid rows;

  // Writes to a missing row, or to column stored or beyond, are dropped. The random test picks
  // column stored on purpose and expects the table to ignore it too.
  void setCell(int c, int r, const std::string& s) {
    if (r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 && c < stored) rows[r][c] = s;
  }
  // Each row is cut or padded with empty strings, so a column that is removed and then added back
  // reads empty.
  void resize(int stored_) {
    stored = stored_;
    for (auto& row : rows) row.resize(static_cast<size_t>(stored));
  }
};

// The sizes are asserted first, so a wrong count stops the check before the loops index ref.rows.
// Every cell is read both through cell() and through the row view. A failed ASSERT only leaves
// this helper, which is why callers test HasFatalFailure.
void expectSame(const isd::StringTable& t, const Reference& ref, const std::string& step) {
  ASSERT_EQ(t.rowCount(), static_cast<int>(ref.rows.size())) << step;
  ASSERT_EQ(t.storedColumnCount(), ref.stored) << step;
  for (int r = 0; r < t.rowCount(); ++r) {
    const isd::StringTable::RowView row = t.row(r);
    for (int c = 0; c < ref.stored; ++c) {
      ASSERT_EQ(t.cell(c, r), ref.rows[r][c]) << step << ": cell " << c << ", row " << r;
      ASSERT_EQ(row[c], ref.rows[r][c]) << step << ": row view, cell " << c << ", row " << r;
    }
    EXPECT_EQ(t.cell(ref.stored, r), "") << step;
  }
}

// Texts of every offset width: empty, short, over 255 and over 65535 bytes in a row.
std::string textOf(std::mt19937& rng) {
  // Cases 0 and 1 give empty text (one draw in four). Case 2 gives 300 equal letters. Case 3 gives
  // either 70000 bytes (one time in 16) or a short text with a comma, CR LF and quotes. The
  // remaining four cases give a random int32 as text.
  switch (rng() % 8) {
    case 0:
    case 1:
      return "";
    case 2:
      return std::string(300, static_cast<char>('a' + rng() % 26));
    case 3:
      return rng() % 16 == 0 ? std::string(70000, 'L') : "x,y\r\n\"q\"";
    default:
      return std::to_string(static_cast<int32_t>(rng()));
  }
}

TEST(TableStore, RandomOperationsMatchAPlainGrid) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    isd::StringTable t(6);
    Reference ref;
    ref.stored = 6;
    for (int step = 0; step < 1500; ++step) {
      const int rows = t.rowCount();
      // col runs from 0 to stored inclusive, so one pick in stored+1 is the column just past the
      // stored ones.
      const int col = static_cast<int>(rng() % static_cast<uint32_t>(ref.stored + 1));
      const std::string text = textOf(rng);
      std::string name = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
      switch (rng() % 10) {
        case 0:
        case 1:
        case 2: {  // a reader: a new row, filled cell by cell in any order
          t.appendRow();
          ref.rows.emplace_back(static_cast<size_t>(ref.stored));
          for (int k = 0; k < 3; ++k) {
            const int c = static_cast<int>(rng() % static_cast<uint32_t>(ref.stored));
            const std::string s = textOf(rng);
            t.setCell(c, t.rowCount() - 1, s);
            ref.setCell(c, static_cast<int>(ref.rows.size()) - 1, s);
          }
          name += " append";
          break;
        }
        case 3:
        case 4: {  // an edit anywhere
          // With no rows, r is 0: an edit of a missing row, which both sides must drop.
          const int r = rows ? static_cast<int>(rng() % static_cast<uint32_t>(rows)) : 0;
          t.setCell(col, r, text);
          ref.setCell(col, r, text);
          name += " set";
          break;
        }
        case 5: {  // an insert
          const int at = static_cast<int>(rng() % static_cast<uint32_t>(rows + 1));
          std::vector<std::string> cells;
          // The list holds col+1 cells, from 1 up to stored+1. The reference is cut or padded to
          // stored, so the table must drop an extra cell and leave missing ones empty.
          for (int c = 0; c < col + 1; ++c) cells.push_back(textOf(rng));
          t.insertRow(at, cells);
          cells.resize(static_cast<size_t>(ref.stored));
          ref.rows.insert(ref.rows.begin() + at, cells);
          name += " insert";
          break;
        }
        case 6: {  // a removal
          const int at = rows ? static_cast<int>(rng() % static_cast<uint32_t>(rows)) : 0;
          // count is 0 to 3 rows and may run past the end. The reference clamps it: with rows 5,
          // at 3 and count 3, n is 2.
          const int count = static_cast<int>(rng() % 4);
          t.removeRows(at, count);
          const int n = std::min(count, rows - at);
          if (n > 0) ref.rows.erase(ref.rows.begin() + at, ref.rows.begin() + at + n);
          name += " remove";
          break;
        }
        case 7: {  // a copy within the table: the text is a view of the table itself
          if (!rows) break;
          const int from = static_cast<int>(rng() % static_cast<uint32_t>(rows));
          const int to = static_cast<int>(rng() % static_cast<uint32_t>(rows));
          const int c2 = static_cast<int>(rng() % static_cast<uint32_t>(ref.stored));
          // The source can be the target cell itself or another cell of the same row. This makes
          // setCell take text that lives in the row it rewrites.
          t.setCell(col, to, t.cell(c2, from));
          ref.setCell(col, to, ref.rows[from][c2]);
          name += " copy";
          break;
        }
        case 8: {  // the row count
          // The row count changes by -2 to +2 and is clamped at 0: rows 1 with a draw of 0 gives
          // -1, hence 0.
          const int n = std::max(0, rows + static_cast<int>(rng() % 5) - 2);
          t.setRowCount(n);
          ref.rows.resize(static_cast<size_t>(n), std::vector<std::string>(ref.stored));
          name += " row count";
          break;
        }
        default: {  // columns or hidden columns, rarely
          // Only case 9 reaches here, and seven in eight of those leave, so the width changes in
          // about one step of 80.
          if (rng() % 8) break;
          if (rng() % 2) {
            const int columns = 3 + static_cast<int>(rng() % 5);
            t.setColumnCount(columns);
            ref.resize(columns + t.hiddenColumnCount());
          } else {
            const int hidden = static_cast<int>(rng() % 3);
            t.setHiddenColumnCount(hidden);
            ref.resize(t.columnCount() + hidden);
          }
          name += " columns";
        }
      }
      expectSame(t, ref, name);
      // The loop stops at the first mismatch, so the named step is the first that failed. No later
      // step runs against a reference of the wrong size.
      if (HasFatalFailure()) return;
    }
    // Copies and moves keep every cell.
    isd::StringTable copy(t);
    expectSame(copy, ref, "copy");
    isd::StringTable moved(std::move(copy));
    expectSame(moved, ref, "move");
    isd::StringTable assigned(1);
    assigned = moved;
    expectSame(assigned, ref, "assignment");
  }
}

TEST(TableStore, CellsCopiedFromTheSameRowAndIntoANewRow) {
  isd::StringTable t(4);
  t.setRowCount(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) t.setCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
  // Packed row: a cell set from its own neighbour, and from itself.
  t.setCell(0, 1, t.cell(3, 1));
  t.setCell(2, 1, t.cell(2, 1));
  EXPECT_EQ(t.cell(0, 1), "r1c3");
  EXPECT_EQ(t.cell(2, 1), "r1c2");
  // Open (last) row, the same.
  t.setCell(1, 2, t.cell(0, 2));
  EXPECT_EQ(t.cell(1, 2), "r2c0");
  // A new row made of views of other rows.
  const std::string_view cells[] = {t.cell(0, 0), t.cell(1, 2), t.cell(3, 1)};
  // The views were taken before the insert moved rows 1 and 2 down, and they still read r0c0, r2c0
  // and r1c3. The fourth cell is not given and reads empty.
  t.insertRowCells(1, cells, 3);
  EXPECT_EQ(t.cell(0, 1), "r0c0");
  EXPECT_EQ(t.cell(1, 1), "r2c0");
  EXPECT_EQ(t.cell(2, 1), "r1c3");
  EXPECT_EQ(t.cell(3, 1), "");
  // The reader's pattern: a new row whose first cell comes from the row before.
  t.appendRow();
  // After the insert, row 3 is the old row 2, so the new row 4 gets r2c0.
  t.setCell(0, t.rowCount() - 1, t.cell(0, t.rowCount() - 2));
  EXPECT_EQ(t.cell(0, 4), "r2c0");
}

TEST(TableStore, HiddenColumnsAreReachedButNotCounted) {
  isd::StringTable t(10);
  t.setHiddenColumnCount(2);
  t.setRowCount(2);
  t.setCell(11, 1, "guid");
  t.setCell(10, 1, "player");
  EXPECT_EQ(t.columnCount(), 10);
  EXPECT_EQ(t.storedColumnCount(), 12);
  EXPECT_EQ(t.cell(11, 1), "guid");
  EXPECT_EQ(t.cell(12, 1), "");
  // Only the ten visible columns are exported: nine commas per row, and each of the two rows ends
  // in CR LF.
  EXPECT_EQ(isd::tableAsCsv(t), ",,,,,,,,,\r\n,,,,,,,,,\r\n");
  t.setHiddenColumnCount(1);  // the last hidden column is cut from every row
  EXPECT_EQ(t.cell(11, 1), "");
  t.setHiddenColumnCount(2);
  EXPECT_EQ(t.cell(11, 1), "");
  EXPECT_EQ(t.cell(10, 1), "player");
}

TEST(TableStore, RepeatedEditsDoNotGrowTheStoreWithoutBound) {
  isd::StringTable t(3);
  for (int r = 0; r < 2000; ++r) {
    t.appendRow();
    t.setCell(0, r, std::to_string(r));
    t.setCell(1, r, std::string(40, 'v'));
  }
  t.appendRow();  // the last data row is packed
  const size_t before = t.memoryUse();
  // 50000 overwrites cycle over the 2000 rows with texts of 10 to 39 bytes. Staying under three
  // times the baseline rules out keeping every replaced text.
  for (int k = 0; k < 50000; ++k) t.setCell(2, k % 2000, std::string(10 + k % 30, 'e'));
  EXPECT_LT(t.memoryUse(), before * 3);
  EXPECT_EQ(t.cell(0, 1999), "1999");
  // The last write to row 1999 is k = 49999, so its length is 10 + 19 = 29.
  EXPECT_EQ(t.cell(2, 1999), std::string(10 + 49999 % 30, 'e'));
  t.removeRows(0, t.rowCount());
  EXPECT_EQ(t.rowCount(), 0);
  EXPECT_LT(t.memoryUse(), before);
}

TEST(TableStore, TheLastRowSetAgainAndAgainKeepsItsCellsAndTheSizeOfARow) {
  isd::StringTable t(3);
  t.appendRow();
  t.setCell(0, 0, "first");
  const size_t before = t.memoryUse();
  std::string second, third;
  // 20000 writes of 100 to 149 bytes, about 2.5 MB in all, go to the one open row.
  for (int k = 0; k < 20000; ++k) {
    second = std::string(100 + k % 50, static_cast<char>('a' + k % 26));
    t.setCell(1, 0, second);
    // Now and then a cell from a view of the open row itself, also while its text is renewed.
    if (k % 7 == 0) {
      t.setCell(2, 0, t.cell(1, 0));
      // third follows the last copy. k = 19999 is 7 * 2857, so at the end third equals second.
      third = second;
    }
  }
  EXPECT_EQ(t.cell(0, 0), "first");
  EXPECT_EQ(t.cell(1, 0), second);
  EXPECT_EQ(t.cell(2, 0), third);
  EXPECT_LT(t.memoryUse(), before + 64 * 1024);
  t.appendRow();  // the row is packed
  EXPECT_EQ(t.cell(0, 0), "first");
  EXPECT_EQ(t.cell(1, 0), second);
  EXPECT_EQ(t.cell(2, 0), third);
}

TEST(OutputBufferStream, PiecesJoinToTheWholeFile) {
  auto fill = [](isd::OutputBuffer& o) {
    o.reset();
    for (int k = 0; k < 20000; ++k) {
      o.AddString("<Item>", false);
      o.AddAsInt(k);
      o.AddLong(-k);
      o.AddString(std::string(static_cast<size_t>(k % 300), 'p'), true);
    }
  };
  isd::OutputBuffer whole;
  fill(whole);
  std::string pieces;
  int handed = 0;
  isd::OutputBuffer streamed;
  streamed.streamTo(
      [&](std::string_view p) {
        pieces += p;
        ++handed;
      },
      64 * 1024);
  fill(streamed);
  // While streaming, OutBuf stays under 200000 bytes, though fill writes megabytes.
  EXPECT_LT(streamed.OutBuf.size(), size_t{200000});  // only a piece is held
  streamed.finishStream();
  EXPECT_GT(handed, 10);
  // BufWritePos counts every byte written, whether or not it was already handed on.
  EXPECT_EQ(streamed.BufWritePos, whole.BufWritePos);
  EXPECT_EQ(pieces, whole.written());
  // Back to whole files: the next one is kept in OutBuf.
  streamed.reset();
  streamed.AddString("next", false);
  EXPECT_EQ(streamed.written(), "next");
  // pieces keeps its size, so after reset the sink receives nothing more.
  EXPECT_EQ(pieces.size(), static_cast<size_t>(whole.BufWritePos));
}

TEST(TableExportStream, PiecesJoinToTheDocument) {
  isd::StringTable t(5);
  for (int r = 0; r < 20000; ++r) {
    t.appendRow();
    for (int c = 0; c < 5; ++c) t.setCell(c, r, c == 2 ? "a,\"b\"" : std::to_string(r * c));
  }
  for (bool xml : {false, true}) {
    std::string joined;
    int pieces = 0;
    const isd::ByteSink sink = [&](std::string_view p) {
      joined += p;
      ++pieces;
    };
    if (xml)
      isd::writeTableXml(t, sink);
    else
      isd::writeTableCsv(t, sink);
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(joined, xml ? isd::tableAsXml(t) : isd::tableAsCsv(t));
  }
}

TEST(AtomicFile, AppearsOnlyWhenComplete) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("isd_atomic_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string target = (dir / "out.isd").string();
  {
    std::ofstream(target, std::ios::binary) << "old";
    isd::AtomicFileWriter file(target);
    file.write("new ");
    // Left without commit, as when the write stops on an error.
  }
  auto filesInDir = [&dir] {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
  };
  // A single entry: nothing of the uncommitted write remains beside the target.
  EXPECT_EQ(filesInDir(), 1);  // no temporary file is left behind
  std::ifstream old(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
  {
    isd::AtomicFileWriter file(target);
    file.write("new ");
    file.write("bytes");
    file.commit();
  }
  std::ifstream now(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), {}), "new bytes");
  EXPECT_EQ(filesInDir(), 1);
  // A target whose folder does not exist makes the constructor throw std::runtime_error.
  EXPECT_THROW(isd::AtomicFileWriter((dir / "no" / "such" / "x").string()), std::runtime_error);
  fs::remove_all(dir);
}

}  // namespace
