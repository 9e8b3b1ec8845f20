// The island check: what in an island would make the written file inconsistent, or is probably
// a mistake, found by small rules over the section tables, the header, the rasters and the
// texture records.
//
// Errors: the written file would not be what the tables show, or would not hang together
// (a street neighbour that names no street point, two objects with one HID, a cell the file
// cannot hold, a polygon of two corners...). Warnings: probably a mistake (a position outside
// the island, a GUID the GUID list does not name, two equal objects on one spot...).
//
// Every finding belongs to one table (or to the island's header and rasters), so an editor can
// check again only the tables an edit touched: checkTable of each table that
// tablesCheckedWith names for the edited one, in place of their previous findings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace isd {

struct Island;

enum class Severity : uint8_t { Error, Warning };

// The part of a finding that is no section table: the header, the rasters and the texture
// records.
constexpr int kIslandPart = -2;

struct Finding {
  Severity severity = Severity::Error;
  int table = kIslandPart;  // 0..20, or kIslandPart
  int row = 0;              // the table row (1..N); 0 when the finding concerns no row
  int element = 0;          // the element of that row (1..); 0 when none
  int column = -1;          // the column; -1 when the finding concerns the whole row or element
  std::string code;         // short and stable, for scripts: "street-neighbour"
  std::string message;      // what is wrong, in the user's words

  bool operator==(const Finding&) const = default;
};

// Every finding of the island: the header and rasters first, then table by table, each in the
// order of its rows.
std::vector<Finding> checkIsland(const Island& isl);

// The findings that belong to table n (0..20), or to the header and rasters (kIslandPart), as
// checkIsland gives them for that part.
std::vector<Finding> checkTable(const Island& isl, int table);

// The findings of the rules that look at one row alone (cell values, a position outside the
// island, an unknown GUID, a list and its count...) for rows first..last of table n: what an
// edit of those rows may have brought.
std::vector<Finding> checkRows(const Island& isl, int table, int first, int last);

// Checks an island again and again, as an editor does after every edit: it remembers what the
// rules that look at one row alone found in each row (most of the work on a large island), by
// the row's content, and runs them again only for rows it has not seen so. The rules that look
// at a table or at several run every time. Rows moved by an insertion or removal of rows are
// still recognised.
class IslandChecker {
 public:
  IslandChecker();
  ~IslandChecker();
  IslandChecker(IslandChecker&&) noexcept;
  IslandChecker& operator=(IslandChecker&&) noexcept;

  // As checkIsland.
  std::vector<Finding> check(const Island& isl);
  // The findings of the given parts (tables 0..20, kIslandPart), part after part; after an
  // edit of table n, the parts tablesCheckedWith(n) replace their previous findings.
  std::vector<Finding> check(const Island& isl, const std::vector<int>& parts);

  struct Memory;

 private:
  std::unique_ptr<Memory> memory_;
};

// The parts (tables 0..20 and kIslandPart) whose findings can change when table n changes, n
// among them; for kIslandPart (the header, the rasters, the texture records) every part.
std::vector<int> tablesCheckedWith(int table);

// The name of a finding's part: the table's control name ("StreetGrid") or "Island".
std::string findingPartName(int table);

// How many findings are errors.
int errorCount(const std::vector<Finding>& findings);

// The codes of the rules with their severity and a line that explains them, for help texts.
struct CheckRule {
  const char* code;
  Severity severity;
  const char* explanation;
};
const std::vector<CheckRule>& checkRules();

}  // namespace isd
