#include "island/write.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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

// The nature and grass sections written on a second thread while the sections before them are
// written, and put into the file at their place. They read nothing but their own tables and the
// format, which no other writer changes. The second thread runs ahead by a bounded amount: it
// hands its output on in pieces and waits while too many are not yet taken, so the sections
// never stand whole in memory beside the file being written (they are a large part of a large
// island). A section's writing error is raised at its place, after the bytes before it, as
// writing in turn raises it; an error before that drops both.
class PlantSectionsAhead {
 public:
  // Without a second thread, each section is written at its place.
  explicit PlantSectionsAhead(const Island& isl)
      : done_(onSecondThread([this, &isl] {
          // After a failure in the nature section the grass section is not written: the
          // failure ends the file before it.
          if (write(isl, Part::Nature)) write(isl, Part::Grass);
          finish(Part::Grass);
        })) {}
  PlantSectionsAhead(const PlantSectionsAhead&) = delete;
  PlantSectionsAhead& operator=(const PlantSectionsAhead&) = delete;
  ~PlantSectionsAhead() {
    if (!done_.valid()) return;
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
    done_.wait();
  }

  // Puts a section into the file; the nature section comes before the grass section.
  void put(Island& isl, bool nature) {
    if (!done_.valid()) {
      WriteNatureObjects(isl, nature);
      return;
    }
    const Part part = nature ? Part::Nature : Part::Grass;
    std::deque<std::string>& pieces = pieces_[part];
    for (;;) {
      std::string piece;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pieces.empty() || finished_ > part; });
        if (pieces.empty()) {
          if (failure_[part]) std::rethrow_exception(failure_[part]);
          return;
        }
        piece = std::move(pieces.front());
        pieces.pop_front();
        pendingBytes_ -= piece.size();
      }
      changed_.notify_all();
      isl.out.AddPiece(piece);
      piece.clear();
      const std::lock_guard lock(mutex_);
      spare_.push_back(std::move(piece));
    }
  }

 private:
  enum Part : int { Nature, Grass };
  struct Stopped {};  // the file is given up: the second thread stops writing

  // Bytes the second thread may hold ahead of the file, and the size of its pieces.
  static constexpr size_t kAhead = size_t{4} << 20;
  static constexpr size_t kPiece = size_t{256} << 10;

  // Writes a section into the queue; false when it failed or the file was given up.
  bool write(const Island& isl, Part part) {
    bool written = false;
    try {
      OutputBuffer out;
      out.streamTo([this, part](std::string_view piece) { handOn(part, piece); }, kPiece);
      out.reset(kPiece + 65536);
      WriteNatureObjects(isl, out, part == Part::Nature);
      out.finishStream();
      written = true;
    } catch (const Stopped&) {
    } catch (...) {
      const std::lock_guard lock(mutex_);
      failure_[part] = std::current_exception();
    }
    finish(part);
    return written;
  }

  // Marks the sections up to `part` as completely queued.
  void finish(Part part) {
    {
      const std::lock_guard lock(mutex_);
      finished_ = std::max(finished_, part + 1);
    }
    changed_.notify_all();
  }

  // Queues a piece of the section being written; waits while enough are queued. The copy goes
  // into the memory of a piece already put into the file where there is one: fresh memory
  // costs a fault per page, and the queue would otherwise take new memory for every piece.
  void handOn(Part part, std::string_view piece) {
    std::string copy;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopped_ || pendingBytes_ < kAhead; });
      if (stopped_) throw Stopped{};
      if (!spare_.empty()) {
        copy = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    copy.assign(piece);
    {
      const std::lock_guard lock(mutex_);
      pieces_[part].push_back(std::move(copy));
      pendingBytes_ += piece.size();
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> pieces_[2];  // of each section, in order
  std::vector<std::string> spare_;     // pieces put into the file, their memory for new ones
  size_t pendingBytes_ = 0;            // in both queues
  int finished_ = 0;                   // sections completely queued: 0 none, 1 nature, 2 both
  std::exception_ptr failure_[2];
  bool stopped_ = false;
  std::future<void> done_;  // last: the thread starts once the members above exist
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
