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

}  // namespace

LoadResult LoadIsland(Island& isl, const std::string& fileName) {
  // Opened for reading only, so the file's attributes stay as they are. Without blocking, so
  // that a pipe without a writer is refused below instead of waiting for one.
  FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return systemFailure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return systemFailure(errno);
  if (S_ISDIR(st.st_mode)) return systemFailure(EISDIR);
  if (!S_ISREG(st.st_mode)) return {"not a regular file"};
  if (st.st_size > kMaxIslandFileSize)
    return {"too large: " + std::to_string(st.st_size) + " bytes, at most " +
            std::to_string(kMaxIslandFileSize) + " can be loaded"};
  const size_t size = static_cast<size_t>(st.st_size);
  FileBytes bytes = FileBytes::forReading(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd.get(), bytes.writable() + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemFailure(errno);
    }
    if (n == 0) break;  // the file was shortened meanwhile: what is there is the file
    got += static_cast<size_t>(n);
  }
  bytes.setLength(got);
  isl.in.assign(std::move(bytes), static_cast<int32_t>(got));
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
  }
  isl.log("Structures loaded");
}

}  // namespace isd
