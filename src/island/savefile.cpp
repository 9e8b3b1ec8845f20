#include "island/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "island/filedescriptor.h"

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

// A device or pipe takes the bytes as they come: no temporary file, no rename, no fsync
// (most devices cannot sync, and there is nothing on a disk to keep consistent).
void writeDirectly(const std::string& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0) fail(path, errno);
  if (int err = writeAll(fd.get(), bytes)) fail(path, err);
  if (int err = fd.close()) fail(path, err);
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

// A new file beside the target that no one else uses; its descriptor and name.
FileDescriptor createTemporary(const std::string& target, const std::string& shownPath,
                               std::string& name) {
  const std::string stem = target + "." + std::to_string(::getpid());
  for (int attempt = 0;; ++attempt) {
    name = stem + (attempt ? "-" + std::to_string(attempt) : std::string()) + ".part";
    // 0666 and the process's umask, as any new file gets.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return FileDescriptor(fd);
    if (errno != EEXIST || attempt >= 100) fail(shownPath, errno);
  }
}

void replaceRegularFile(const std::string& path, const std::string& target,
                        const struct stat* existing, std::string_view bytes) {
  std::string temp;
  FileDescriptor fd = createTemporary(target, path, temp);
  auto failAndRemove = [&](int err, const char* what = "Cannot write") {
    ::unlink(temp.c_str());
    fail(path, err, what);
  };
  // Keeping the replaced file's permissions is a courtesy: a file system that cannot set
  // them (FAT, some network shares) still gets the content.
  if (existing) (void)::fchmod(fd.get(), existing->st_mode & 07777);
  if (int err = writeAll(fd.get(), bytes)) failAndRemove(err);
  if (int err = syncFile(fd.get())) failAndRemove(err);
  if (int err = fd.close()) failAndRemove(err);
  if (::rename(temp.c_str(), target.c_str()) != 0) failAndRemove(errno, "Cannot replace");
  // The rename itself reaches the disk with the folder. A file system that cannot sync a
  // folder says EINVAL; the file is then as safe as that file system makes it.
  FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) {
    const int err = syncFile(folder.get());
    if (err != 0 && err != EINVAL) fail(path, err);
  }
}

}  // namespace

void saveFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) fail(path, ENOENT);
  const std::string target = followLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) fail(path, errno);
    replaceRegularFile(path, target, nullptr, bytes);
    return;
  }
  if (S_ISDIR(st.st_mode)) fail(path, EISDIR);
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
    writeDirectly(target, bytes);
    return;
  }
  if (!S_ISREG(st.st_mode))
    throw SaveError("Cannot write " + path + ": not a regular file, a device or a pipe");
  replaceRegularFile(path, target, &st, bytes);
}

}  // namespace isd
