// Large blocks of memory for the file buffers and the table stores.
//
// A fresh page costs a fault on its first touch, and on some machines a fault costs far more
// than filling the page. Blocks of several megabytes are therefore asked for as huge pages
// where the system offers them on request; elsewhere the advice is a no-op.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace isd
