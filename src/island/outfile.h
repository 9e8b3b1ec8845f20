// A file written piece by piece that appears under its name only when it is complete.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace isd {

// Writes into NAME.part beside the target; commit() renames it over the target. Destroyed
// without commit (an error on the way), it removes the partial file, so the target is either
// the old file or the complete new one. Errors throw std::runtime_error with a message.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  void discard() noexcept;

  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

}  // namespace isd
