// The one context object of the core: everything a load, a write or a view needs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "island/buffer.h"
#include "island/records.h"
#include "island/reference.h"
#include "island/status.h"
#include "island/structures.h"
#include "island/tables.h"

namespace isd {

// What the core tells the windows (or the command-line tool).
struct IslandListener {
  virtual ~IslandListener() = default;
  virtual void logLine(std::string_view) {}
  virtual void progressReported(int /*row*/) {}  // the GUI lets Qt process pending events here
  virtual void textureUsed(int /*panel*/, int /*number*/) {}
  virtual void textureHeader(const TextureInfo&) {}
  // Around ClearStringGrids: every table is about to be emptied, and has been.
  virtual void tablesAboutToBeCleared() {}
  virtual void tablesCleared() {}
};

// Which texture numbers the island uses, in order of first use (24 panels, 23 used).
struct TextureUsage {
  static constexpr int kPanels = 24;
  std::array<bool, 512> TextureUsed{};
  int TexNr = 0;
  std::array<std::string, kPanels> panels;
  // Version, tile count x, tile count z, width, height, chunks, as the texture reader shows them.
  std::array<std::string, 6> header;

  void clear() {
    TextureUsed.fill(false);
    TexNr = 0;
    panels.fill(std::string());
    header.fill(std::string());
  }

  // Lists texture number I in the next free panel. Numbers outside 0..511 and numbers already
  // listed are ignored; a new number finds no panel once 23 are used.
  enum class Use { Ignored, Listed, NoPanelLeft };
  Use use(int32_t I) {
    if (I < 0 || I > 511 || TextureUsed[static_cast<size_t>(I)]) return Use::Ignored;
    if (TexNr == kPanels - 1) return Use::NoPanelLeft;
    TextureUsed[static_cast<size_t>(I)] = true;
    panels[static_cast<size_t>(TexNr++)] = std::to_string(I);
    return Use::Listed;
  }
};

struct Island {
  Island();

  IslandDataRec TheIsland;
  TilesRecord TheTiles;
  InputBuffer in;    // ABuf, IISize, IBufPtr and the reading primitives
  OutputBuffer out;  // OutBuf, BufWritePos and the writing primitives
  SectionTables grids;
  StatusTable zustand;
  ReferenceLists refs;
  TextureUsage textures;
  void setListener(IslandListener* l) { listener_ = l ? l : &silent_; }
  IslandListener& listener() { return *listener_; }

  // The decimal separator of the system's number format, handed in by the GUI or the tool.
  void setDecimalSeparator(char c) { grids.decimalSeparator = c; }
  char decimalSeparator() const { return grids.decimalSeparator; }

  // Appends one line to the log.
  void log(std::string_view line) { listener_->logLine(line); }

  // One row of the status table; a log text of more than one character is also logged.
  void ProgressReport(int I, int ReadP, int WriteP, int DP, int DEmpty, const std::string& S,
                      const std::string& T);
  // Shorthand for the section readers: read and write 100, both assessments DP.
  void reportSection(StatusRow row, int DP, const std::string& remark) {
    ProgressReport(row, 100, 100, DP, DP, std::string(), remark);
  }

  // Empties every section table and the status table.
  void ClearStringGrids();

  // Shows the texture block's header values (and the number of elements) in the panels.
  void ShowTextureHeader();

  // Lists texture number I in the next free panel (numbers outside 0..511 are ignored).
  void SetTextureUsed(int32_t I);

  std::string GetGUIDString(int32_t I, bool GUIDs) const { return refs.GetGUIDString(I, GUIDs); }
  void InsertHID(int64_t L, std::string_view S, std::string_view T) {
    if (heldHIDs) {
      heldHIDs->add(L, S, T);
      return;
    }
    grids.InsertHID(L, S, T);
  }

  // Enters the entries of `list` as InsertHID enters them one after the other.
  void adoptHIDs(HIDEntryList&& list) {
    if (!heldHIDs) return grids.adoptHIDs(std::move(list));
    list.forEach([this](int64_t hid, std::string_view table, std::string_view text) {
      heldHIDs->add(hid, table, text);
    });
    list.clear();
  }

  // While set, InsertHID keeps its entries here instead of entering them: a helper island that
  // reads sections on another thread hands them to the island later, in file order.
  HIDEntryList* heldHIDs = nullptr;

 private:
  IslandListener silent_;
  IslandListener* listener_ = &silent_;
};

}  // namespace isd
