// Large blocks of memory for the file buffers and the table stores.
//
// A fresh page costs a fault on its first touch, and on some machines a fault costs far more
// than filling the page. Blocks of several megabytes are therefore asked for as huge pages
// where the system offers them on request; elsewhere the advice is a no-op.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace isd {

// Blocks at least this large are aligned to, and advised as, huge pages.
constexpr size_t kLargeBlock = size_t{2} << 20;

// Advises the whole huge pages inside [p, p + bytes) as huge pages (before they are touched).
void adviseHugePages(const void* p, size_t bytes);

// A block of uninitialised memory; throws std::bad_alloc. Free with freeBlock(p, bytes).
char* allocateBlock(size_t bytes);
void freeBlock(char* p, size_t bytes) noexcept;

// Makes room for `bytes` in v, advising the new storage as huge pages when it is large.
// The contents stay; only the capacity changes.
void reserveLarge(std::vector<uint8_t>& v, size_t bytes);

// Makes room for n more elements: the capacity at least doubles, and storage of a large block
// is advised as huge pages before the elements move in. For vectors that grow bit by bit to
// megabytes (the rows of a table, the pending entries of the HID list).
template <typename T>
void roomForMore(std::vector<T>& v, size_t n = 1) {
  if (v.capacity() - v.size() >= n) return;
  const size_t want = std::max<size_t>({16, v.capacity() * 2, v.size() + n});
  if (want * sizeof(T) < kLargeBlock) {
    v.reserve(want);
    return;
  }
  std::vector<T> bigger;
  bigger.reserve(want);
  adviseHugePages(bigger.data(), want * sizeof(T));
  bigger.insert(bigger.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
  v.swap(bigger);
}

}  // namespace isd
