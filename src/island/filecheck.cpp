/*
 * Scans an island file's bytes tag by tag, without reading their content. It tells whether a known
 * top-level section tag appears outside all other elements, and whether the bytes end inside a
 * tag, an element or a blob. checkIslandFile keeps a stack of open element names as views into the
 * bytes and pops it on closing tags. It steps over a blob's payload by its 4-byte length, so
 * payload bytes are never taken for tags. nextByte finds the next bracket, sixteen bytes at a time
 * where SSE2 is available, and FileCheck::warning turns the result into a log line.
 */
#include "island/filecheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace isd {

namespace {

// The tags that stand at the top of an island file, outside every other element.
constexpr std::array<std::string_view, 25> kSectionTags = {"Width",
                                                           "Height",
                                                           "Clime",
                                                           "Difficulty",
                                                           "UsedChunks",
                                                           "BuildBlockerShapes",
                                                           "DesertShapes",
                                                           "SurfLines",
                                                           "CoastBuildingLines",
                                                           "Lakes",
                                                           "Sandbanks",
                                                           "Fogbanks",
                                                           "TerrainNormalSplines",
                                                           "NativeSlots",
                                                           "Rivers",
                                                           "AIPoints",
                                                           "ConstructionRecords",
                                                           "SendExplorationMessage",
                                                           "m_HeightMap",
                                                           "m_PathBlockerLayer",
                                                           "Streets",
                                                           "Objects",
                                                           "SnapPartner",
                                                           "ObjectNames",
                                                           "ObjectGroups"};

// Names are compared whole and case-sensitively, so "<width>", or a tag with text after its name,
// does not count.
bool isSectionTag(std::string_view name) {
  return std::find(kSectionTags.begin(), kSectionTags.end(), name) != kSectionTags.end();
}

constexpr std::string_view kBlobStart = "CDATA[";

// The callers check that four bytes remain at `at`.
uint32_t lengthAt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;  // the file's byte order, little-endian, as every reader takes it
}

// The first byte `c` at or after `pos`, or `n`. Tags lie a few bytes apart, where a call of
// memchr costs more than its search: sixteen bytes are compared at a time in place.
size_t nextByte(const char* d, size_t pos, size_t n, char c) {
#if defined(__SSE2__)
  // The compare sets each matching byte to 0xFF, movemask packs their high bits into one bit per
  // byte, and the lowest set bit is the first match: hits 0b1000 means the byte at pos + 3.
  const __m128i wanted = _mm_set1_epi8(c);
  for (; pos + 16 <= n; pos += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + pos));
    if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)))
      return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
#endif
  // The last bytes, fewer than sixteen, are compared one at a time, as are all bytes in a build
  // without SSE2.
  for (; pos < n; ++pos)
    if (d[pos] == c) return pos;
  return n;
}

}  // namespace

std::string FileCheck::warning() const {
  // A file with no section tags is reported as such even when it is also cut short.
  const std::string lost = "; writing it will not give back the original file";
  if (!hasSectionTags) return "Warning: the file holds none of the island's section tags" + lost;
  if (endsInsideSection)
    return "Warning: the file ends inside " + (openSection.empty() ? "a tag" : openSection) +
           " (a closing tag or a blob is cut short)" + lost;
  return {};
}

FileCheck checkIslandFile(std::string_view bytes) {
  FileCheck check;
  std::vector<std::string_view> open;
  const size_t n = bytes.size();
  size_t pos = 0;
  // Returns the result so far with the flag set. openSection then names the last element opened
  // outside all others, or is empty when none was.
  auto cut = [&] {
    check.endsInsideSection = true;
    return check;
  };
  for (;;) {
    const size_t start = nextByte(bytes.data(), pos, n, '<');
    if (start == n) break;
    const size_t gt = nextByte(bytes.data(), start + 1, n, '>');
    if (gt == n) return cut();
    // The name is all the text between the brackets, so a tag with anything after its name does
    // not equal the bare name.
    std::string_view name = bytes.substr(start + 1, gt - start - 1);
    pos = gt + 1;
    if (!name.empty() && name.front() == '/') {
      name.remove_prefix(1);
      // "</>" closes the innermost element; a named closing tag closes up to its element, and
      // one that matches no open element is passed over.
      size_t keep = open.size();
      if (name.empty()) {
        keep = open.empty() ? 0 : open.size() - 1;
      } else {
        for (size_t k = open.size(); k-- > 0;) {
          if (open[k] == name) {
            keep = k;
            break;
          }
        }
      }
      open.resize(keep);
      continue;
    }
    if (open.empty()) {
      // Only names opened at top level are checked, and once one matches, the flag stays set.
      check.hasSectionTags = check.hasSectionTags || isSectionTag(name);
      check.openSection = "<" + std::string(name) + ">";
    }
    open.push_back(name);
    // A blob starts right after an opening tag's ">". Stepping over it by its length keeps "<" and
    // ">" bytes in the payload from being read as tags.
    if (bytes.substr(pos, kBlobStart.size()) == kBlobStart) {
      const size_t lengthAtPos = pos + kBlobStart.size();
      if (lengthAtPos + 4 > n) return cut();
      // Computed in 64 bits so that a length near 4 GiB cannot wrap. Example: "CDATA[" at 10,
      // length cell at 16, length 5: end = 16 + 4 + 5 = 25, the "]". So n must be at least 26, and
      // scanning resumes there.
      const uint64_t end = uint64_t{lengthAtPos} + 4 + lengthAt(bytes, lengthAtPos);
      if (end >= n) return cut();  // the payload and its "]" must both be there
      pos = static_cast<size_t>(end);
    }
  }
  // Elements still open at the end of the bytes count as a cut-off file.
  if (!open.empty()) return cut();
  check.openSection.clear();
  return check;
}

}  // namespace isd
