#include "island/load.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <vector>

#include "island/filedescriptor.h"
#include "island/island.h"
#include "island/memory.h"
#include "island/secondthread.h"
#include "island/sections/catalogue.h"

namespace isd {

namespace {

LoadResult systemFailure(int err) {
  return {std::strerror(err)};
}

// Opens a file for reading under the loader's rules: opened for reading only, so the file's
// attributes stay as they are, and without blocking, so that a pipe without a writer is
// refused instead of waited for.
int openForReading(const std::string& fileName) {
  return ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Only a regular file of at most maxBytes is read. Its size goes to `size`.
LoadResult checkRegularFile(const FileDescriptor& fd, int64_t maxBytes, size_t& size) {
  if (fd.get() < 0) return systemFailure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return systemFailure(errno);
  if (S_ISDIR(st.st_mode)) return systemFailure(EISDIR);
  if (!S_ISREG(st.st_mode)) return {"not a regular file"};
  if (st.st_size > maxBytes)
    return {"too large: " + std::to_string(st.st_size) + " bytes, at most " +
            std::to_string(maxBytes) + " can be loaded"};
  size = static_cast<size_t>(st.st_size);
  return {};
}

// Reads up to `size` bytes from offset `at` into `to`; the count read (less when the file was
// shortened meanwhile: what is there is the file), or -errno.
int64_t readUpTo(int fd, char* to, size_t size, size_t at = 0) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, to + got, size - got, static_cast<off_t>(at + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -int64_t{errno};
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(got);
}

// Brings in the pages of a part of the buffer at once (one call instead of a fault per page),
// then reads that part of the file into it.
int64_t readPart(int fd, char* buffer, size_t from, size_t size) {
  populatePages(buffer + from, size);
  return readUpTo(fd, buffer + from, size, from);
}

// Files from this size on are read in two halves at once, one on a second thread: most of a
// large read is the system clearing the buffer's fresh pages, and two processors clear twice
// as fast.
constexpr size_t kReadInHalvesFrom = size_t{8} << 20;

// Reads `size` bytes of the file into `to`; the count read, as readUpTo gives it.
int64_t readWholeFile(int fd, char* to, size_t size) {
  if (size < kReadInHalvesFrom) return readPart(fd, to, 0, size);
  const size_t half = size / 2 / kLargeBlock * kLargeBlock;  // each half whole huge pages
  int64_t second = 0;
  std::future<void> reading = onSecondThread([&] { second = readPart(fd, to, half, size - half); });
  const int64_t first = readPart(fd, to, 0, half);
  if (reading.valid())
    reading.get();
  else
    second = readPart(fd, to, half, size - half);
  if (first < 0) return first;
  if (static_cast<size_t>(first) < half) return first;  // the file ends in the first half
  if (second < 0) return second;
  return first + second;
}

}  // namespace

LoadResult LoadIsland(Island& isl, const std::string& fileName, InputMode mode) {
  FileDescriptor fd(openForReading(fileName));
  size_t size = 0;
  if (LoadResult opened = checkRegularFile(fd, kMaxIslandFileSize, size); !opened) return opened;
  if (mode == InputMode::Mapped && size > 0) {
    if (FileBytes mapped = FileBytes::mapped(fd.get(), size); mapped.data()) {
      isl.in.assign(std::move(mapped), static_cast<int32_t>(size));
      return {};
    }
  }
  FileBytes bytes = FileBytes::forReading(size);
  const int64_t got = readWholeFile(fd.get(), reinterpret_cast<char*>(bytes.writable()), size);
  if (got < 0) return systemFailure(static_cast<int>(-got));
  bytes.setLength(static_cast<size_t>(got));
  isl.in.assign(std::move(bytes), static_cast<int32_t>(got));
  return {};
}

LoadResult readInputFile(const std::string& fileName, std::string& bytes, int64_t maxBytes) {
  FileDescriptor fd(openForReading(fileName));
  size_t size = 0;
  if (LoadResult opened = checkRegularFile(fd, maxBytes, size); !opened) return opened;
  std::string read(size, '\0');
  const int64_t got = readUpTo(fd.get(), read.data(), size);
  if (got < 0) return systemFailure(static_cast<int>(-got));
  read.resize(static_cast<size_t>(got));
  bytes = std::move(read);
  return {};
}

namespace {

// The part of the load sequence after the file is in the input buffer.
void processLoadedFile(Island& isl) {
  isl.textures.clear();
  isl.ClearStringGrids();
  isl.log("Panels cleared");
  ProcessIsland(isl);
}

}  // namespace

LoadResult OpenIsland(Island& isl, const std::string& fileName,
                      const std::function<void()>& afterReading, InputMode mode,
                      StructureLook look) {
  LoadResult read = LoadIsland(isl, fileName, mode);
  if (!read) return read;
  if (afterReading) afterReading();
  // The look at the structure needs nothing but the bytes, which stay as they are: it runs
  // beside the readers (and is waited for, a reader's error included, before `read` goes).
  const bool looking = look == StructureLook::Look;
  const std::string_view bytes = isl.in.view();
  std::future<void> beside =
      looking ? onSecondThread([&read, bytes] { read.file = checkIslandFile(bytes); })
              : std::future<void>();
  processLoadedFile(isl);
  if (beside.valid())
    beside.get();
  else if (looking)
    read.file = checkIslandFile(bytes);
  return read;
}

void OpenIsland(Island& isl, std::vector<uint8_t> bytes) {
  isl.in.assign(std::move(bytes));
  processLoadedFile(isl);
}

void ClearIsland(Island& isl) {
  isl.TheTiles = TilesRecord{};
  IslandDataRec& d = isl.TheIsland;
  d.IWidth = d.IHeight = d.IClime = d.IDifficulty = 0;
  d.IM_XSize = d.IM_YSize = d.IM_ZSize = d.IM_IntXSize = 0;
  d.MinHeight = d.MaxHeight = 0;
  d.BitGrid.fill(255);
  d.BadFormat = false;
  d.FstTexture = TextureInfo{};
}

void Getm_BitGrid(Island& isl) {
  const InputBuffer& in = isl.in;
  int32_t p = in.BufMoveTo(2000, 0, "<m_BitGrid>CDATA[");
  if (p >= 0) {
    if (in.byteAt(p + 3) == ' ') isl.TheIsland.BadFormat = true;
    int32_t n = in.GetNumberFromBuffer(p, 1);
    for (int32_t k = 0; k < n && k < 128; ++k)
      isl.TheIsland.BitGrid[static_cast<size_t>(k)] = in.byteAt(p + 4 + k);
  }
  isl.reportSection(BitGridRow, 100, "ok");
}

void ProcessIsland(Island& isl) {
  ClearIsland(isl);
  isl.in.IBufPtr = 0;
  isl.log("Get Globals");
  IslandDataRec& d = isl.TheIsland;
  const InputBuffer& in = isl.in;
  auto header = [&](const char* tag) { return in.GetStringNumFromBuffer(1000, 0, tag); };
  d.IWidth = header("<Width>");
  d.IHeight = header("<Height>");
  d.IClime = header("<Clime>");
  d.IDifficulty = header("<Difficulty>");
  d.IM_XSize = header("<m_XSize>");
  d.IM_YSize = header("<m_YSize>");
  d.IM_ZSize = header("<m_ZSize>");
  d.BadFormat = d.IM_ZSize >= 0;
  isl.log(d.BadFormat ? "Old format" : "Standard format");
  d.IM_IntXSize = header("<m_IntXSize>");
  isl.reportSection(GlobalsRow, 100, "ok");
  bool objectsRead = false;
  for (const SectionIO& s : sectionsInFileOrder()) {
    if (!s.read) continue;  // read with the section before it
    isl.log(s.readLog);
    s.read(isl);
    // The tables this section filled are complete: the unused ends of their large blocks would
    // otherwise stay in memory (whole huge pages) beside the next sections' tables.
    isl.grids.releaseUnusedMemory();
    // So do the pages of the file before the section's end, where it is mapped (a later reader
    // that reads them again has them back from the file). Up to the objects each section looks
    // for its opening tag from the start of the file: those pages stay until the objects' tag
    // pass lets go of them, instead of coming back from the file for every section.
    objectsRead = objectsRead || s.section == Section::SimpleObjects;
    if (objectsRead) in.letGoOf(0, in.IBufPtr);
  }
  // Every section is read: the tables hold what the writers need of the file.
  in.letGoOf(0, in.IISize);
  isl.log("Structures loaded");
}

}  // namespace isd
