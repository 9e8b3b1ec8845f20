#include "island/islandfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "island/filedescriptor.h"
#include "island/island.h"
#include "island/savefile.h"
#include "island/write.h"

namespace isd {

namespace {

[[noreturn]] void cannotKeep(const std::string& path, int err) {
  throw SaveError("Cannot read " + path + " to keep it: " + std::strerror(err));
}

// Saves the regular file at path (links followed) as path + ".bak"; nothing for a new name or
// a device.
void keepBackupOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) cannotKeep(path, errno);
  std::string bytes;
  char piece[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), piece, sizeof piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      cannotKeep(path, errno);
    }
    if (n == 0) break;
    bytes.append(piece, static_cast<size_t>(n));
  }
  saveFileAtomically(path + ".bak", bytes);
}

}  // namespace

WrittenIsland writeIslandFile(Island& isl, const std::string& path,
                              const WriteIslandOptions& options) {
  AtomicFileWriter file(path);
  isl.out.streamTo([&file](std::string_view piece) { file.write(piece); });
  try {
    InitNewIsland(isl);
    isl.out.finishStream();
  } catch (...) {
    isl.out.streamTo(nullptr);  // the file is discarded with the writer: hand on nothing more
    throw;
  }
  if (options.keepBackup) keepBackupOf(path);
  file.commit();
  return {static_cast<uint64_t>(isl.out.BufWritePos)};
}

}  // namespace isd
