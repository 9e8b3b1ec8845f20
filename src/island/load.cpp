#include "island/load.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "island/filedescriptor.h"
#include "island/island.h"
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

// Reads up to `size` bytes into `to`; the count read (less when the file was shortened
// meanwhile: what is there is the file), or -errno.
int64_t readUpTo(int fd, char* to, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, to + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -int64_t{errno};
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(got);
}

}  // namespace

LoadResult LoadIsland(Island& isl, const std::string& fileName) {
  FileDescriptor fd(openForReading(fileName));
  size_t size = 0;
  if (LoadResult opened = checkRegularFile(fd, kMaxIslandFileSize, size); !opened) return opened;
  FileBytes bytes = FileBytes::forReading(size);
  const int64_t got = readUpTo(fd.get(), reinterpret_cast<char*>(bytes.writable()), size);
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
                      const std::function<void()>& afterReading) {
  LoadResult read = LoadIsland(isl, fileName);
  if (!read) return read;
  if (afterReading) afterReading();
  processLoadedFile(isl);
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
  for (const SectionIO& s : sectionsInFileOrder()) {
    if (!s.read) continue;  // read with the section before it
    isl.log(s.readLog);
    s.read(isl);
    // The tables this section filled are complete: the unused ends of their large blocks would
    // otherwise stay in memory (whole huge pages) beside the next sections' tables.
    isl.grids.releaseUnusedMemory();
  }
  isl.log("Structures loaded");
}

}  // namespace isd
