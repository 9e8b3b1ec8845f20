#include "island/write.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "island/island.h"
#include "island/secondthread.h"
#include "island/sections/catalogue.h"
#include "island/sections/sections.h"
#include "island/tables.h"

namespace isd {

void WriteGlobals(Island& isl) {
  OutputBuffer& o = isl.out;
  const IslandDataRec& d = isl.TheIsland;
  auto element = [&](const char* name, int32_t value, const char* prefix = "") {
    o.AddString(std::string(prefix) + "<" + name + ">" + std::to_string(value) + "</" + name + ">",
                true);
  };
  element("Width", d.IWidth);
  element("Height", d.IHeight);
  element("Clime", d.IClime);
  element("Difficulty", d.IDifficulty);
  element("m_XSize", d.IM_XSize, "<UsedChunks>");
  element("m_YSize", d.IM_YSize);
  if (d.BadFormat) element("m_ZSize", d.IM_ZSize);
  element("m_IntXSize", d.IM_IntXSize);
  o.AddString("<m_BitGrid>CDATA[", false);
  const int32_t w = d.IWidth / 4;
  o.AddInt(w);
  // The grid holds 128 bytes; a wider island gets 255 (all chunks used) for the rest, so the
  // length field always matches the bytes that follow.
  for (int32_t k = 0; k < w; ++k) o.AddByte(k < 128 ? d.BitGrid[static_cast<size_t>(k)] : 255);
  if (d.BadFormat) {
    o.AddString("]</></UsedChunks>", true);
  } else {
    o.AddString("]</m_BitGrid>", true);
    o.AddString("</UsedChunks>", true);
  }
}

namespace {

void openManagers(Island& isl) {
  isl.out.AddString("<m_GOPManager><m_GRIDManager>", false);
}
void closeGridManager(Island& isl) {
  isl.out.AddString("</m_GRIDManager>", true);
}
void closeGopManager(Island& isl) {
  isl.out.AddString("</m_GOPManager>", true);
}

void run(Island& isl, const SectionIO& section) {
  isl.log(section.writeLog);
  section.write(isl);
}

// Appends bytes in pieces, so that a file being handed on in pieces never holds them whole.
void appendInPieces(OutputBuffer& o, std::string_view bytes) {
  constexpr size_t kPiece = 65536;
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    const size_t n = std::min(kPiece, bytes.size() - at);
    o.AddBytes(reinterpret_cast<const uint8_t*>(bytes.data() + at), n);
  }
}

// The nature and grass sections written on a second thread, each into a buffer of its own,
// while the sections before them are written; each is put into the file at its place. They read
// nothing but their own tables and the format, which no other writer changes. A section's
// writing error is raised at its place, as writing in turn raises it; an error before that drops
// both.
class PlantSectionsAhead {
 public:
  // Without a second thread, each section is written at its place.
  explicit PlantSectionsAhead(const Island& isl)
      : done_(onSecondThread([this, &isl] {
          write(isl, nature_, true);
          write(isl, grass_, false);
        })) {}
  PlantSectionsAhead(const PlantSectionsAhead&) = delete;
  PlantSectionsAhead& operator=(const PlantSectionsAhead&) = delete;
  ~PlantSectionsAhead() {
    if (done_.valid()) done_.wait();
  }

  void put(Island& isl, bool nature) {
    if (!done_.valid()) {
      WriteNatureObjects(isl, nature);
      return;
    }
    done_.wait();
    Part& part = nature ? nature_ : grass_;
    if (part.failure) std::rethrow_exception(part.failure);
    appendInPieces(isl.out, part.out.written());
  }

 private:
  struct Part {
    OutputBuffer out;
    std::exception_ptr failure;
  };
  static void write(const Island& isl, Part& part, bool nature) {
    try {
      // Room for a section a good deal larger than its table's text, so that the buffer
      // never grows by copying; pages that are not written take no memory.
      part.out.reset(2 * isl.grids.table(nature ? NatureGrid : GrassGrid).memoryUse() + 65536);
      WriteNatureObjects(isl, part.out, nature);
    } catch (...) {
      part.failure = std::current_exception();
    }
  }

  Part nature_, grass_;
  std::future<void> done_;
};

}  // namespace

void InitNewIsland(Island& isl) {
  const IslandDataRec& d = isl.TheIsland;
  if (d.IWidth < 1 || d.IHeight < 1)
    throw WriteError("The island has no valid width and height (" + std::to_string(d.IWidth) +
                     " x " + std::to_string(d.IHeight) + "); it is not written.");
  // The rasters hold 256 by 256 tiles; a header far beyond that is damaged, and writing it
  // would produce rasters of up to gigabytes of zeros.
  if (d.IWidth > kMaxWritableSide || d.IHeight > kMaxWritableSide)
    throw WriteError("The island is too large to write (" + std::to_string(d.IWidth) + " x " +
                     std::to_string(d.IHeight) + "; at most " + std::to_string(kMaxWritableSide) +
                     " tiles a side).");
  // An island written back is about as large as the file it was read from: room for that
  // up front spares the buffer's growth copies.
  const size_t loaded = static_cast<size_t>(std::max(isl.in.IISize, 0));
  isl.out.reset(loaded + loaded / 16 + 65536);
  PlantSectionsAhead plants(isl);
  const SectionIO* streets = sectionOfTable(StreetGrid);
  for (const SectionIO& section : sectionsInFileOrder()) {
    switch (section.section) {
      case Section::Streets:
        // The old format keeps the streets after the object groups.
        if (!d.BadFormat) run(isl, section);
        break;
      case Section::HeightMap:
        // The rasters open the managers; the grid manager ends after them.
        openManagers(isl);
        run(isl, section);
        break;
      case Section::PathBlocker:
        run(isl, section);
        closeGridManager(isl);
        break;
      case Section::NatureObjects:
      case Section::GrassObjects:
        isl.log(section.writeLog);
        plants.put(isl, section.section == Section::NatureObjects);
        break;
      case Section::ObjectGroups:
        run(isl, section);
        if (d.BadFormat) run(isl, *streets);
        break;
      case Section::Textures:
        closeGopManager(isl);
        run(isl, section);
        break;
      default:
        run(isl, section);
        break;
    }
  }
}

}  // namespace isd
