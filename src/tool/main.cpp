// isdtool: the island core without a screen, for batch export and round-trip checks.
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "island/exports.h"
#include "island/island.h"
#include "island/load.h"
#include "island/numbers.h"
#include "island/savefile.h"
#include "island/write.h"
#include "largeisland.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "Usage: isdtool COMMAND ARGS\n"
    "\n"
    "Commands:\n"
    "  export [--xml] ISLAND OUTDIR  load ISLAND and write every section table into OUTDIR\n"
    "                                (<table>.csv, or <table>.xml with --xml), ZustandGrid.csv,\n"
    "                                log.txt and summary.txt\n"
    "  rewrite ISLAND OUT            load ISLAND, generate the island file anew and save it as "
    "OUT\n"
    "  --help                        show this text\n"
    "\n"
    "Support files (GuidListe.txt, Texturen.txt, EditorHelp.txt) are looked up in the working\n"
    "folder, then beside the program, then in the installed data folder.\n";

struct CollectingListener : isd::IslandListener {
  std::vector<std::string> lines;
  void logLine(std::string_view line) override { lines.emplace_back(line); }
};

// The system's decimal separator, as the editor takes it from the locale.
char systemDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const std::lconv* lc = std::localeconv();
  char sep = (lc && lc->decimal_point && lc->decimal_point[0]) ? lc->decimal_point[0] : '.';
  std::setlocale(LC_NUMERIC, "C");
  return sep;
}

std::string programFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

void loadOrThrow(isd::Island& isl, const std::string& path) {
  if (const isd::LoadResult read = isd::OpenIsland(isl, path); !read)
    throw std::runtime_error("Loading " + path + " failed: " + read.failure);
}

void writeText(const fs::path& path, const std::string& text) {
  isd::saveFileAtomically(path.string(), text);
}

// Writes a document that comes in pieces straight into its file.
void writePieces(const fs::path& path, const std::function<void(const isd::ByteSink&)>& write) {
  isd::AtomicFileWriter file(path.string());
  write([&file](std::string_view piece) { file.write(piece); });
  file.commit();
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

int runExport(isd::Island& isl, CollectingListener& listener, const std::string& island,
              const std::string& outDir, bool asXml) {
  loadOrThrow(isl, island);
  fs::create_directories(outDir);
  for (int n = 0; n <= isd::kLastGrid; ++n) {
    const isd::StringTable& t = isl.grids.table(n);
    std::string name = isd::gridInfo(n).controlName;
    if (asXml)
      writePieces(fs::path(outDir) / (name + ".xml"),
                  [&t](const isd::ByteSink& sink) { isd::writeTableXml(t, sink); });
    else
      writePieces(fs::path(outDir) / (name + ".csv"),
                  [&t](const isd::ByteSink& sink) { isd::writeTableCsv(t, sink); });
  }
  writeText(fs::path(outDir) / "ZustandGrid.csv", isd::statusAsCsv(isl.zustand));
  // The log from "Get Globals" on (the lines before belong to the window's own flow).
  std::vector<std::string> log;
  bool started = false;
  for (const auto& l : listener.lines) {
    started = started || l == "Get Globals";
    if (started) log.push_back(l);
  }
  writeText(fs::path(outDir) / "log.txt", crlfLines(log));
  std::vector<std::string> summary;
  for (const auto& [name, value] : isd::summaryPanels(isl)) summary.push_back(name + "=" + value);
  writeText(fs::path(outDir) / "summary.txt", crlfLines(summary));
  return 0;
}

int runRewrite(isd::Island& isl, const std::string& island, const std::string& out) {
  loadOrThrow(isl, island);
  // The file goes out in pieces while it is generated, so it is never held whole; a failed
  // write leaves no file.
  isd::AtomicFileWriter file(out);
  isl.out.streamTo([&file](std::string_view piece) { file.write(piece); });
  isd::InitNewIsland(isl);
  isl.out.finishStream();
  file.commit();
  std::cout << "Schreibe " << out << "   " << isl.out.BufWritePos << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  isd::Island isl;
  CollectingListener listener;
  isl.setListener(&listener);
  isl.setDecimalSeparator(systemDecimalSeparator());
  isl.refs.load(isd::supportFolders(programFolder(argv[0])));
  try {
    const std::string& cmd = args[0];
    if (cmd == "export") {
      bool asXml = args.size() > 1 && args[1] == "--xml";
      size_t first = asXml ? 2 : 1;
      if (args.size() != first + 2) throw std::invalid_argument("export needs ISLAND and OUTDIR");
      return runExport(isl, listener, args[first], args[first + 1], asXml);
    }
    if (cmd == "generate-large") {
      if (args.size() != 3 && args.size() != 4)
        throw std::invalid_argument("generate-large needs SEED and OUT");
      isdtool::LargeIslandOptions options;
      if (args.size() == 4) {
        auto n = isd::parseInt32(args[3]);
        if (!n || *n < 0) throw std::invalid_argument("OBJECTS must be a number");
        options.objects = *n;
      }
      loadOrThrow(isl, args[1]);
      std::string bytes = isdtool::makeLargeIsland(isl, options);
      isd::saveFileAtomically(args[2], bytes);
      std::cout << args[2] << ": " << bytes.size() << " bytes\n";
      return 0;
    }
    if (cmd == "rewrite") {
      if (args.size() != 3) throw std::invalid_argument("rewrite needs ISLAND and OUT");
      return runRewrite(isl, args[1], args[2]);
    }
    std::cerr << "isdtool: unknown command \"" << cmd << "\"\n\n" << kUsage;
    return 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << "isdtool: " << e.what() << "\n\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "isdtool: " << e.what() << "\n";
    return 1;
  }
}
