#include "island/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <mutex>
#include <random>

#include "island/filedescriptor.h"
#include "island/secondthread.h"

namespace isd {

namespace {

[[noreturn]] void fail(const std::string& path, int err, const char* what = "Cannot write") {
  throw SaveError(std::string(what) + " " + path + ": " + std::strerror(err));
}

// Writes every byte, going on after interruptions and short writes; 0 or the errno.
int writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // a device that takes nothing and says nothing
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

// 0, or the errno of fsync, going on after interruptions.
int syncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// The file a symbolic link finally names; the path itself when it is no link or the link
// leads nowhere (a new file then replaces the link).
std::string followLinks(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary files being written, so that SIGINT and SIGTERM can remove them before the
// program ends. A fixed table of fixed-size names: the handler may only touch memory that
// stays put and call async-signal-safe functions (unlink, signal, raise).
constexpr int kTemporarySlots = 16;
struct TemporarySlot {
  std::atomic<bool> active{false};
  char name[PATH_MAX] = {};
};
TemporarySlot temporaries[kTemporarySlots];

void removeTemporaries() noexcept {
  for (TemporarySlot& slot : temporaries)
    if (slot.active.load(std::memory_order_acquire)) ::unlink(slot.name);
}

extern "C" void removeTemporariesAndEnd(int signal) {
  removeTemporaries();
  // The signal's own action (ending the program) now that nothing is left behind.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Installs the handler once for SIGINT and SIGTERM, where the program keeps their default
// action (ending it); a program that ignores or handles them itself keeps its way.
void removeTemporariesOnSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int signal : {SIGINT, SIGTERM}) {
      struct sigaction now {};
      if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
      struct sigaction handler {};
      handler.sa_handler = removeTemporariesAndEnd;
      sigemptyset(&handler.sa_mask);
      ::sigaction(signal, &handler, nullptr);
    }
  });
}

// Enters a temporary file's name in the table; -1 when the table is full or the name too long
// (the file is then only removed by the writer itself).
int rememberTemporary(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  static std::mutex taking;
  const std::lock_guard lock(taking);
  for (int k = 0; k < kTemporarySlots; ++k) {
    TemporarySlot& slot = temporaries[k];
    if (slot.active.load(std::memory_order_acquire)) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.active.store(true, std::memory_order_release);
    return k;
  }
  return -1;
}

void forgetTemporary(int slot) {
  if (slot >= 0) temporaries[slot].active.store(false, std::memory_order_release);
}

// A short name of its own in the target's folder ("FOLDER/.isd-XXXXXXXX.tmp"), whatever the
// length of the target's name: the target may use every byte a file name may have.
std::string temporaryName(const std::string& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 rng{std::random_device{}() ^ static_cast<uint64_t>(::getpid())
                                                                << 32};
  std::string name = "/.isd-";
  for (int k = 0; k < 8; ++k) name += kLetters[rng() % (sizeof kLetters - 1)];
  return folderOf(target) + name + ".tmp";
}

// A new file beside the target that no one else uses; its descriptor and name.
FileDescriptor createTemporary(const std::string& target, const std::string& shownPath,
                               std::string& name) {
  for (int attempt = 0;; ++attempt) {
    name = temporaryName(target);
    // 0666 and the process's umask, as any new file gets.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return FileDescriptor(fd);
    if (errno != EEXIST || attempt >= 100) fail(shownPath, errno);
  }
}

// Syncs the folder that holds a renamed file, so the rename itself reaches the disk. A file
// system that cannot sync a folder says EINVAL; the file is then as safe as it makes it.
int syncFolder(const std::string& file) {
  FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return 0;
  const int err = syncFile(folder.get());
  return err == EINVAL ? 0 : err;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path) : AtomicFileWriter(path, path) {}

AtomicFileWriter::AtomicFileWriter(const std::string& path, const std::string& shownPath)
    : path_(shownPath) {
  if (path.empty()) fail(path_, ENOENT);
  target_ = followLinks(path);
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail(path_, errno);
  if (exists && S_ISDIR(st.st_mode)) fail(path_, EISDIR);
  if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    // A device or pipe takes the bytes as they come: no temporary file, no rename, no fsync
    // (most devices cannot sync, and there is nothing on a disk to keep consistent).
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) fail(path_, errno);
    return;
  }
  if (exists && !S_ISREG(st.st_mode))
    throw SaveError("Cannot write " + path_ + ": not a regular file, a device or a pipe");
  removeTemporariesOnSignals();
  FileDescriptor fd = createTemporary(target_, path_, temp_);
  slot_ = rememberTemporary(temp_);
  // Keeping the replaced file's permissions is a courtesy: a file system that cannot set
  // them (FAT, some network shares) still gets the content.
  if (exists) (void)::fchmod(fd.get(), st.st_mode & 07777);
  fd_ = fd.release();
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

void AtomicFileWriter::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  forgetTemporary(slot_);
  slot_ = -1;
  temp_.clear();
}

void AtomicFileWriter::failAndDiscard(int err, const char* what) {
  discard();
  fail(path_, err, what);
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) fail(path_, EBADF);
  if (int err = writeAll(fd_, bytes)) failAndDiscard(err);
  if (!temp_.empty()) startWriteBack(bytes.size());
}

void AtomicFileWriter::startWriteBack(size_t bytes) {
  // The pieces written so far start on their way to the disk while the next ones are being
  // made, so the flush in commit() waits only for the last of them. Only a hint: where the
  // system cannot do it, commit() flushes everything as before.
#if defined(SYNC_FILE_RANGE_WRITE)
  (void)::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(bytes),
                          SYNC_FILE_RANGE_WRITE);
#endif
  written_ += bytes;
}

void AtomicFileWriter::commit() {
  if (fd_ < 0) fail(path_, EBADF);
  if (temp_.empty()) {  // written directly
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(path_, errno);
    return;
  }
  if (int err = syncFile(fd_)) failAndDiscard(err);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) failAndDiscard(errno);
  renameIntoPlace();
  if (int err = syncFolder(target_)) fail(path_, err);
}

void AtomicFileWriter::renameIntoPlace() {
  if (::rename(temp_.c_str(), target_.c_str()) != 0) failAndDiscard(errno, "Cannot replace");
  forgetTemporary(slot_);
  slot_ = -1;
  temp_.clear();
}

FileDescriptor AtomicFileWriter::commitUnflushed() {
  if (fd_ < 0) fail(path_, EBADF);
  if (temp_.empty()) {
    commit();
    return FileDescriptor(-1);
  }
  renameIntoPlace();
  const int fd = fd_;
  fd_ = -1;
  return FileDescriptor(fd);
}

void removeTemporaryFilesNow() noexcept {
  removeTemporaries();
}

void saveFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  file.write(bytes);
  file.commit();
}

namespace {

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Makes a new folder with a short name of its own in `parent`; its path.
std::string makeTemporaryFolder(const std::string& parent, const std::string& shownPath) {
  for (int attempt = 0;; ++attempt) {
    // The name of a temporary file, as a folder: "PARENT/.isd-XXXXXXXX.tmp".
    const std::string name = temporaryName(parent + "/x");
    // 0777 and the process's umask, as any new folder gets.
    if (::mkdir(name.c_str(), 0777) == 0) return name;
    if (errno != EEXIST || attempt >= 100) fail(shownPath, errno);
  }
}

// Removes a temporary folder and the files in it (it holds no folders).
void removeTemporaryFolder(const std::string& folder, const std::vector<FolderFile>& files) {
  for (const FolderFile& f : files) ::unlink((folder + "/" + f.name).c_str());
  ::rmdir(folder.c_str());
}

// Writes the files into the temporary folder `temp`, naming them in `folder` in messages. Two
// are written at a time where a second thread can be had: the files are independent, and a
// large island's tables take most of an export's time. After a failure no further file is
// started; the failure of the first file in the list that failed is thrown.
//
// The files are flushed only once all are written, in the order of the list, and the folder
// once after them: a writer that waited for its file's flush would leave its processor idle
// while the disk catches up, and the writing of each piece has already started the file on its
// way to the disk. The folder is put into place only after every flush.
void writeFilesInto(const std::string& temp, const std::string& folder,
                    const std::vector<FolderFile>& files) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::exception_ptr> errors(files.size());
  std::vector<FileDescriptor> written;
  written.reserve(files.size());
  for (size_t k = 0; k < files.size(); ++k) written.emplace_back(-1);
  // A file taken is always tried, and files are taken in the order of the list: the first
  // file in the list that fails is always among those tried.
  auto writeFiles = [&] {
    for (;;) {
      if (failed.load()) return;
      const size_t k = next++;
      if (k >= files.size()) return;
      const FolderFile& f = files[k];
      try {
        AtomicFileWriter file(temp + "/" + f.name, folder + "/" + f.name);
        f.write([&file](std::string_view piece) { file.write(piece); });
        written[k] = file.commitUnflushed();
      } catch (...) {
        errors[k] = std::current_exception();
        failed = true;
      }
    }
  };
  std::future<void> other = files.size() > 1 ? onSecondThread(writeFiles) : std::future<void>();
  writeFiles();
  if (other.valid()) other.get();
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
  for (size_t k = 0; k < files.size(); ++k) {
    if (!written[k].valid()) continue;
    const std::string shown = folder + "/" + files[k].name;
    if (int err = syncFile(written[k].get())) fail(shown, err);
    if (int err = written[k].close()) fail(shown, err);
  }
  if (int err = syncFolder(temp + "/x")) fail(folder, err);
}

}  // namespace

void saveFolderAtomically(const std::string& folderPath, const std::vector<FolderFile>& files) {
  const std::string folder = withoutTrailingSlashes(folderPath);
  if (folder.empty()) fail(folderPath, ENOENT);
  const std::string parent = folderOf(folder);
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) fail(parent, ec.value());
  struct stat st {};
  const bool exists = ::stat(folder.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail(folder, errno);
  if (exists && !S_ISDIR(st.st_mode)) fail(folder, ENOTDIR);
  // A file already there under one of the names must be one that a file can replace.
  if (exists)
    for (const FolderFile& f : files) {
      struct stat there {};
      const std::string path = folder + "/" + f.name;
      if (::lstat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) fail(path, EISDIR);
    }
  // The temporary folder goes where a rename can move its files into the target: beside it,
  // or inside it when the target is a file system of its own (a mount point).
  struct stat parentStat {};
  const bool inside =
      exists && ::stat(parent.c_str(), &parentStat) == 0 && parentStat.st_dev != st.st_dev;
  const std::string temp = makeTemporaryFolder(inside ? folder : parent, folder);
  try {
    writeFilesInto(temp, folder, files);
    if (!exists && ::rename(temp.c_str(), folder.c_str()) == 0) {
      if (int err = syncFolder(folder)) fail(folder, err);
      return;
    }
    // An existing folder (or one made meanwhile) gets the files one by one.
    for (const FolderFile& f : files) {
      const std::string from = temp + "/" + f.name, to = folder + "/" + f.name;
      if (::rename(from.c_str(), to.c_str()) != 0) fail(to, errno, "Cannot replace");
    }
    ::rmdir(temp.c_str());
    if (int err = syncFolder(folder + "/x")) fail(folder, err);
  } catch (...) {
    removeTemporaryFolder(temp, files);
    throw;
  }
}

}  // namespace isd
