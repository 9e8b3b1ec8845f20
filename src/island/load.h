// The load driver: the file into the input buffer, then the header and every section.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "island/filecheck.h"

namespace isd {

struct Island;

// Whether a file could be read, and why not: the system's reason ("No such file or
// directory", "Permission denied", "Is a directory"), "not a regular file", or that it is too
// large for the input buffer. Tests as true when the file was read.
struct LoadResult {
  LoadResult() = default;
  LoadResult(std::string why) : failure(std::move(why)) {}  // NOLINT: a reason converts
  std::string failure;                                      // empty when the file was read
  // What the look at the file's structure found (checkIslandFile), for OpenIsland of a file
  // that was read and looked at (left as it starts with StructureLook::Skip).
  FileCheck file;
  explicit operator bool() const { return failure.empty(); }
};

// The largest file the input buffer takes (its length and positions are 32-bit).
constexpr int64_t kMaxIslandFileSize = 2147483646;

// The largest other input file read whole (a table's comma-separated file, a zoom-area
// file): far more than any island's table.
constexpr int64_t kMaxInputFileSize = int64_t{1} << 30;

// Reads a whole input file under the rules of LoadIsland: a regular file only (a pipe or a
// device is refused without waiting for it), at most maxBytes (refused before reading). On
// failure `bytes` stays as it was and the result says why, as LoadIsland says it.
LoadResult readInputFile(const std::string& fileName, std::string& bytes,
                         int64_t maxBytes = kMaxInputFileSize);

// How the file comes into the input buffer: read into memory (it may change on disk afterwards),
// or mapped from the file (nothing copied, and the readers give back the memory of what they
// have read; the file must then not be shortened while the island is loaded, see
// FileBytes::mapped). A file the system cannot map is read.
enum class InputMode { Read, Mapped };

// Reads the whole file into the input buffer. On failure leaves the previously loaded file,
// the records and the tables untouched.
LoadResult LoadIsland(Island& isl, const std::string& fileName, InputMode mode = InputMode::Read);

// The load sequence of the editor, the tool, the tests and the fuzzer: the file into the
// input buffer (LoadIsland) and, when that worked, the texture panels, the section tables and
// the status table emptied, "Panels cleared" logged and every section read (ProcessIsland).
// `afterReading` runs once the file is in the buffer, before anything is emptied: the editor
// empties its log and panels there. A ConversionError from a reader stops the sequence as it
// stops ProcessIsland; a failed read changes nothing and returns the reason. The file's
// structure is looked at (result.file) while the sections are read.
// Whether OpenIsland looks at the file's structure: a caller that shows nothing of it skips
// that pass over the whole file.
enum class StructureLook { Look, Skip };

LoadResult OpenIsland(Island& isl, const std::string& fileName,
                      const std::function<void()>& afterReading = {},
                      InputMode mode = InputMode::Read, StructureLook look = StructureLook::Look);
// The same sequence for file bytes already in memory.
void OpenIsland(Island& isl, std::vector<uint8_t> bytes);

// Resets the island records and rasters before a load (ExplMessage, the path-blocker sizes
// and MaxIslandID keep their values).
void ClearIsland(Island& isl);

// Reads the header and calls every section reader in order. The tables must be empty
// (ClearStringGrids). A ConversionError from a reader stops the load there.
void ProcessIsland(Island& isl);

// The header's used-chunks bit grid.
void Getm_BitGrid(Island& isl);

}  // namespace isd
