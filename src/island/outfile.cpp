/*
 * Writes into PATH.part and renames it over PATH only on commit. A null file_ marks the writer as
 * closed. Every failure path closes the partial file and removes it.
 */
#include "island/outfile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace isd {

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  temp_ = path_ + ".part";
  file_ = std::fopen(temp_.c_str(), "wb");
  if (!file_) throw std::runtime_error("Cannot create " + temp_);
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

void AtomicFileWriter::discard() noexcept {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (!file_) throw std::runtime_error("Cannot write " + temp_ + ": already closed");
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    discard();
    throw std::runtime_error("Cannot write " + temp_);
  }
}

void AtomicFileWriter::commit() {
  if (!file_) throw std::runtime_error("Cannot write " + temp_ + ": already closed");
  // fflush and ferror catch buffered write errors that fwrite did not report.
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  // file_ is cleared before any throw, so the destructor's discard does not close the file a
  // second time.
  file_ = nullptr;
  std::error_code ec;
  if (!flushed || !closed) {
    std::filesystem::remove(temp_, ec);
    throw std::runtime_error("Cannot write " + temp_);
  }
  // The error_code form lets a failed rename remove the partial file before throwing its message.
  std::filesystem::rename(temp_, path_, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
    throw std::runtime_error("Cannot replace " + path_ + ": " + ec.message());
  }
}

}  // namespace isd
