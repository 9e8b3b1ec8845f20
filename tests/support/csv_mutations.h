// Seeded mutations of an island's table export, and the check an import of them must pass: an
// accepted import holds what the file holds (apart from derived cells, which the import
// recomputes and announces, and numbers in their canonical spelling), writes an island that
// reads back as it stands and rewrites to the same bytes; a refused one changes nothing.
// Used by the import's differential test and by the mutation run (tests/import_mutations.sh).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "island/csvimport.h"
#include "island/editerror.h"
#include "island/editrules.h"
#include "island/elements.h"
#include "island/exports.h"
#include "island/island.h"
#include "island/tables.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace isdtest {

struct CsvMutation {
  int table = 0;
  std::string text;         // the file to import
  std::string description;  // what was done, for messages
};

namespace mutation_detail {

using Records = std::vector<std::vector<std::string>>;

inline std::string field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

inline std::string csvText(const Records& records) {
  std::string out;
  for (const auto& r : records) {
    for (size_t c = 0; c < r.size(); ++c) out += (c ? "," : "") + field(r[c]);
    out += "\r\n";
  }
  return out;
}

// Another spelling of the same number, where the cell holds one: leading zeros on a whole
// number, trailing zeros cut from a fraction.
inline std::string otherSpelling(const std::string& s, char sep, std::mt19937_64& rng) {
  if (s.empty()) return s;
  const bool negative = s[0] == '-';
  const std::string digits = negative ? s.substr(1) : s;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
    return (negative ? "-" : "") + std::string(1 + rng() % 2, '0') + digits;
  const size_t point = digits.find(sep);
  if (point != std::string::npos &&
      digits.find_first_not_of("0123456789", point + 1) == std::string::npos) {
    std::string cut = s;
    while (cut.back() == '0' && cut.size() > point + (negative ? 3u : 2u)) cut.pop_back();
    return cut;
  }
  return s;
}

}  // namespace mutation_detail

// One to three mutations of the export of one table of `isl` (tables 0..20 with rows): row
// deletions, swaps with the next row, duplicated rows, emptied cells, numbers in another
// spelling, and a cell given another row's text of the same column.
inline CsvMutation mutateExport(const isd::Island& isl, uint64_t seed) {
  using namespace mutation_detail;
  std::mt19937_64 rng(seed);
  std::vector<int> tables;
  for (int n = 0; n <= isd::TextureGrid; ++n)
    if (isl.grids.GetNumLinesInGrid(n) > 0) tables.push_back(n);
  CsvMutation m;
  m.table = tables[rng() % tables.size()];
  const isd::StringTable& t = isl.grids.table(m.table);
  Records records = isd::parseCsv(isd::tableAsCsv(t), "x.csv");
  const int mutations = 1 + static_cast<int>(rng() % 3);
  for (int k = 0; k < mutations && records.size() > 1; ++k) {
    const size_t rows = records.size() - 1;
    const size_t r = 1 + rng() % rows;  // a data record
    const size_t c = rng() % records[r].size();
    switch (rng() % 6) {
      case 0:
        records.erase(records.begin() + static_cast<long>(r));
        m.description += " delete record " + std::to_string(r + 1) + ";";
        break;
      case 1:
        if (r + 1 < records.size()) std::swap(records[r], records[r + 1]);
        m.description += " swap records " + std::to_string(r + 1) + " and the next;";
        break;
      case 2:
        records.insert(records.begin() + static_cast<long>(r), records[r]);
        m.description += " duplicate record " + std::to_string(r + 1) + ";";
        break;
      case 3:
        records[r][c].clear();
        m.description +=
            " empty record " + std::to_string(r + 1) + " field " + std::to_string(c + 1) + ";";
        break;
      case 4:
        records[r][c] = otherSpelling(records[r][c], isl.decimalSeparator(), rng);
        m.description +=
            " respell record " + std::to_string(r + 1) + " field " + std::to_string(c + 1) + ";";
        break;
      default: {
        const size_t other = 1 + rng() % rows;
        records[r][c] = records[other][c];
        m.description += " record " + std::to_string(r + 1) + " field " + std::to_string(c + 1) +
                         " from record " + std::to_string(other + 1) + ";";
        break;
      }
    }
  }
  m.text = csvText(records);
  return m;
}

struct ImportOutcome {
  bool accepted = false;
  std::string fault;  // empty when the import behaved
};

// Imports the mutation into `isl` (loaded, unedited; `reload` loads a fresh island from bytes as
// `isl` was loaded) and checks the result.
template <typename Reload>
ImportOutcome checkMutatedImport(isd::Island& isl, const CsvMutation& m, const Reload& reload) {
  ImportOutcome out;
  const Snapshot before = snapshot(isl);
  const std::string originalBytes = writeIsland(isl);
  std::vector<std::string> notes;
  try {
    isd::importTableCsv(isl, m.table, m.text, "x.csv", &notes);
  } catch (const isd::CsvImportError& e) {
    if (!(snapshot(isl) == before))
      out.fault = "refused, but the tables changed: " + std::string(e.what());
    else if (writeIsland(isl) != originalBytes)
      out.fault = "refused, but the island writes other bytes";
    return out;
  }
  out.accepted = true;
  const isd::SectionTables& g = isl.grids;
  const mutation_detail::Records records =
      isd::parseCsv(isd::tableAsCsv(g.table(m.table)), "x.csv");
  const mutation_detail::Records given = isd::parseCsv(m.text, "x.csv");
  if (records.size() != given.size())
    out.fault = "the table has " + std::to_string(records.size() - 1) + " rows, the file " +
                std::to_string(given.size() - 1);
  bool derivedDiffer = false, spellingDiffers = false;
  for (size_t r = 1; out.fault.empty() && r < records.size(); ++r)
    for (size_t c = 0; c < records[r].size() && c < given[r].size(); ++c) {
      const std::string& shown = records[r][c];
      const std::string& file = given[r][c];
      if (shown == file) continue;
      const int row = static_cast<int>(r), col = static_cast<int>(c);
      if (isd::derivedCell(g, m.table, row, col)) {
        derivedDiffer = true;
        continue;
      }
      std::string canonical;
      try {
        canonical = isd::acceptedCellText(isl, m.table, row, col, file);
      } catch (const isd::EditError&) {
      }
      if (canonical != shown) {
        out.fault = "record " + std::to_string(r + 1) + " field " + std::to_string(c + 1) +
                    ": the file holds \"" + file + "\", the island \"" + shown + "\"";
        break;
      }
      spellingDiffers = true;
    }
  if (out.fault.empty() && (derivedDiffer || spellingDiffers) && notes.empty())
    out.fault = "the table differs from the file, and the import said nothing";
  if (!out.fault.empty()) return out;
  const std::string written = writeIsland(isl);
  isd::Island again;
  reload(again, written);
  if (!(snapshot(again) == snapshot(isl)))
    out.fault = "written and loaded, the tables differ";
  else if (writeIsland(again) != written)
    out.fault = "the written island does not rewrite to itself";
  return out;
}

}  // namespace isdtest
