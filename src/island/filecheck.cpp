#include "island/filecheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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

bool isSectionTag(std::string_view name) {
  return std::find(kSectionTags.begin(), kSectionTags.end(), name) != kSectionTags.end();
}

constexpr std::string_view kBlobStart = "CDATA[";

uint32_t lengthAt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;  // the file's byte order, little-endian, as every reader takes it
}

}  // namespace

std::string FileCheck::warning() const {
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
  auto cut = [&] {
    check.endsInsideSection = true;
    return check;
  };
  for (;;) {
    const void* lt = pos < n ? std::memchr(bytes.data() + pos, '<', n - pos) : nullptr;
    if (!lt) break;
    const size_t start = static_cast<size_t>(static_cast<const char*>(lt) - bytes.data());
    const size_t gt = bytes.find('>', start + 1);
    if (gt == std::string_view::npos) return cut();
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
      check.hasSectionTags = check.hasSectionTags || isSectionTag(name);
      check.openSection = "<" + std::string(name) + ">";
    }
    open.push_back(name);
    if (bytes.substr(pos, kBlobStart.size()) == kBlobStart) {
      const size_t lengthAtPos = pos + kBlobStart.size();
      if (lengthAtPos + 4 > n) return cut();
      const uint64_t end = uint64_t{lengthAtPos} + 4 + lengthAt(bytes, lengthAtPos);
      if (end >= n) return cut();  // the payload and its "]" must both be there
      pos = static_cast<size_t>(end);
    }
  }
  if (!open.empty()) return cut();
  check.openSection.clear();
  return check;
}

}  // namespace isd
