// The status table "Zustand": for each structure of an island file how far it is read and
// written, two assessment percentages on coloured cells, and a remark.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace isd {

class StatusTable {
 public:
  static constexpr int kRows = 27;
  static constexpr int kColumns = 6;

  StatusTable();

  const std::string& cell(int col, int row) const;
  void setCell(int col, int row, std::string text);

  // Row I gets the four percentages and the remark; for I > 0 also the colour indices.
  // (Logging the log text and letting the window repaint is the Island's part.)
  void report(int I, int ReadP, int WriteP, int DP, int DEmpty, const std::string& T);
  // Every row 1..26: "0%" four times, empty remark, lowest colour.
  void reset();
  // Row `row` (cells and colours) as `from` has it.
  void copyRow(const StatusTable& from, int row);

  // Colour index of column 3 (ZustCol) or 4 (ZustEmptyCol) for row r, or -1 for none.
  int colourIndex(int col, int row) const;

  // Colors[0..7] as 0xAARRGGBB; an index outside 0..7 has no colour.
  static bool colourOf(int index, uint32_t& argb);

  std::array<int32_t, 31> ZustCol{};
  std::array<int32_t, 31> ZustEmptyCol{};

 private:
  std::array<std::array<std::string, kColumns>, kRows> cells_;
};

// Row titles in column 0.
const char* statusRowTitle(int row);

}  // namespace isd
