// Writing an island to its file: the one way the editor's Save, Save As and "Test Insel
// schreiben" and every command of the tool that writes an island do it.
#pragma once

#include <cstdint>
#include <string>

namespace isd {

struct Island;

struct WriteIslandOptions {
  // Keep the file already at the path (a regular file) as path + ".bak" before replacing it.
  bool keepBackup = false;
};

struct WrittenIsland {
  uint64_t bytes = 0;  // the size of the file written
};

// Generates the island file (InitNewIsland) and saves it under path as saveFileAtomically does:
// streamed into a temporary file beside it piece by piece while it is generated, so it is never
// held whole, and renamed over the file at the end. With keepBackup, the old file is read and
// saved atomically as path + ".bak" just before the rename; the backup is made only once the
// new file is complete.
//
// Failures throw, and leave the file at path as it was and no temporary file:
// WriteError or ConversionError from the writer (then no backup is made either); SaveError
// with the system's reason when the file or its backup cannot be read, written or renamed
// ("Cannot read PATH to keep it: REASON" for an old file that cannot be read).
// While streaming, the output buffer hands the file on: afterwards it holds none of it.
WrittenIsland writeIslandFile(Island& isl, const std::string& path,
                              const WriteIslandOptions& options = {});

}  // namespace isd
