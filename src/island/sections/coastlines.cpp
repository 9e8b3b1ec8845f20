// Coast building lines: polylines along the coast, each a list of points and a list of
// directions, one per segment. One table row per point; the k-th direction sits in the row of
// point k + 1 together with its value divided by 368640 and the segment's angle.
#include <optional>
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr std::string_view kCData = "CDATA[";
constexpr std::string_view kPointsEnd = "</Points>";
constexpr std::string_view kDirectionsEnd = "</Directions>";

// The state of one reading pass. GridL is the row of the current line's first point; a line
// without points leaves it at the previous line's row.
struct CoastReader {
  Island& isl;
  int GridL = 0;

  int32_t at(int32_t pos, int32_t limit, std::string_view tag) const {
    return isl.in.BufMoveTo(limit, pos, tag);
  }

  void GetPoints(int32_t IFrom, int32_t ITo) {
    const InputBuffer& in = isl.in;
    int32_t P = in.BufMoveTo(ITo, IFrom, kCData);
    if (P < 0 || P > ITo - 5) return;
    GridL = isl.grids.GetNumLinesInGrid(CoastBuildGrid);
    addPointBlobs(isl, CoastBuildGrid, P, ITo);
  }

  std::optional<double> cellNumber(int col, int row) const {
    return parseFraction(isl.grids.GetFromGrid(CoastBuildGrid, col, row), isl.decimalSeparator());
  }

  // The angle of the segment from the point of row R - 1 to the point of row R, taken from the
  // scaled coordinates as the table shows them. A row without point values on either side (a
  // line without points) gets no angle.
  void ShowAngle(int R) {
    auto xa = cellNumber(CoastCol::ScaledX, R - 1), ya = cellNumber(CoastCol::ScaledY, R - 1);
    auto xb = cellNumber(CoastCol::ScaledX, R), yb = cellNumber(CoastCol::ScaledY, R);
    if (!xa || !ya || !xb || !yb) return;
    isl.grids.setCell(
        CoastBuildGrid, CoastCol::Angle, R,
        segmentAngleText(static_cast<float>(*xa), static_cast<float>(*ya), static_cast<float>(*xb),
                         static_cast<float>(*yb), isl.decimalSeparator()));
  }

  // One direction text into row R: as stored, divided by 368640, and the segment's angle.
  void putDirection(int R, const std::string& S) {
    isl.grids.setCell(CoastBuildGrid, CoastCol::Direction, R, S);
    auto units = directionUnitsText(S, isl.decimalSeparator());
    if (!units)
      throw ConversionError::inCell("Cannot read the coast building lines", CoastBuildGrid, R,
                                    CoastCol::Direction, S, "number");
    isl.grids.setCell(CoastBuildGrid, CoastCol::DirectionUnits, R, *units);
    ShowAngle(R);
  }

  void GetDirections(int32_t IFrom, int32_t ITo) {
    if (IFrom < 0 || IFrom > ITo - 5) return;
    int k = 1;
    do {
      std::string S = isl.in.GetStringInBuffer(ITo, IFrom, "<i>");
      if (!S.empty()) {
        const int R = GridL + k;
        // A direction beyond the line's last point belongs to no segment: it is dropped.
        if (R <= isl.grids.GetNumLinesInGrid(CoastBuildGrid)) putDirection(R, S);
        ++k;
      }
      IFrom = isl.in.BufMoveTo(ITo, IFrom, "</i>") - 1;
    } while (IFrom >= 0);
  }

  void read() {
    SectionWindow w = openSection(isl, "<CoastBuildingLines>", "</CoastBuildingLines>");
    const int32_t end = w.end;
    int32_t J = w.J;
    int count = 0;
    if (J > 0 && J < end) {
      do {
        ++count;
        isl.grids.AddStringToGrid(CoastBuildGrid, CoastCol::Number, std::to_string(count), true);
        int32_t K = at(J, end, kPointsEnd) - static_cast<int32_t>(kPointsEnd.size());
        GetPoints(J, K);
        J = at(J, end, "<Directions>");
        // Without "<Directions>" the search for the next line would start over at the top of
        // the file and read the same lines again and again: the section ends here.
        if (J < 0) break;
        K = at(J, end, kDirectionsEnd) - static_cast<int32_t>(kDirectionsEnd.size());
        GetDirections(J, K);
        J = at(J, end, "<Points>");
      } while (J >= 0 && J <= end - 5);
    }
    isl.reportSection(CoastBuildingLinesRow, 80,
                      "param: <Directions> no correlation visible with actual data");
  }
};

struct CoastWriter {
  Island& isl;
  int N = 0;
  int I = 1;

  bool startsLine(int row) const {
    return rowKind(isl.grids, CoastBuildGrid, row) == RowKind::FirstPoint;
  }

  void writePoint(int row) {
    writePointItemOfRow(isl, CoastBuildGrid, row, CoastCol::X, CoastCol::Y);
  }

  // The line's points from row I up to the next numbered row; I ends there.
  void WritePoints() {
    isl.out.AddString("<i><Points>", false);
    do {
      writePoint(I);
      ++I;
    } while (I <= N && !startsLine(I));
    isl.out.AddString("</Points>", true);
  }

  // The directions stand in the rows after the line's first: a line of n points has n - 1.
  void WriteDirs(int FstPoint) {
    OutputBuffer& o = isl.out;
    o.AddString("<Directions>", false);
    for (int row = FstPoint + 1; row < I; ++row) {
      o.AddString("<i>", false);
      o.AddString(isl.grids.GetFromGrid(CoastBuildGrid, CoastCol::Direction, row), false);
      o.AddString("</i>", true);
    }
    o.AddString("</Directions>", true);
    o.AddString("</i>", true);
  }

  void write() {
    isl.out.AddString("<CoastBuildingLines>", false);
    N = isl.grids.GetNumLinesInGrid(CoastBuildGrid);
    I = 1;
    while (I <= N) {
      if (startsLine(I)) {
        isl.log(isl.grids.GetFromGrid(CoastBuildGrid, CoastCol::Number, I));
        const int FstPoint = I;
        WritePoints();
        WriteDirs(FstPoint);
      } else {
        ++I;  // rows before the first numbered row belong to no line
      }
    }
    isl.out.AddString("</CoastBuildingLines>", true);
  }
};

}  // namespace

void GetCoastBuildingLines(Island& isl) {
  CoastReader{isl}.read();
}

void WriteCoastLines(Island& isl) {
  CoastWriter{isl}.write();
}

}  // namespace isd
