// The commands of isdtool over one island session: what each does once its command line is
// parsed (main.cpp holds the table that names and documents them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "island/filecheck.h"
#include "island/island.h"
#include "island/load.h"
#include "tool/commandline.h"

namespace isdtool {

// The island a command works on, with the log lines the core reports.
struct Session : isd::IslandListener {
  explicit Session(const std::string& folder);
  std::string programFolder;  // the folder of the running program
  isd::Island isl;
  std::vector<std::string> lines;
  void logLine(std::string_view line) override { lines.emplace_back(line); }
};

// Every command, in the order the help lists them. A command is added by adding its entry.
std::vector<Command> commandTable();

// The folder of the running program (for its support files and helper programs).
std::string programFolder(const char* argv0);

// Parses the arguments after the command's name, runs the command on a new session and reports
// a failure as isdtool does: a usage error with the command's usage line (exit code 2), any
// other error on one line (exit code 1).
int runCommandLine(const Command& c, const std::vector<std::string>& args,
                   const std::string& programFolder);

// Loads an island file as the editor does; a file that cannot be read is an error. Returns the
// look at the file's structure made while it was read.
// A mapped island file that another program shortens while it is read would end the tool with
// a bus error at the first byte the file no longer has: from this call on, the tool ends as a
// failed load of `path` instead ("Loading PATH failed: the file was shortened while it was
// read", exit code 1), and leaves no temporary file behind.
void endAsAFailedLoadWhenShortened(const std::string& path);

// With InputMode::Mapped (for commands that need nothing of the file once it is read) the
// file is mapped, and a file shortened while it is read ends the tool as a failed load. The
// file's structure is looked at only for a command that warns of it (StructureLook::Look).
isd::FileCheck loadOrThrow(Session& s, const std::string& path,
                           isd::InputMode mode = isd::InputMode::Read,
                           isd::StructureLook look = isd::StructureLook::Skip);
// Generates the island file from the records and tables and saves it, with the editor's line
// "Schreibe <file>   <bytes> bytes". A failed write leaves no file.
int writeIsland(Session& s, const std::string& out);

int runExport(Session& s, const Invocation& inv);
int runRewrite(Session& s, const Invocation& inv);
int runImport(Session& s, const Invocation& inv);
// The nature brush over a rectangle: plants, or removes, nature or grass objects.
int runPaintNature(Session& s, const Invocation& inv);
int runClearNature(Session& s, const Invocation& inv);
int runGenerateLarge(Session& s, const Invocation& inv);
int runNew(Session& s, const Invocation& inv);
// The map pictures are drawn by a second program, isdtool-render, so that the picture libraries
// are loaded only for them: runRenderProgram hands the command line over to it, which runs
// runRender.
int runRenderProgram(Session& s, const Invocation& inv);
constexpr const char* kRenderProgram = "isdtool-render";
int runRender(Session& s, const Invocation& inv);
int runZoomAreaSave(Session& s, const Invocation& inv);
int runZoomAreaAdd(Session& s, const Invocation& inv);
// The island check (exit code 1 when it finds errors, 2 when the island cannot be loaded) and
// the island diff (1 when the islands differ, 2 when one cannot be loaded).
int runCheck(Session& s, const Invocation& inv);
int runDiff(Session& s, const Invocation& inv);
// For their help: the check's rules, one line each; the names that --tables of diff takes.
std::string checkRulesHelp();
std::string diffPartsHelp();

// The largest side of a map picture: the drawing holds four pictures of that size at once.
constexpr int kMaxPictureSide = 4096;

// The palette's layer names, comma-separated, for messages and help.
std::string layerNames();
// The layers of a comma-separated list of names (any case, blanks ignored), or every layer
// for "all"; a UsageError that lists the valid names for an unknown one.
std::vector<int> layersByName(const std::string& list);

}  // namespace isdtool
