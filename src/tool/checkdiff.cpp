// isdtool check and isdtool diff: the island check and the island diff of the core, as lines
// for people or as JSON for scripts.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "island/check.h"
#include "island/diff.h"
#include "island/editrules.h"
#include "island/load.h"
#include "island/reference.h"
#include "island/structures.h"
#include "tool/commands.h"

namespace isdtool {

namespace {

// ---- JSON ----
// The output is flat objects of strings and numbers, so a small writer does; cell texts are
// bytes, taken as UTF-8 where they are valid and as Latin-1 otherwise, as the editor shows
// them.

std::string jsonString(const std::string& bytes) {
  const std::string text = isd::isValidUtf8(bytes) ? bytes : isd::latin1ToUtf8(bytes);
  std::string out = "\"";
  // The byte is taken as unsigned so that bytes of 0x80 and above compare above 0x20 and are
  // copied, not escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// One JSON object, its members in the order they are added.
class JsonObject {
 public:
  // Text values are quoted and escaped, numbers are written bare, and null writes the JSON
  // literal; each returns the object so that calls chain.
  JsonObject& text(const std::string& name, const std::string& value) {
    return member(name, jsonString(value));
  }
  JsonObject& number(const std::string& name, int64_t value) {
    return member(name, std::to_string(value));
  }
  JsonObject& null(const std::string& name) { return member(name, "null"); }
  std::string str() const { return "{" + body_ + "}"; }

 private:
  // A comma goes before every member but the first; the member name is escaped like any value.
  JsonObject& member(const std::string& name, const std::string& value) {
    if (!body_.empty()) body_ += ", ";
    body_ += jsonString(name) + ": " + value;
    return *this;
  }
  std::string body_;
};

// An empty list prints "[]". Otherwise each object goes on its own line after one blank, separated
// by commas, and the closing bracket gets a line of its own.
void printJsonArray(const std::vector<JsonObject>& objects) {
  std::cout << "[";
  for (size_t k = 0; k < objects.size(); ++k) std::cout << (k ? ",\n " : "\n ") << objects[k].str();
  std::cout << (objects.empty() ? "]\n" : "\n]\n");
}

// Loads an island; a file that cannot be loaded is reported and gives exit code 2.
bool loaded(isd::Island& isl, const std::string& path) {
  try {
    // A failed load is caught both as a false LoadResult and as a thrown std::exception; both are
    // reported on stderr and give false. The callers turn that into exit code 2.
    if (const isd::LoadResult read = isd::OpenIsland(isl, path); !read) {
      std::cerr << "isdtool: Loading " << path << " failed: " << read.failure << "\n";
      return false;
    }
  } catch (const std::exception& e) {
    std::cerr << "isdtool: Loading " << path << " failed: " << e.what() << "\n";
    return false;
  }
  return true;
}

const char* severityName(isd::Severity s) {
  return s == isd::Severity::Error ? "error" : "warning";
}

std::string plural(int n, const char* one, const char* many) {
  // For example plural(1, "error", "errors") gives "1 error" and plural(0, ...) gives "0 errors".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ---- The parts of diff --tables ----

std::string lowered(std::string s) {
  // The byte is cast to unsigned char before std::tolower, since a negative char value is not a
  // valid argument to it.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A table's names: its control name and the caption of its page ("SimpleGrid",
// "SimpleObjects"), or its number.
int tableNamed(const std::string& name) {
  // The name must already be lowered. The number is matched as std::to_string gives it, so "7"
  // finds table 7 but "07" finds nothing; the first table that matches wins.
  for (int t = 0; t < 20; ++t) {
    const isd::GridInfo& info = isd::gridInfo(t);
    if (name == lowered(info.controlName) || name == lowered(info.pageCaption) ||
        name == std::to_string(t))
      return t;
  }
  return -1;
}

std::string diffPartNames() {
  std::string names = "Header, Rasters, Textures";
  for (int t = 0; t < 20; ++t) names += std::string(", ") + isd::gridInfo(t).controlName;
  return names;
}

// Without --tables the default DiffParts is returned as it stands. With it, every part is switched
// off and only the named ones are switched back on.
isd::DiffParts diffParts(const Invocation& inv) {
  isd::DiffParts parts;
  if (!inv.has("tables")) return parts;
  parts.header = parts.rasters = parts.textures = false;
  parts.tables.fill(false);
  const std::string list = inv.value("tables");
  size_t start = 0;
  // The loop runs while start <= size, so the piece after a trailing comma, and an empty list,
  // also pass through as empty names and are skipped below. For example "Header, 3" yields
  // "header" and then "3".
  while (start <= list.size()) {
    // find gives npos when no comma is left; clamping it to the size takes the rest of the list
    // and moves start past the end, which ends the loop.
    const size_t comma = std::min(list.find(',', start), list.size());
    std::string given = list.substr(start, comma - start);
    // Blanks are removed anywhere in a piece, not just at its ends, so "Simple Grid" is matched as
    // "simplegrid". The error message quotes the piece with its blanks removed but its case kept.
    given.erase(
        std::remove_if(given.begin(), given.end(), [](unsigned char c) { return std::isspace(c); }),
        given.end());
    const std::string name = lowered(given);
    start = comma + 1;
    if (name.empty()) continue;
    if (name == "header")
      parts.header = true;
    else if (name == "rasters")
      parts.rasters = true;
    else if (name == "textures")
      parts.textures = true;
    else if (const int t = tableNamed(name); t >= 0)
      parts.tables[static_cast<size_t>(t)] = true;
    else
      throw UsageError("unknown part \"" + given + "\" in --tables; the parts are " +
                       diffPartNames() + " (or a table's page caption or number)");
  }
  return parts;
}

// ---- The diff as lines and as JSON ----

std::string shown(const std::string& value) {
  // An empty value is written as "" so that the line still shows where it stands.
  return value.empty() ? "\"\"" : value;
}

std::string elementLabel(int number, const std::string& key) {
  // Element number 0 stands for the rows that come before the first element.
  if (number == 0) return "rows before the first element";
  return "element " + std::to_string(number) + (key.empty() ? "" : " (" + key + ")");
}

std::string rowsText(const isd::RowRange& r) {
  // For example a range holding only row 5 gives "row 5", and rows 5 through 8 give "rows 5 to 8".
  if (r.count() == 1) return "row " + std::to_string(r.first);
  return "rows " + std::to_string(r.first) + " to " + std::to_string(r.last);
}

// Every change is built both as a text line and as a JSON object, so that the output mode only has
// to pick one of the two.
struct DiffLine {
  std::string text;
  JsonObject json;
};

// The output order is the format notes, the header, the tables, the rasters, the texture header
// and then the textures.
std::vector<DiffLine> diffLines(const isd::IslandDiff& d) {
  std::vector<DiffLine> lines;
  auto line = [&](std::string text, JsonObject json) {
    lines.push_back({std::move(text), std::move(json)});
  };
  for (const std::string& f : d.format)
    line("format: " + f,
         JsonObject().text("part", "format").text("kind", "format").text("message", f));
  for (const isd::ValueChange& v : d.header)
    line("Header: " + v.name + " " + shown(v.before) + " -> " + shown(v.after),
         JsonObject()
             .text("part", "Header")
             .text("kind", "changed")
             .text("name", v.name)
             .text("before", v.before)
             .text("after", v.after));
  for (const isd::TableDiff& t : d.tables) {
    const std::string part = isd::gridInfo(t.table).controlName;
    // Every table object starts with the members part, table and kind, so that these come first in
    // each JSON line.
    auto base = [&](const char* kind) {
      JsonObject j;
      j.text("part", part).number("table", t.table).text("kind", kind);
      return j;
    };
    if (t.reordered) line(part + ": the elements stand in another order", base("reordered"));
    for (const isd::ElementChange& c : t.changes) {
      using K = isd::ElementChange::Kind;
      if (c.kind == K::Added) {
        line(part + ": " + elementLabel(c.newElement, c.key) + " added (" + rowsText(c.newRows) +
                 ")",
             base("added")
                 .number("element", c.newElement)
                 .text("key", c.key)
                 .number("firstRow", c.newRows.first)
                 .number("lastRow", c.newRows.last));
        continue;
      }
      if (c.kind == K::Removed) {
        line(part + ": " + elementLabel(c.oldElement, c.key) + " removed (" + rowsText(c.oldRows) +
                 " of the first island)",
             base("removed")
                 .number("oldElement", c.oldElement)
                 .text("key", c.key)
                 .number("oldFirstRow", c.oldRows.first)
                 .number("oldLastRow", c.oldRows.last));
        continue;
      }
      const std::string head = part + ": " + elementLabel(c.newElement, c.key) + " changed: ";
      // Rows are named where the element has more than one.
      const bool singleRow = c.oldRows.count() == 1 && c.newRows.count() == 1;
      for (const isd::CellChange& cell : c.cells) {
        const std::string title = isd::columnTitle(t.table, cell.column);
        // A column without a title is named by its number; a titled column is named by its title
        // in quotes.
        line(head + (singleRow ? "" : "row " + std::to_string(cell.newRow) + " ") + "column " +
                 (title.empty() ? std::to_string(cell.column) : "\"" + title + "\"") + " " +
                 shown(cell.before) + " -> " + shown(cell.after),
             base("changed")
                 .number("element", c.newElement)
                 .number("oldElement", c.oldElement)
                 .text("key", c.key)
                 .number("row", cell.newRow)
                 .number("oldRow", cell.oldRow)
                 .number("column", cell.column)
                 .text("columnTitle", title)
                 .text("before", cell.before)
                 .text("after", cell.after));
      }
      for (int row : c.addedRows)
        line(head + "row " + std::to_string(row) + " added", base("rowAdded")
                                                                 .number("element", c.newElement)
                                                                 .number("oldElement", c.oldElement)
                                                                 .text("key", c.key)
                                                                 .number("row", row));
      for (int row : c.removedRows)
        line(head + "row " + std::to_string(row) + " of the first island removed",
             base("rowRemoved")
                 .number("element", c.newElement)
                 .number("oldElement", c.oldElement)
                 .text("key", c.key)
                 .number("oldRow", row));
    }
  }
  for (const isd::RasterChange& r : d.rasters)
    line(r.name + ": " + plural(r.cells, "cell", "cells") + " changed, x " +
             std::to_string(r.left) + " to " + std::to_string(r.right) + ", y " +
             std::to_string(r.top) + " to " + std::to_string(r.bottom),
         JsonObject()
             .text("part", r.name)
             .text("kind", "raster")
             .number("cells", r.cells)
             .number("left", r.left)
             .number("top", r.top)
             .number("right", r.right)
             .number("bottom", r.bottom));
  for (const isd::ValueChange& v : d.textureHeader)
    line("Textures: " + v.name + " " + shown(v.before) + " -> " + shown(v.after),
         JsonObject()
             .text("part", "Textures")
             .text("kind", "changed")
             .text("name", v.name)
             .text("before", v.before)
             .text("after", v.after));
  for (const isd::TextureChange& c : d.textures) {
    std::string text = "Textures: element " + std::to_string(c.element) + " ";
    // If before is empty and after is "differs", the change is written as "X differs" without an
    // arrow. In the JSON, kind is "added" or "removed" as given and "changed" for everything else.
    if (c.what == "added" || c.what == "removed")
      text += c.what;
    else if (c.before.empty() && c.after == "differs")
      text += "changed: " + c.what + " differs";
    else
      text += "changed: " + c.what + " " + shown(c.before) + " -> " + shown(c.after);
    line(text, JsonObject()
                   .text("part", "Textures")
                   .text("kind", c.what == "added" || c.what == "removed" ? c.what : "changed")
                   .number("element", c.element)
                   .text("name", c.what)
                   .text("before", c.before)
                   .text("after", c.after));
  }
  return lines;
}

}  // namespace

// Returns 2 when the island cannot be loaded, 1 when there is at least one error, and 0 otherwise,
// even if there are warnings.
int runCheck(Session& s, const Invocation& inv) {
  if (!loaded(s.isl, inv.arguments[0])) return 2;
  std::vector<isd::Finding> findings = isd::checkIsland(s.isl);
  // Errors and warnings are counted before --errors-only filters the list, so the summary line and
  // the exit code still cover every finding.
  const int errors = isd::errorCount(findings);
  const int warnings = static_cast<int>(findings.size()) - errors;
  if (inv.has("errors-only"))
    std::erase_if(findings,
                  [](const isd::Finding& f) { return f.severity != isd::Severity::Error; });
  if (inv.has("json")) {
    std::vector<JsonObject> objects;
    for (const isd::Finding& f : findings) {
      JsonObject j;
      j.text("severity", severityName(f.severity)).text("part", isd::findingPartName(f.table));
      // A finding without a table (a negative number) is written with table null.
      if (f.table >= 0)
        j.number("table", f.table);
      else
        j.null("table");
      j.number("row", f.row).number("element", f.element).number("column", f.column);
      // The column title is looked up only for a real column; for a negative column the title is
      // empty.
      j.text("columnTitle", f.column >= 0 ? isd::columnTitle(f.table, f.column) : "");
      j.text("code", f.code).text("message", f.message);
      objects.push_back(j);
    }
    printJsonArray(objects);
  } else {
    for (const isd::Finding& f : findings) {
      std::cout << isd::findingPartName(f.table);
      // The row is shown after the part name only when it is above 0.
      if (f.row > 0) std::cout << ":" << f.row;
      std::cout << ": " << severityName(f.severity) << " " << f.code << ": " << f.message << "\n";
    }
    std::cout << inv.arguments[0] << ": " << plural(errors, "error", "errors") << ", "
              << plural(warnings, "warning", "warnings") << "\n";
  }
  return errors > 0 ? 1 : 0;
}

int runDiff(Session& s, const Invocation& inv) {
  // --tables is read before anything is loaded, so an unknown part fails as a usage error without
  // any file being opened.
  const isd::DiffParts parts = diffParts(inv);
  auto second = std::make_unique<isd::Island>();
  // The second island takes the session island's refs and decimal separator, so that both files
  // are read alike.
  second->refs = s.isl.refs;
  second->setDecimalSeparator(s.isl.decimalSeparator());
  // The first file is loaded into the session island and the second into the new one; if either
  // fails, the result is exit code 2.
  if (!loaded(s.isl, inv.arguments[0]) || !loaded(*second, inv.arguments[1])) return 2;
  const isd::IslandDiff d = isd::diffIslands(s.isl, *second, parts);
  std::vector<DiffLine> lines = diffLines(d);
  if (inv.has("json")) {
    std::vector<JsonObject> objects;
    // The JSON objects are moved out of the lines, which are not used again.
    for (DiffLine& l : lines) objects.push_back(std::move(l.json));
    printJsonArray(objects);
  } else {
    for (const DiffLine& l : lines) std::cout << l.text << "\n";
  }
  // Returns 0 when the islands are equal and 1 when they differ.
  return d.equal() ? 0 : 1;
}

std::string checkRulesHelp() {
  std::string help;
  for (const isd::CheckRule& r : isd::checkRules())
    help += std::string("  ") + r.code + std::string(19 - std::strlen(r.code), ' ') +
            severityName(r.severity) +
            std::string(r.severity == isd::Severity::Error ? 3 : 1, ' ') + r.explanation + "\n";
  return help;
}

std::string diffPartsHelp() {
  return diffPartNames();
}

}  // namespace isdtool
