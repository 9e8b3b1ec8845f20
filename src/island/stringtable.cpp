// The packed row store of one section table (see stringtable.h).
#include "island/stringtable.h"

#include <algorithm>
#include <cstring>

#include "island/memory.h"

namespace isd {

namespace {

// The offsets of a packed record: the end of each cell's bytes, counted from the first
// cell's start, in 1, 2 or 4 bytes each.
uint32_t readOffset(const char* p, int width, int i) {
  // Offsets are copied with memcpy, so a record needs no alignment; offset i is the end of cell i
  // within the text part.
  switch (width) {
    case 1:
      return static_cast<uint8_t>(p[i]);
    case 2: {
      uint16_t v;
      std::memcpy(&v, p + 2 * i, 2);
      return v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, p + 4 * i, 4);
      return v;
    }
  }
}

// The value is cut to the width; offsetWidth picks a width that holds the largest offset, which is
// the total text size.
void writeOffset(char* p, int width, int i, uint32_t v) {
  switch (width) {
    case 1:
      p[i] = static_cast<char>(v);
      break;
    case 2: {
      const uint16_t w = static_cast<uint16_t>(v);
      std::memcpy(p + 2 * i, &w, 2);
      break;
    }
    default:
      std::memcpy(p + 4 * i, &v, 4);
  }
}

// For example, 300 text bytes need 2-byte offsets, and 255 bytes still fit in 1.
int offsetWidth(size_t textBytes) {
  return textBytes <= 0xFF ? 1 : textBytes <= 0xFFFF ? 2 : 4;
}

// Stored columns (shown plus hidden) must fit the 16-bit cell count of a record.
constexpr int kMaxStoredColumns = 0xFFFF;
constexpr size_t kFirstChunk = 4096;
// Replaced rows are left in place until they outgrow the live rows (and this floor).
constexpr size_t kGarbageFloor = 64 * 1024;

// The shape of a record: cells stored, bytes per offset, total size.
struct Layout {
  // cells 0 means an empty record with no bytes at all.
  int cells = 0;
  int width = 1;
  size_t bytes = 0;
};

// For example, cells "ab", "", "cde", "" drop the trailing empty one and give 3 cells, 5 text
// bytes, width 1 and 3*1+5 = 8 bytes, with offsets 2, 2 and 5.
template <typename CellAt>
Layout measure(int n, const CellAt& cellAt) {
  while (n > 0 && cellAt(n - 1).empty()) --n;  // trailing empty cells are not stored
  size_t text = 0;
  for (int c = 0; c < n; ++c) text += cellAt(c).size();
  Layout l;
  l.cells = n;
  l.width = offsetWidth(text);
  l.bytes = n ? static_cast<size_t>(n) * static_cast<size_t>(l.width) + text : 0;
  return l;
}

// The offsets come first, then the text. An empty cell copies nothing, because its view may have
// no data pointer.
template <typename CellAt>
void writeRecord(char* dest, const Layout& l, const CellAt& cellAt) {
  char* text = dest + static_cast<size_t>(l.cells) * static_cast<size_t>(l.width);
  uint32_t end = 0;
  for (int c = 0; c < l.cells; ++c) {
    const std::string_view v = cellAt(c);
    if (!v.empty()) std::memcpy(text + end, v.data(), v.size());
    end += static_cast<uint32_t>(v.size());
    writeOffset(dest, l.width, c, end);
  }
}

}  // namespace

// The open-row arrays must be sized before any cell is set.
StringTable::StringTable(int columns) : columns_(std::clamp(columns, 1, kMaxStoredColumns)) {
  resizeOpenCells();
}

StringTable::~StringTable() {
  freeChunks();
}

// Rows are packed afresh, so the copy carries no garbage and no open row.
StringTable::StringTable(const StringTable& other) : columns_(other.columns_) {
  copyFrom(other);
}

StringTable& StringTable::operator=(const StringTable& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

// Only columns_ is set before the move assignment; chunks_ starts empty, so the assignment's
// freeChunks frees nothing.
StringTable::StringTable(StringTable&& other) noexcept : columns_(other.columns_) {
  *this = std::move(other);
}

// other is left as an empty table with its own column counts, and its open-row arrays are resized
// so it stays usable.
StringTable& StringTable::operator=(StringTable&& other) noexcept {
  if (this == &other) return *this;
  freeChunks();
  columns_ = other.columns_;
  hidden_ = other.hidden_;
  rows_ = std::move(other.rows_);
  chunks_ = std::move(other.chunks_);
  chunkUsed_ = other.chunkUsed_;
  nextChunk_ = other.nextChunk_;
  storeBytes_ = other.storeBytes_;
  garbageBytes_ = other.garbageBytes_;
  open_ = other.open_;
  openText_ = std::move(other.openText_);
  openSpans_ = std::move(other.openSpans_);
  openSet_ = std::move(other.openSet_);
  openUsed_ = other.openUsed_;
  other.rows_.clear();
  other.chunks_.clear();
  other.chunkUsed_ = other.storeBytes_ = other.garbageBytes_ = 0;
  other.nextChunk_ = kFirstChunk;
  other.open_ = false;
  other.openUsed_ = 0;
  other.openText_.clear();
  other.resizeOpenCells();
  return *this;
}

// Each row, the open one included, is read through a RowView and packed into fresh chunks of this
// table.
void StringTable::copyFrom(const StringTable& other) {
  freeChunks();
  rows_.clear();
  chunks_.clear();
  chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
  nextChunk_ = kFirstChunk;
  open_ = false;
  openUsed_ = 0;
  columns_ = other.columns_;
  hidden_ = other.hidden_;
  resizeOpenCells();
  // Every open-row flag is zeroed, so the invariant that flags at or past openUsed_ are 0 holds
  // from the start.
  std::fill(openSet_.begin(), openSet_.end(), uint8_t{0});
  rows_.reserve(other.rows_.size());
  for (int r = 0; r < other.rowCount(); ++r) {
    const RowView v = other.row(r);
    rows_.push_back(pack(v.storedCells(), [&v](int c) { return v[c]; }));
  }
}

// Counters are left as they are; each caller resets them.
void StringTable::freeChunks() noexcept {
  for (const Chunk& c : chunks_) freeBlock(c.data, c.size);
  chunks_.clear();
}

// The open row never has more cells than are stored, so openUsed_ is clamped when the count
// shrinks.
void StringTable::resizeOpenCells() {
  const size_t n = static_cast<size_t>(storedColumnCount());
  openSpans_.resize(n);
  openSet_.resize(n, 0);
  openUsed_ = std::min(openUsed_, static_cast<int>(n));
}

// Precondition: col < r.cells. With offsets 2, 2, 5 over "abcde", col 1 spans 2..2 (empty) and col
// 2 spans 2..5 ("cde").
std::string_view StringTable::cellOf(const Row& r, int col) {
  const char* text = r.data + static_cast<size_t>(r.cells) * static_cast<size_t>(r.width);
  const uint32_t end = readOffset(r.data, r.width, col);
  const uint32_t begin = col ? readOffset(r.data, r.width, col - 1) : 0;
  return {text + begin, end - begin};
}

// Cells past a record's stored count are trailing empties that measure dropped, so they read as
// empty. A view stays valid only until the table changes.
std::string_view StringTable::cell(int col, int row) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumnCount()) return {};
  if (isOpen(row)) return openCell(col);
  const Row& r = rows_[static_cast<size_t>(row)];
  if (col >= r.cells) return {};
  return cellOf(r, col);
}

// A view of the open row reads through the table; a packed row's view keeps the record pointer.
StringTable::RowView StringTable::row(int row) const {
  RowView v;
  if (row < 0 || row >= rowCount()) return v;
  if (isOpen(row)) {
    v.open_ = this;
    v.cells_ = openUsed_;
    return v;
  }
  const Row& r = rows_[static_cast<size_t>(row)];
  v.data_ = r.data;
  v.cells_ = r.cells;
  v.width_ = r.width;
  return v;
}

// A temporary Row is built so cellOf can be reused; the const_cast only fits Row's pointer type,
// and the bytes are only read.
std::string_view StringTable::RowView::operator[](int col) const {
  if (col < 0 || col >= cells_) return {};
  if (open_) return open_->openCell(col);
  Row r;
  r.data = const_cast<char*>(data_);
  r.cells = static_cast<uint16_t>(cells_);
  r.width = static_cast<uint8_t>(width_);
  return cellOf(r, col);
}

// A bump allocator: a request that does not fit the last chunk opens a new one of at least
// nextChunk_ bytes, and the old chunk's tail stays unused.
char* StringTable::allocate(size_t bytes) {
  storeBytes_ += bytes;
  if (chunks_.empty() || chunkUsed_ + bytes > chunks_.back().size) {
    size_t size = std::max(nextChunk_, bytes);
    if (size >= kLargeBlock) size = (size + kLargeBlock - 1) & ~(kLargeBlock - 1);
    chunks_.push_back({allocateBlock(size), size});
    chunkUsed_ = 0;
    // Small tables stay small; a table past a few hundred kilobytes goes on in huge pages.
    nextChunk_ = nextChunk_ >= kLargeBlock / 8 ? kLargeBlock : nextChunk_ * 2;
  }
  char* p = chunks_.back().data + chunkUsed_;
  chunkUsed_ += bytes;
  return p;
}

// Nothing is allocated here; the next new chunk is only made large enough to take `bytes` in one
// piece.
void StringTable::reserveBytes(size_t bytes) {
  if (!chunks_.empty() && chunks_.back().size - chunkUsed_ >= bytes) return;
  nextChunk_ = std::max(nextChunk_, bytes);
}

// A record with no cells gets no storage and keeps bytes 0.
template <typename CellAt>
StringTable::Row StringTable::pack(int n, const CellAt& cellAt) {
  const Layout l = measure(n, cellAt);
  Row r;
  r.bytes = static_cast<uint32_t>(l.bytes);
  r.cells = static_cast<uint16_t>(l.cells);
  r.width = static_cast<uint8_t>(l.width);
  if (l.bytes) {
    r.data = allocate(l.bytes);
    writeRecord(r.data, l, cellAt);
  }
  return r;
}

template <typename CellAt>
StringTable::Row StringTable::repack(const Row& old, int n, const CellAt& cellAt) {
  // The new cells may come from the old record itself: build the record apart first.
  const Layout l = measure(n, cellAt);
  // A shorter or equal record is written over the old one in place, so the cells read from old
  // must be copied out first.
  scratch_.resize(l.bytes);
  writeRecord(scratch_.data(), l, cellAt);
  Row r;
  r.bytes = static_cast<uint32_t>(l.bytes);
  r.cells = static_cast<uint16_t>(l.cells);
  r.width = static_cast<uint8_t>(l.width);
  if (l.bytes == 0) {
    release(old);
  } else if (old.data && l.bytes <= old.bytes) {
    r.data = old.data;
    garbageBytes_ += old.bytes - l.bytes;
  } else {
    r.data = allocate(l.bytes);
    release(old);
  }
  if (l.bytes) std::memcpy(r.data, scratch_.data(), l.bytes);
  return r;
}

// Only flags below openUsed_ can be set, so clearing those restores all-zero flags.
void StringTable::startOpenRow() {
  std::fill(openSet_.begin(), openSet_.begin() + openUsed_, uint8_t{0});
  openUsed_ = 0;
  openText_.clear();
  open_ = true;
}

// The open row's text is append-only: setting a cell again appends new bytes and leaves the old
// ones dead.
void StringTable::setOpenCell(int col, std::string_view text) {
  const size_t c0 = static_cast<size_t>(col);
  if (openText_.size() > 4096 && openText_.size() + text.size() > openText_.capacity()) {
    // About to grow: when most of the text is of cells set again since, the live cells move
    // to a fresh text instead (a last row edited many times stays the size of a row).
    size_t live = 0;
    for (size_t c = 0; c < static_cast<size_t>(openUsed_); ++c)
      if (openSet_[c]) live += openSpans_[c].length;
    // For example, a 10-byte cell set 500 times leaves about 5000 bytes with 10 live, so the live
    // cells are copied into a fresh text.
    if (live < openText_.size() / 2) {
      std::string kept;
      kept.reserve(live + text.size());
      for (int c = 0; c < openUsed_; ++c) {
        if (!openSet_[static_cast<size_t>(c)]) continue;
        const std::string_view v = openCell(c);
        openSpans_[static_cast<size_t>(c)] = {static_cast<uint32_t>(kept.size()),
                                              static_cast<uint32_t>(v.size())};
        kept.append(v);
      }
      // The text may be a view of the old text, which lives until the swap.
      openSpans_[c0] = {static_cast<uint32_t>(kept.size()), static_cast<uint32_t>(text.size())};
      kept.append(text);
      openText_.swap(kept);
      openSet_[c0] = 1;
      openUsed_ = std::max(openUsed_, col + 1);
      return;
    }
  }
  // Appending by position rather than by pointer stays correct even when append reallocates the
  // text the view points into.
  const char* base = openText_.data();
  const size_t begin = openText_.size();
  if (text.data() >= base && text.data() < base + openText_.size()) {
    // A view of the open row itself: appended from its place, which growing the text keeps.
    openText_.append(openText_, static_cast<size_t>(text.data() - base), text.size());
  } else {
    openText_.append(text);
  }
  openSpans_[c0] = {static_cast<uint32_t>(begin), static_cast<uint32_t>(text.size())};
  openSet_[c0] = 1;
  openUsed_ = std::max(openUsed_, col + 1);
}

// The open row is always the last row; its cells, unset ones included, are packed into that row's
// record.
void StringTable::closeOpenRow() {
  if (!open_) return;
  open_ = false;
  rows_.back() = pack(openUsed_, [this](int c) { return openCell(c); });
}

// The cells are copied out before the record is released, because cellOf's views point into it.
void StringTable::openLastRow() {
  Row& last = rows_.back();
  std::fill(openSet_.begin(), openSet_.begin() + openUsed_, uint8_t{0});
  openUsed_ = 0;
  openText_.clear();
  for (int c = 0; c < last.cells; ++c) setOpenCell(c, cellOf(last, c));
  openUsed_ = last.cells;
  release(last);
  last = Row{};
  open_ = true;
}

// Out-of-range cells are ignored. Repeated edits to the last row go to the open buffer, so the row
// is not repacked on every edit.
void StringTable::setCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= storedColumnCount()) return;
  if (row == rowCount() - 1) {
    // The last row is filled in place; a packed last row is opened again first.
    if (!open_) {
      // An empty value in an empty packed row changes nothing, so the row is not opened for it.
      if (rows_.back().cells == 0 && text.empty()) return;
      openLastRow();
    }
    setOpenCell(col, text);
    return;
  }
  const Row old = rows_[static_cast<size_t>(row)];
  // Cells past the stored ones already read as empty, so clearing one is a no-op.
  if (col >= old.cells && text.empty()) return;
  const int n = std::max<int>(old.cells, col + 1);
  rows_[static_cast<size_t>(row)] = repack(old, n, [&](int c) -> std::string_view {
    if (c == col) return text;
    return c < old.cells ? cellOf(old, c) : std::string_view();
  });
  compactIfWasteful();
}

// Only one row is ever open: the previous last row is packed before the new empty one takes its
// place.
void StringTable::appendRow() {
  closeOpenRow();
  roomForMore(rows_);
  rows_.emplace_back();
  startOpenRow();
}

// New rows are empty records and are not opened; the next setCell on the last row opens it.
void StringTable::setRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows < rowCount()) {
    open_ = false;  // the open row is the last one, so it is dropped (its record is empty)
    for (size_t r = static_cast<size_t>(rows); r < rows_.size(); ++r) release(rows_[r]);
    rows_.resize(static_cast<size_t>(rows));
    compactIfWasteful();
  } else if (rows > rowCount()) {
    closeOpenRow();
    rows_.resize(static_cast<size_t>(rows));
  }
}

// Records with more cells than stored are repacked, and open-row flags past the limit are cleared
// to keep the flag invariant.
void StringTable::cutRowsTo(int stored) {
  for (Row& r : rows_) {
    if (r.cells <= stored) continue;
    const Row old = r;
    r = repack(old, stored, [&old](int c) { return cellOf(old, c); });
  }
  if (openUsed_ > stored) {
    std::fill(openSet_.begin() + stored, openSet_.begin() + openUsed_, uint8_t{0});
    openUsed_ = stored;
  }
  resizeOpenCells();
  compactIfWasteful();
}

// Shown plus hidden columns must stay within kMaxStoredColumns; cells in columns now past the
// count are dropped.
void StringTable::setColumnCount(int columns) {
  columns_ = std::clamp(columns, 1, kMaxStoredColumns - hidden_);
  cutRowsTo(storedColumnCount());
}

void StringTable::setHiddenColumnCount(int hidden) {
  hidden_ = std::clamp(hidden, 0, kMaxStoredColumns - columns_);
  cutRowsTo(storedColumnCount());
}

// The views point into the caller's strings, which outlive the call.
void StringTable::insertRow(int at, const std::vector<std::string>& cells) {
  std::vector<std::string_view> views(cells.begin(), cells.end());
  insertRowCells(at, views.data(), views.size());
}

// Cells beyond the stored columns are dropped. An inserted row is packed, not open, even at the
// end.
void StringTable::insertRowCells(int at, const std::string_view* cells, size_t count) {
  at = std::clamp(at, 0, rowCount());
  // Packing the open row and the new one never moves stored bytes, so the cells may be
  // views of this table.
  closeOpenRow();
  const int n = static_cast<int>(std::min(count, static_cast<size_t>(storedColumnCount())));
  const Row r = pack(n, [cells](int c) { return cells[c]; });
  rows_.insert(rows_.begin() + at, r);
}

// Ranges are clamped to the table, so a count running past the end removes up to the last row.
void StringTable::removeRows(int at, int count) {
  at = std::clamp(at, 0, rowCount());
  count = std::clamp(count, 0, rowCount() - at);
  if (count == 0) return;
  if (at + count == rowCount()) open_ = false;  // the open row goes (its record is empty)
  for (int r = at; r < at + count; ++r) release(rows_[static_cast<size_t>(r)]);
  rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
  compactIfWasteful();
}

// Compaction runs when garbage exceeds both the live bytes and 64 KiB: with 10 KiB live, 70 KiB of
// garbage compacts and 50 KiB does not.
void StringTable::compactIfWasteful() {
  const size_t live = storeBytes_ - garbageBytes_;
  if (live == 0) {
    // Nothing stored is in use: start afresh.
    freeChunks();
    chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
    nextChunk_ = kFirstChunk;
    return;
  }
  if (garbageBytes_ <= std::max(live, kGarbageFloor)) return;
  std::vector<Chunk> old;
  old.swap(chunks_);
  chunkUsed_ = storeBytes_ = garbageBytes_ = 0;
  // The first new chunk is sized to hold every live record at once.
  nextChunk_ = std::max(live, kFirstChunk);
  for (Row& r : rows_) {
    if (!r.bytes) continue;
    char* p = allocate(r.bytes);
    std::memcpy(p, r.data, r.bytes);
    r.data = p;
  }
  nextChunk_ = std::min(std::max(nextChunk_, kFirstChunk), kLargeBlock);
  // The old chunks are freed only after every record has been copied out of them.
  for (const Chunk& c : old) freeBlock(c.data, c.size);
}

// Only large unused spans, the tail of the last chunk and the spare capacity of rows_, are handed
// to releasePages; their sizes stay as they were.
void StringTable::releaseUnusedMemory() {
  if (!chunks_.empty() && chunks_.back().size >= kLargeBlock)
    releasePages(chunks_.back().data + chunkUsed_, chunks_.back().size - chunkUsed_);
  if (rows_.capacity() * sizeof(Row) >= kLargeBlock)
    releasePages(rows_.data() + rows_.size(), (rows_.capacity() - rows_.size()) * sizeof(Row));
}

// Counts capacities and whole chunk sizes, so unused chunk tails and garbage are included.
size_t StringTable::memoryUse() const {
  size_t bytes = rows_.capacity() * sizeof(Row) + chunks_.capacity() * sizeof(Chunk);
  for (const Chunk& c : chunks_) bytes += c.size;
  bytes += openText_.capacity() + openSpans_.capacity() * sizeof(Span);
  return bytes;
}

}  // namespace isd
