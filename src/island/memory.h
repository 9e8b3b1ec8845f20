// Large blocks of memory for the file buffers and the table stores.
//
// A fresh page costs a fault on its first touch, and on some machines a fault costs far more
// than filling the page. Blocks of several megabytes are therefore asked for as huge pages
// where the system offers them on request; elsewhere the advice is a no-op.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace isd {

// Blocks at least this large are aligned to, and advised as, huge pages.
constexpr size_t kLargeBlock = size_t{2} << 20;

// Advises the whole huge pages inside [p, p + bytes) as huge pages (before they are touched).
void adviseHugePages(const void* p, size_t bytes);

// Brings the pages of [p, p + bytes) in at once, for memory that is about to be filled
// completely: one call instead of a fault per page. A no-op where the system cannot.
void populatePages(void* p, size_t bytes);

// Gives the whole pages inside [p, p + bytes) back to the system: memory a block holds but has
// not used yet, which a huge page brought in whole. The bytes there are undefined afterwards
// (they read as zeros); using them again brings fresh pages in.
void releasePages(void* p, size_t bytes);

// A block of uninitialised memory; throws std::bad_alloc. Free with freeBlock(p, bytes).
char* allocateBlock(size_t bytes);
void freeBlock(char* p, size_t bytes) noexcept;

// An allocator over allocateBlock, so that a vector's storage of a large block is aligned to
// and advised as huge pages as a whole.
template <typename T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <typename U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return reinterpret_cast<T*>(allocateBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { freeBlock(reinterpret_cast<char*>(p), n * sizeof(T)); }
  template <typename U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

// Makes room for n more elements: the capacity at least doubles, and once the storage nears
// a huge page it goes straight to one. For vectors that grow bit by bit to megabytes (the rows
// of a table, the pending entries of the HID list), with a BlockAllocator.
template <typename Vector>
void roomForMore(Vector& v, size_t n = 1) {
  if (v.capacity() - v.size() >= n) return;
  using T = typename Vector::value_type;
  size_t want = std::max<size_t>({16, v.capacity() * 2, v.size() + n});
  if (want * sizeof(T) >= kLargeBlock / 8) want = std::max(want, kLargeBlock / sizeof(T));
  v.reserve(want);
}

}  // namespace isd
