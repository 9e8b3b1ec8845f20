#include "tool/commands.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>

#include "island/csvimport.h"
#include "island/editorlist.h"
#include "island/exports.h"
#include "island/filecheck.h"
#include "island/islandfile.h"
#include "island/load.h"
#include "island/newisland.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/systemlocale.h"
#include "island/write.h"
#include "island/zoomarea.h"
#include "island/zoommerge.h"
#include "largeisland.h"

namespace fs = std::filesystem;

namespace isdtool {

namespace {

void writeText(const fs::path& path, const std::string& text) {
  isd::saveFileAtomically(path.string(), text);
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// A position of the zoom area in tiles.
int32_t tileArgument(const std::string& text, const std::string& what) {
  return parseNumber(text, what, std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max());
}

// An input file read whole under the island loader's rules (a regular file of at most 1 GiB),
// or a runtime_error naming it and the reason.
std::string readWholeFile(const std::string& path) {
  std::string bytes;
  if (const isd::LoadResult read = isd::readInputFile(path, bytes); !read)
    throw std::runtime_error("Reading " + path + " failed: " + read.failure);
  return bytes;
}

// The message for a bus error while an island file is mapped, made before the load: the
// handler may only write it.
char shortenedMessage[PATH_MAX + 128];
size_t shortenedLength = 0;

extern "C" void islandFileShortened(int) {
  (void)!::write(STDERR_FILENO, shortenedMessage, shortenedLength);
  isd::removeTemporaryFilesNow();
  ::_exit(1);
}

}  // namespace

void endAsAFailedLoadWhenShortened(const std::string& path) {
  const std::string message =
      "isdtool: Loading " + path + " failed: the file was shortened while it was read\n";
  shortenedLength = std::min(message.size(), sizeof shortenedMessage);
  std::memcpy(shortenedMessage, message.data(), shortenedLength);
  struct sigaction handler {};
  handler.sa_handler = islandFileShortened;
  sigemptyset(&handler.sa_mask);
  ::sigaction(SIGBUS, &handler, nullptr);
}

int writeIsland(Session& s, const std::string& out) {
  const isd::WrittenIsland written = isd::writeIslandFile(s.isl, out);
  std::cout << "Schreibe " << out << "   " << written.bytes << " bytes\n";
  return 0;
}

Session::Session(const std::string& folder) : programFolder(folder) {
  isl.setListener(this);
  isl.setDecimalSeparator(isd::systemDecimalSeparator());
  isl.refs.load(isd::supportFolders(folder));
}

std::string programFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

int runCommandLine(const Command& c, const std::vector<std::string>& args,
                   const std::string& folder) {
  try {
    const Invocation inv = parseArguments(c, args);
    // The session lives until the process ends: the system takes back a large island's memory
    // at once, while taking its tables down piece by piece would cost milliseconds after the
    // command's work is done.
    static Session* session = nullptr;
    session = new Session(folder);
    return c.run(*session, inv);
  } catch (const UsageError& e) {
    std::cerr << "isdtool: " << e.what() << "\nUsage: isdtool " << usageLine(c) << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "isdtool: " << e.what() << "\n";
    return 1;
  }
}

int runRenderProgram(Session& s, const Invocation& inv) {
  // The helper parses the same command line again: the options (render has no switches) as
  // "--name=value", then "--" so that no argument is taken for an option.
  std::vector<std::string> args;
  for (const auto& [name, value] : inv.options) args.push_back("--" + name + "=" + value);
  args.push_back("--");
  args.insert(args.end(), inv.arguments.begin(), inv.arguments.end());

  // Beside isdtool in a build, in the helper folder of an installation.
  const fs::path folder = s.programFolder;
  const fs::path candidates[] = {folder / kRenderProgram,
                                 folder / ISD_HELPER_FROM_BIN / kRenderProgram};
  for (const fs::path& program : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) continue;
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(name.c_str(), argv.data());
    throw std::runtime_error("cannot start " + name + ": " + std::strerror(errno));
  }
  throw std::runtime_error(std::string("the pictures are drawn by ") + kRenderProgram +
                           ", which is neither beside isdtool nor in " +
                           (folder / ISD_HELPER_FROM_BIN).lexically_normal().string());
}

isd::FileCheck loadOrThrow(Session& s, const std::string& path, isd::InputMode mode,
                           isd::StructureLook look) {
  if (mode == isd::InputMode::Mapped) endAsAFailedLoadWhenShortened(path);
  const isd::LoadResult read = isd::OpenIsland(s.isl, path, {}, mode, look);
  if (!read) throw std::runtime_error("Loading " + path + " failed: " + read.failure);
  return read.file;
}

int runExport(Session& s, const Invocation& inv) {
  const std::string& outDir = inv.arguments[1];
  const bool asXml = inv.has("xml");
  // The tables are all the export needs of the file once it is read.
  const isd::FileCheck check =
      loadOrThrow(s, inv.arguments[0], isd::InputMode::Mapped, isd::StructureLook::Look);
  // The tables hold what the readers found; the editor warns when that cannot be the whole
  // island, and so does the export.
  if (!check.intact())
    std::cerr << "isdtool: " << inv.arguments[0] << ": " << check.warning() << "\n";
  // The log from "Get Globals" on (the lines before belong to the window's own flow).
  std::vector<std::string> log;
  bool started = false;
  for (const auto& l : s.lines) {
    started = started || l == "Get Globals";
    if (started) log.push_back(l);
  }
  std::vector<std::string> summary;
  for (const auto& [name, value] : isd::summaryPanels(s.isl)) summary.push_back(name + "=" + value);
  auto text = [](std::string bytes) {
    return [bytes = std::move(bytes)](const isd::ByteSink& sink) { sink(bytes); };
  };
  isd::ExportOptions options;
  options.asXml = asXml;
  options.statusAsCsv = true;
  options.extraFiles = {{"log.txt", text(crlfLines(log))},
                        {"summary.txt", text(crlfLines(summary))}};
  // Every file is written before any is moved into the folder: a failure leaves it as it was.
  isd::exportAllTables(s.isl, outDir, options);
  return 0;
}

int runRewrite(Session& s, const Invocation& inv) {
  // The writer needs nothing of the file once it is read.
  loadOrThrow(s, inv.arguments[0], isd::InputMode::Mapped);
  return writeIsland(s, inv.arguments[1]);
}

int runImport(Session& s, const Invocation& inv) {
  const fs::path folder = inv.arguments[1];
  loadOrThrow(s, inv.arguments[0]);
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw std::runtime_error(
        folder.string() + ": " +
        (fs::exists(folder, ec) ? "not a folder" : "No such file or directory"));
  // The section tables and the texture view; the HID list and the status table follow the
  // others, so their files are not read.
  for (int table = 0; table <= isd::TextureGrid; ++table) {
    const fs::path file = folder / (std::string(isd::gridInfo(table).controlName) + ".csv");
    if (!fs::exists(file, ec)) continue;
    std::vector<std::string> notes;
    isd::importTableCsv(s.isl, table, readWholeFile(file.string()), file.string(), &notes);
    // Where the island now holds other texts than the file: derived cells and canonical
    // spellings.
    for (const std::string& note : notes) std::cerr << note << "\n";
  }
  return writeIsland(s, inv.arguments[2]);
}

int runGenerateLarge(Session& s, const Invocation& inv) {
  LargeIslandOptions options;
  if (inv.arguments.size() > 2)
    options.objects =
        parseNumber(inv.arguments[2], "OBJECTS", 0, std::numeric_limits<int32_t>::max());
  if (inv.has("copies"))
    options.otherCopies = parseNumber(inv.value("copies"), "--copies", 1, 100000);
  loadOrThrow(s, inv.arguments[0]);
  const std::string bytes = makeLargeIsland(s.isl, options);
  isd::saveFileAtomically(inv.arguments[1], bytes);
  std::cout << inv.arguments[1] << ": " << bytes.size() << " bytes\n";
  return 0;
}

int runNew(Session& s, const Invocation& inv) {
  using isd::kNewIslandMaxSize, isd::kNewIslandMinSize;
  const int size = parseNumber(inv.value("size", std::to_string(isd::kNewIslandDefaultSize)),
                               "--size", kNewIslandMinSize, kNewIslandMaxSize);
  const int clime =
      parseNumber(inv.value("climate", "0"), "--climate", isd::kClimeOkzident, isd::kClimeOrient);
  const int difficulty =
      parseNumber(inv.value("difficulty", "0"), "--difficulty", 0, isd::kMaxDifficulty);
  // The template start of a freshly started editor, then its "Test Insel schreiben".
  isd::startNewIsland(s.isl, size, clime, difficulty);
  isd::reportTemplateRows(s.isl);
  return writeIsland(s, inv.arguments[0]);
}

int runZoomAreaSave(Session& s, const Invocation& inv) {
  const int k = parseNumber(inv.arguments[1], "STRUCTURE", 1, isd::kStructureCount - 1);
  const isd::TileRect area{
      tileArgument(inv.arguments[2], "LEFT"), tileArgument(inv.arguments[3], "TOP"),
      tileArgument(inv.arguments[4], "RIGHT"), tileArgument(inv.arguments[5], "BOTTOM")};
  loadOrThrow(s, inv.arguments[0]);
  // What the zoom window holds after the structure was chosen on the page "Editor", and what
  // its save writes for the area.
  isd::PrepareEditorInfo(s.isl, k);
  isd::FillEditorInfo(s.isl, k);
  const isd::TileRect frame = isd::zoomDataFrame(s.isl.grids, area);
  writeText(inv.arguments[6], isd::zoomAreaFileText(s.isl.grids, k, area, frame));
  return 0;
}

int runZoomAreaAdd(Session& s, const Invocation& inv) {
  const int32_t left = tileArgument(inv.arguments[2], "LEFT");
  const int32_t top = tileArgument(inv.arguments[3], "TOP");
  loadOrThrow(s, inv.arguments[0]);
  const std::vector<std::string> lines = isd::zoomAreaFileLines(readWholeFile(inv.arguments[1]));
  // The structure the file names is the one edited; a file without one gets GoodFile's word.
  const auto k = isd::zoomAreaFileStructure(lines);
  if (!k) throw std::runtime_error(isd::GoodFile(lines, 0).message);
  const isd::ZoomMergeResult added = isd::mergeZoomAreaFile(s.isl, *k, lines, left, top);
  for (const std::string& line : added.logLines(fs::path(inv.arguments[1]).filename().string()))
    std::cout << line << "\n";
  return writeIsland(s, inv.arguments[4]);
}

}  // namespace isdtool
