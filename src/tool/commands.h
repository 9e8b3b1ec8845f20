// The commands of isdtool over one island session: what each does once its command line is
// parsed (main.cpp holds the table that names and documents them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "island/island.h"
#include "tool/commandline.h"

namespace isdtool {

// The island a command works on, with the log lines the core reports.
struct Session : isd::IslandListener {
  explicit Session(const std::string& programFolder);
  isd::Island isl;
  std::vector<std::string> lines;
  void logLine(std::string_view line) override { lines.emplace_back(line); }
};

// Loads an island file as the editor does; a file that cannot be read is an error.
void loadOrThrow(Session& s, const std::string& path);

int runExport(Session& s, const Invocation& inv);
int runRewrite(Session& s, const Invocation& inv);
int runImport(Session& s, const Invocation& inv);
int runGenerateLarge(Session& s, const Invocation& inv);
int runNew(Session& s, const Invocation& inv);
int runRender(Session& s, const Invocation& inv);
int runZoomAreaSave(Session& s, const Invocation& inv);
int runZoomAreaAdd(Session& s, const Invocation& inv);

// The largest side of a map picture: the drawing holds four pictures of that size at once.
constexpr int kMaxPictureSide = 4096;

// The palette's layer names, comma-separated, for messages and help.
std::string layerNames();
// The layers of a comma-separated list of names (any case, blanks ignored), or every layer
// for "all"; a UsageError that lists the valid names for an unknown one.
std::vector<int> layersByName(const std::string& list);

}  // namespace isdtool
