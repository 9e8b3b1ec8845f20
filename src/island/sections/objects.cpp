// The simple and handle objects: the reader of both sections (tables 12 and 13), which also
// starts the nature and grass readers. The writer is in objects_write.cpp.
//
// One object becomes an object row, in the old format one movement row per further movement
// entry, in the standard format a second mesh row for a 130-byte property mesh, then the
// sub-element rows "PI", "BL", "BR", "BS" and "W".
#include <array>
#include <atomic>
#include <exception>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/secondthread.h"
#include "island/sections/common.h"
#include "island/sections/forward_search.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

// Reads one object section into table 12 or 13.
class ObjectReader {
 public:
  ObjectReader(Island& isl, int gridN, int32_t sectionEnd)
      : isl_(isl),
        in_(isl.in),
        scan_(isl.in, sectionEnd),
        grid_(gridN),
        J_(sectionEnd),
        old_(isl.TheIsland.BadFormat),
        tableName_(gridN == SimpleGrid ? "SimpleGrid" : "HandleGrid"),
        guidName_(isl.refs) {}

  void readObjects(int32_t I) {
    BytesBehind behind(in_, I);
    while (true) {
      I = scan_.find("<m_ID>", I, J_);
      if (I < 0) return;
      I = readObject(I);
      if (I < 0) return;
      behind.readUpTo(I);
    }
  }

 private:
  // Reads the object whose "<m_ID>" text starts at I; returns where the next object is
  // searched from, or -1 when the section ends here.
  int32_t readObject(int32_t I) {
    readIdentity(I);
    // The position blob. Without one before the section end no later object has one either:
    // the section ends here, and the row keeps what was read of it.
    int32_t pos = scan_.find("CDATA[", I, J_);
    if (pos < 0 || !blobThere(pos, 24)) return -1;
    readPosition(pos);
    set(ObjectCol::PlayerID, std::to_string(scan_.number("<m_PlayerID>", pos, J_)));
    set(ObjectCol::Orientation, scan_.text("<m_Orientation>", pos, J_));
    int32_t from = scan_.find("<m_Orientation>", pos, J_);
    if (from < 0) return -1;
    // Two bytes before "</Object>", where written files hold the line break before it.
    int32_t to = scan_.find("</Object>", from, J_) - 11;
    if (old_) {
      readOldStructure(from, to);
    } else {
      readNewStructure(from, to);
    }
    readRest(from, to);
    // "</Object>" begins at or after `from`, so the next search cannot find this object again.
    return to;
  }

  // Columns 1 to 4, and the object's entry in the HID list.
  void readIdentity(int32_t I) {
    std::string id = in_.GetStringFromBuffer(J_, I);
    isl_.grids.AddStringToGrid(grid_, ObjectCol::Kind, std::string(), true);
    set(ObjectCol::ID, id);
    // An "<m_ID>" text that is not an integer stops the load.
    const int64_t hid =
        readCellInt64(isl_, grid_, ObjectCol::ID, isl_.grids.GetNumLinesInGrid(grid_));
    int32_t guid = scan_.number("<m_GUID>", I, J_);
    set(ObjectCol::GUID, std::to_string(guid));
    const std::string& name = guidName_(guid);
    set(ObjectCol::GUIDName, name);
    isl_.InsertHID(hid, tableName_, name);
    set(ObjectCol::Variation, std::to_string(scan_.number("<m_Variation>", I, J_)));
  }

  // P1, P2, P3 at pos + 4, + 12, + 20 (pos just after "CDATA["); the old format keeps the
  // ground coordinate in P3 and shows it in column 6.
  void readPosition(int32_t pos) {
    int64_t p1 = in_.GetLongFromBuffer(pos + 4);
    int64_t p2 = in_.GetLongFromBuffer(pos + 12);
    int64_t p3 = in_.GetLongFromBuffer(pos + 20);
    constexpr int kScaled = ObjectCol::ScaledX - ObjectCol::X;  // columns 9..11 scale 5..7
    isl_.grids.AddInt64ToGrid(grid_, ObjectCol::X, kScaled, p1, false);
    isl_.grids.AddInt64ToGrid(grid_, ObjectCol::Y, kScaled, old_ ? p3 : p2, false);
    isl_.grids.AddInt64ToGrid(grid_, ObjectCol::Z, kScaled, old_ ? p2 : p3, false);
    addHeightInfo(p1, old_ ? p3 : p2);
  }

  // The height raster under the object; empty off the raster.
  void addHeightInfo(int64_t x, int64_t y) {
    if (auto h = groundHeight(isl_.TheTiles, x, y))
      set(ObjectCol::GroundHeight, std::to_string(*h));
  }

  // ---- Standard format: the property-mesh blob ----

  void readNewStructure(int32_t from, int32_t to) {
    int32_t mesh = scan_.find("<PropertyMesh>", from, to);
    if (mesh < 0) return;
    int32_t k = scan_.find("CDATA[", mesh, to);
    if (k >= 0) readMeshBlob(k);
    set(MeshCol::IdleSequenceID,
        std::to_string(scan_.number("<m_IdleSequenceID>", k >= 0 ? k : mesh, to)));
  }

  // k is just after "CDATA[": the 4-byte length L, then the fields. A 78-byte blob fills the
  // object row; any other length is read as the 130-byte layout, whose second half goes into
  // a second mesh row.
  // A blob cut off by the end of the file leaves its columns empty.
  void readMeshBlob(int32_t k) {
    int32_t L = in_.GetNumberFromBuffer(k, 4);
    if (!blobThere(k, L == 78 ? 78 : 130)) return;
    int32_t b = k + 4;
    set(MeshCol::Length, std::to_string(L));
    setInt(MeshCol::Int1, b);
    setInt(MeshCol::Int2, b + 4);
    setInt(MeshCol::Int3, b + 8);
    setSingle(MeshCol::Float1, b + 12);
    set(MeshCol::Short, std::to_string(in_.GetSmallFromBuffer(b + 16)));
    if (L == 78) {
      setMiddleFields(b);
      return;
    }
    setSingles(MeshCol::FirstFloat, MeshCol::LastFloat, b + 82);
    isl_.grids.AddStringToGrid(grid_, ObjectCol::Kind, std::string(), true);  // the second mesh row
    setMiddleFields(b);
    setInt(MeshCol::Short, b + 78);
  }

  // The fields at offsets 18 to 74: three int32 values and twelve float32 values.
  void setMiddleFields(int32_t b) {
    setInt(MeshCol::Int4, b + 18);
    setInt(MeshCol::Int5, b + 22);
    setInt(MeshCol::Int6, b + 26);
    setSingles(MeshCol::FirstFloat, MeshCol::LastFloat, b + 30);
  }

  // ---- Old format: movement entries and sequence values ----

  void readOldStructure(int32_t from, int32_t to) {
    int32_t mesh = scan_.find("<PropertyMesh>", from, to);
    if (mesh < 0) {
      set(MovementCol::Count, "0");
      return;
    }
    int32_t lastI = scan_.find("</m_MovementInfos>", from, to);
    set(MovementCol::Count, std::to_string(countMovementEntries(mesh, lastI)));
    int32_t p = mesh;
    for (int k = 1;; ++k) {
      int32_t time = scan_.find("<Time>", p, lastI);
      if (time < 0) break;
      p = readMovementEntry(time, to, k > 1);
    }
    int32_t seq = lastI >= 0 ? lastI : mesh;
    set(MovementCol::RemainingSequenceTime,
        std::to_string(scan_.number("<m_RemainingSequenceTime>", seq, to)));
    set(MovementCol::LastSequenceID, std::to_string(scan_.number("<m_LastSequenceID>", seq, to)));
    set(MovementCol::LastLoopedSequenceID,
        std::to_string(scan_.number("<m_LastLoopedSequenceID>", seq, to)));
    set(MovementCol::LastLoopedSequenceSpeed, scan_.text("<m_LastLoopedSequenceSpeed>", seq, to));
    set(MovementCol::StartSequenceAfterCurrent,
        std::to_string(scan_.number("<m_StartSequenceAfterCurrent>", seq, to)));
  }

  // The number of "<Time>" tags one after the other before lastI (0 without lastI).
  int32_t countMovementEntries(int32_t p, int32_t lastI) {
    int32_t n = 0;
    if (lastI < 0) return 0;
    while ((p = scan_.find("<Time>", p, lastI)) >= 0) ++n;
    return n;
  }

  // One movement entry whose "<Time>" text starts at `time`; returns where the next entry is
  // searched from. An entry without a position blob keeps columns 22 to 24 empty, and the
  // next search goes on after its "<Time>".
  int32_t readMovementEntry(int32_t time, int32_t to, bool newRow) {
    isl_.grids.AddStringToGrid(grid_, MovementCol::Time, in_.GetStringFromBuffer(20, time), newRow);
    int32_t p = scan_.find("CDATA[", time, to);
    if (p >= 0 && blobThere(p, 12)) {
      setSingle(MovementCol::PosX, p + 4);
      setSingle(MovementCol::PosZ, p + 8);
      setSingle(MovementCol::PosY, p + 12);
    } else {
      p = time;
    }
    // The texts of the rotation, the scale and the colour, in columns 25 to 33.
    static constexpr std::string_view kTexts[] = {"<w>",        "<x>", "<y>", "<z>", "<Scale>",
                                                  "<Color><r>", "<g>", "<b>", "<a>"};
    int col = MovementCol::RotationW;
    for (std::string_view tag : kTexts) set(col++, scan_.text(tag, p, to));
    return p;
  }

  // ---- Sub-elements ----

  void readRest(int32_t from, int32_t to) {
    readPropertyInfluence(from, to);
    int32_t k = scan_.find("<Blocking>", from, to);
    int32_t z = scan_.find("</Blocking>", from, to) - 11;
    if (k > 0) {
      if (z - k <= 10) {
        addMarkerRow("BL", "-1");
      } else {
        readBlocking(k, z);
      }
    }
    k = scan_.find("<BoidSpawner>", from, to);
    if (k >= 0) readBoid(k, to);
    k = scan_.find("<Wall>", from, to);
    if (k >= 0) {
      addMarkerRow("W", scan_.text("ChildHID>", k, to));
      set(SubElementCol::Invisible, std::to_string(scan_.number("<m_bInvisible>", k, to)));
    }
  }

  void readPropertyInfluence(int32_t from, int32_t to) {
    int32_t k = scan_.find("<PropertyInfluence>", from, to);
    if (k < 0) return;
    addMarkerRow("PI", "-1");
    int32_t close = scan_.find("</PropertyInfluence>", k, to);
    if (close >= 0 && close - 20 - k > 1) isl_.log("Alert  <PropertyInfluence> found");
  }

  // The writer writes an empty neighbourhood in the standard format and "<data>empty</>" in
  // the old format; any other content is reported.
  void readBoid(int32_t from, int32_t to) {
    addMarkerRow("BS", "-1");
    int32_t open = scan_.find("<m_Neighborhood>", from, to);
    if (open < 0) return;
    int32_t close = scan_.find("</m_Neighborhood>", open, to);
    if (close < 0) return;
    std::string_view content =
        in_.view().substr(static_cast<size_t>(open), static_cast<size_t>(close - 17 - open));
    if (content != (old_ ? "<data>empty</>" : "")) isl_.log("Alert <m_Neighborhood> found");
  }

  // from is just after "<Blocking>", to where "</Blocking>" begins.
  void readBlocking(int32_t from, int32_t to) {
    std::string reserved;
    if (!old_) reserved = scan_.text("<m_HIDReserved>", from, to);
    readHarbourBlocks(from, scan_.find("</m_HarbourDock>", from, to) - 16, reserved);
    int32_t ships = scan_.find("<m_RegisteredShips>", from, to);
    if (ships >= 0) {
      if (!in_.GetStringFromBuffer(20, ships).empty()) isl_.log("Alert <m_RegisteredShips> found");
      isl_.grids.AddStringToGrid(grid_, SubElementCol::Kind, "BR", true);
    }
  }

  // One "BL" row per harbour block before lastI (where "</m_HarbourDock>" begins). A block
  // that lacks a value keeps that cell empty; the search never moves back.
  void readHarbourBlocks(int32_t p, int32_t lastI, const std::string& reserved) {
    std::string_view first = old_ ? "<m_HIDReserved>" : "<m_bEnabled>";
    while ((p = scan_.find(first, p, lastI)) >= 0) {
      addMarkerRow("BL", "1");
      std::string s = in_.GetStringFromBuffer(20, p);
      if (old_) {
        set(HarbourCol::HIDReserved, s);
        int32_t enabled = scan_.find("<m_bEnabled>", p, lastI);
        s = enabled >= 0 ? in_.GetStringFromBuffer(10, enabled) : std::string();
        if (enabled >= 0) p = enabled;
      } else {
        set(HarbourCol::HIDReserved, reserved);
      }
      set(HarbourCol::Enabled, s);
      int32_t blob = scan_.find("CDATA[", p, lastI);
      if (blob >= 0 && blobThere(blob, 16)) {
        p = blob;
        // Harbour-block coordinates keep the low 32 bits of the stored values.
        const MapPoint block = pointBlobAt(in_, p);
        addPoint(isl_, grid_, positionsOfKind(grid_, RowKind::Blocking).first(),
                 {static_cast<int32_t>(block.x), static_cast<int32_t>(block.y)}, false);
      }
      set(HarbourCol::Direction, scan_.text("<m_Direction>", p, lastI));
    }
  }

  // The fields of a blob are read at fixed offsets from p (just after "CDATA["): only when its
  // length field and `payload` bytes really follow in the file.
  bool blobThere(int32_t p, int32_t payload) const { return in_.contains(p, 4 + int64_t{payload}); }

  // ---- Cells of the last row ----

  void set(int col, std::string s) { isl_.grids.AddStringToGrid(grid_, col, std::move(s), false); }
  void setInt(int col, int32_t at) { set(col, std::to_string(in_.GetNumberFromBuffer(at, 4))); }
  void setSingle(int col, int32_t at) {
    isl_.grids.AddSingleToGrid(grid_, col, in_.GetSingleFromBuffer(at), false);
  }
  // Columns first..last from consecutive float32 values at `at`.
  void setSingles(int first, int last, int32_t at) {
    for (int c = first; c <= last; ++c) setSingle(c, at + 4 * (c - first));
  }
  void addMarkerRow(const char* marker, std::string col1) {
    isl_.grids.AddStringToGrid(grid_, SubElementCol::Kind, marker, true);
    set(SubElementCol::Flag, std::move(col1));
  }

  Island& isl_;
  const InputBuffer& in_;
  SectionScanner scan_;
  const int grid_;
  const int32_t J_;  // where the section's end tag begins: the limit of object-level searches
  const bool old_;
  const char* tableName_;
  GUIDNames guidName_;
};

// Reads the section whose opening tags end at I into table GridN (12 or 13).
void GetObjects(Island& isl, int32_t I, int GridN) {
  const char* endTag = GridN == SimpleGrid ? "</Simple>" : "</Handle>";
  int32_t J = isl.in.BufMoveTo(isl.in.IISize, I, endTag) - 9;
  const StatusRow statusRow = GridN == SimpleGrid ? SimpleObjectsRow : HandleObjectsRow;
  if (J - I < 40) {
    isl.reportSection(statusRow, 100, "ok (no structures)");
    return;
  }
  ObjectReader(isl, GridN, J).readObjects(I);
  isl.reportSection(statusRow, 50, "unknown structures");
}

// The four object sections, each as the load reads it: the search for its start, its log
// line and its rows. They take most of a load, and each fills only its own table.
void readSimpleObjects(Island& isl) {
  const InputBuffer& in = isl.in;
  isl.log("Get GetSimpleObjects");
  const int32_t I = in.BufMoveTo(in.IISize, 0, "<Objects><Simple>");
  if (I > 0) GetObjects(isl, I, SimpleGrid);
}

// The later three take where their opening tags end from a search done ahead of time (-1:
// none in the file).
void readHandleObjects(Island& isl, int32_t I) {
  isl.log("Get GetHandleObjects");
  if (I > 0) GetObjects(isl, I, HandleGrid);
}

void readNatureObjects(Island& isl, int32_t I) {
  isl.log("Get GetNatureObjects");
  if (I > 0) GetNatureObjects(isl, I);
}

void readGrassObjects(Island& isl, int32_t I) {
  isl.log("Get GetGrassObjects");
  if (I > 0) GetGrassObjects(isl, I);
}

struct ObjectSection {
  void (*read)(Island&, int32_t);
  int grid;
  std::string_view openTag;  // searched in the whole file; read from where it ends
};

// In file order. The first is read on the island itself.
constexpr ObjectSection kLaterObjectSections[] = {
    {readHandleObjects, HandleGrid, "<Handle><Objects>"},
    {readNatureObjects, NatureGrid, "<Nature><Objects>"},
    {readGrassObjects, GrassGrid, "<Grass><Objects>"},
};
constexpr int kLaterCount = static_cast<int>(std::size(kLaterObjectSections));

// What a helper island reports while it reads: its log lines and status rows, in order.
class ReadRecorder : public IslandListener {
 public:
  void logLine(std::string_view line) override { events_.push_back({std::string(line), -1}); }
  void progressReported(int row) override { events_.push_back({std::string(), row}); }

  // Gives `isl` the log lines and the status rows (as `reported` holds them) in that order.
  void replayInto(Island& isl, const StatusTable& reported) const {
    for (const Event& e : events_) {
      if (e.row < 0) {
        isl.log(e.line);
      } else {
        isl.zustand.copyRow(reported, e.row);
        isl.listener().progressReported(e.row);
      }
    }
  }

 private:
  struct Event {
    std::string line;
    int row;  // the status row reported, or -1 for a log line
  };
  std::vector<Event> events_;
};

// One object section read apart from the island: into a helper island that shares the file's
// bytes and has the records the readers consult, keeping back the HID entries, log lines and
// status rows, and the reading error that stopped it.
class SectionApart {
 public:
  explicit SectionApart(const Island& isl) : helper_(std::make_unique<Island>()) {
    Island& h = *helper_;
    h.in = isl.in;
    h.TheIsland = isl.TheIsland;
    h.TheTiles = isl.TheTiles;
    h.refs = isl.refs;
    h.setDecimalSeparator(isl.decimalSeparator());
    h.grids.resetTables();
    h.setListener(&recorder_);
    h.heldHIDs = &hids_;
  }

  // Reads the section whose opening tag ends at `start`; returns false when the reading stopped
  // with an error.
  bool read(const ObjectSection& section, int32_t start) {
    try {
      section.read(*helper_, start);
    } catch (...) {
      failure_ = std::current_exception();
    }
    // The unused end of the table's last large block goes now, not after the last section.
    helper_->grids.releaseUnusedMemory();
    read_ = true;
    return !failure_;
  }
  bool wasRead() const { return read_; }

  // Gives `isl` what was read, as reading the section on it would have left it; then raises the
  // reading error, if any.
  void handOver(Island& isl, const ObjectSection& section) {
    isl.grids.table(section.grid) = std::move(helper_->grids.table(section.grid));
    isl.adoptHIDs(std::move(hids_));
    recorder_.replayInto(isl, helper_->zustand);
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::unique_ptr<Island> helper_;
  ReadRecorder recorder_;
  HIDEntryList hids_;
  std::exception_ptr failure_;
  bool read_ = false;
};

// The tags searched in the whole file ahead of time, all in one pass: where the three later
// object sections open, then the tags of the sections after the objects.
constexpr std::string_view kLaterSectionTags[] = {kSnapPartnerTag, kObjectNamesTag,
                                                  kObjectGroupsTag, kGopManagerEndTag};
constexpr size_t kSearchedTags = kLaterCount + std::size(kLaterSectionTags);
constexpr std::array<std::string_view, kSearchedTags> searchedTags() {
  std::array<std::string_view, kSearchedTags> tags{};
  size_t n = 0;
  for (const ObjectSection& s : kLaterObjectSections) tags[n++] = s.openTag;
  for (std::string_view tag : kLaterSectionTags) tags[n++] = tag;
  return tags;
}
constexpr std::array<std::string_view, kSearchedTags> kSearchedTagList = searchedTags();

// The handle, nature and grass sections, read apart on a second thread while the simple objects
// are read on the island, and by this thread too once it is done, each section taken by the
// first thread free. Handed over in file order, they leave the island exactly as reading the
// four sections one after the other does, a reading error included: the sections after a failed
// one are dropped (or not even read), and the failed one hands over what it read up to there
// before its error is raised. Before the first of them is read, one pass through the file finds
// where each of them opens and the tags of the sections after the objects, whose readers then
// take them from the input buffer.
class LaterObjectSections {
 public:
  explicit LaterObjectSections(const Island& isl) : in_(isl.in), objectsStart_(isl.in.IBufPtr) {
    for (int k = 0; k < kLaterCount; ++k) sections_[static_cast<size_t>(k)].emplace(isl);
    // Without a second thread, this thread does it all after the simple objects.
    helper_ = onSecondThread([this] { doWhatIsLeft(); });
  }
  LaterObjectSections(const LaterObjectSections&) = delete;
  LaterObjectSections& operator=(const LaterObjectSections&) = delete;
  // After an error on the island: stops taking tasks and waits for the helper.
  ~LaterObjectSections() {
    stop_ = true;
    if (helper_.valid()) helper_.wait();
  }

  // Does the tasks no thread has taken yet, waits for the rest and hands the sections over.
  void finishAndHandOver(Island& isl) {
    doWhatIsLeft();
    if (helper_.valid()) helper_.get();
    if (searched_)
      for (size_t k = 0; k < std::size(kLaterSectionTags); ++k)
        isl.in.rememberFirstInFile(kLaterSectionTags[k], found_[kLaterCount + k]);
    for (int k = 0; k < kLaterCount; ++k) {
      SectionApart& apart = *sections_[static_cast<size_t>(k)];
      if (!apart.wasRead()) break;  // after a failed section
      apart.handOver(isl, kLaterObjectSections[k]);
    }
  }

 private:
  void doWhatIsLeft() {
    for (int k; !stop_ && (k = next_++) < kLaterCount;) {
      // The thread that takes the first section searches; one that takes a later section
      // before the search is done waits for it.
      std::call_once(searchOnce_, [this] { searchTags(); });
      const auto at = static_cast<size_t>(k);
      if (!sections_[at]->read(kLaterObjectSections[k], found_[at])) stop_ = true;
    }
  }

  void searchTags() {
    // The bytes before the objects, which the pass goes through too, are read by no reader
    // that follows: where the file is mapped, the pass lets go of them.
    in_.firstInFileOfEach(kSearchedTagList, found_, objectsStart_);
    searched_ = true;
  }

  const InputBuffer& in_;
  const int32_t objectsStart_;  // where the object sections begin (the section cursor then)
  std::array<std::optional<SectionApart>, kLaterCount> sections_;
  std::once_flag searchOnce_;
  std::array<int32_t, kSearchedTags> found_{};
  bool searched_ = false;  // read after the helper is joined
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  std::future<void> helper_;
};

}  // namespace

void GetAllObjects(Island& isl) {
  LaterObjectSections later(isl);
  readSimpleObjects(isl);  // an error here drops the later sections, as it stops the load
  later.finishAndHandOver(isl);
}

}  // namespace isd
