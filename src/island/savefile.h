// Saving a whole file so that a failure never leaves a half-written one behind.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "island/filedescriptor.h"

namespace isd {

// A file could not be saved; the message names the file and the system's reason.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written piece by piece under the rules of saveFileAtomically: for a regular file the
// pieces go into a temporary file beside it (a short name of its own in the target's folder), and
// commit() flushes it to the disk and renames it over the target; destroyed without commit (an
// error on the way), it removes the temporary file, so the target is either the old file or the
// complete new one. A device or a pipe gets the pieces directly. Every failure throws SaveError
// with the system's reason.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  // The same, naming the file `shownPath` in its messages (a file written under another name
  // first, as in saveFolderAtomically).
  AtomicFileWriter(const std::string& path, const std::string& shownPath);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  void commit();
  // For a file of a folder saved whole: closes nothing and flushes nothing, but gives the file
  // its name and hands over the open file, which the caller flushes (and closes) before the
  // folder is put into place. A device or pipe is closed as commit() closes it (invalid result).
  FileDescriptor commitUnflushed();

 private:
  [[noreturn]] void failAndDiscard(int err, const char* what = "Cannot write");
  void discard() noexcept;
  void startWriteBack(size_t bytes);
  // Renames the temporary file over the target; it is no temporary file any more.
  void renameIntoPlace();

  std::string path_;    // as the caller named it, for the messages
  std::string target_;  // the file replaced: the path with its links followed
  std::string temp_;    // the temporary file, empty when writing directly
  int slot_ = -1;       // its place in the table of files removed on SIGINT and SIGTERM
  int fd_ = -1;
  size_t written_ = 0;  // bytes written to the temporary file so far
};

// Saves bytes under path.
// - A regular file (or a new name) is written to a temporary file beside it, flushed to the
//   disk and then renamed over the target, so the target is either the old or the new file.
//   A replaced file keeps its permissions; a symbolic link is followed and its target replaced.
// - A character device or a pipe (/dev/null, /dev/full, a terminal) is written directly.
// - A folder or any other kind of file is refused.
// Every write, flush, close and rename is checked: on failure a SaveError carries the system's
// reason ("Cannot write /dev/full: No space left on device") and no temporary file remains.
// The temporary file is also removed when SIGINT or SIGTERM ends the program while it is
// written (where the program leaves those signals their default action).
void saveFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files being written now. Safe to call from a signal handler, for a
// program that ends on a signal of its own handling.
void removeTemporaryFilesNow() noexcept;

// One file of a folder saved whole: its name in the folder and what writes its bytes, piece by
// piece, to the sink it is given.
struct FolderFile {
  std::string name;
  std::function<void(const std::function<void(std::string_view)>&)> write;
};

// Saves files into a folder so that it either gets all of them or stays as it was: the files
// are written (as saveFileAtomically writes them) into a new folder with a short name of its
// own beside the target (inside it when the target is a file system of its own), and moved into
// place only when all are written: a new folder is renamed into place, an existing one gets the
// files one by one (its other files stay). On failure the temporary folder is removed and a
// SaveError carries the system's reason, naming the file as it would stand in the folder
// ("Cannot write OUT/BuildBlockGrid.csv: No space left on device"). Missing parent folders are
// created.
void saveFolderAtomically(const std::string& folder, const std::vector<FolderFile>& files);

}  // namespace isd
