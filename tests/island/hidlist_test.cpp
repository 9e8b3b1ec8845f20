#include "island/hidlist.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/editorlist.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/structures.h"
#include "island/zoommerge.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace {

using isd::Island;

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

TEST(NextFreeHID, IsOneAboveTheLargestHIDOfTheList) {
  Island empty;
  empty.grids.resetTables();
  EXPECT_EQ(isd::nextFreeHID(empty), 1);

  Island isl;
  isdtest::loadEverySection(isl, false);
  const int last = isl.grids.GetNumLinesInGrid(isd::HIDGrid);
  const int64_t largest = std::stoll(std::string(isl.grids.GetFromGrid(isd::HIDGrid, 0, last)));
  EXPECT_EQ(isd::nextFreeHID(isl), largest + 1);
  // A duplicated object takes it.
  isd::duplicateElement(isl, isd::NatureGrid, 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NatureGrid, isd::NatureCol::ID, 2),
            std::to_string(largest + 1));
}

// An island whose first nature object holds the largest HID a file can hold.
void giveTheLargestHID(Island& isl) {
  isdtest::loadEverySection(isl, false);
  isd::setCell(isl, isd::NatureGrid, 1, isd::NatureCol::ID, std::to_string(kLargest));
  ASSERT_EQ(isd::largestHID(isl.grids), kLargest);
}

TEST(NextFreeHID, PastTheLargest64BitValueNewObjectsAreRefusedAndNothingChanges) {
  Island isl;
  giveTheLargestHID(isl);
  const std::string before = isdtest::writeIsland(isl);
  EXPECT_THROW(isd::nextFreeHID(isl), isd::EditError);
  EXPECT_THROW(isd::hidAfter(kLargest), isd::EditError);
  EXPECT_EQ(isd::hidAfter(kLargest - 1), kLargest);

  // Duplicating an object would give two objects one HID.
  try {
    isd::duplicateElement(isl, isd::NatureGrid, 1);
    ADD_FAILURE() << "the duplicate was made";
  } catch (const isd::EditError& e) {
    EXPECT_NE(std::string(e.what()).find("9223372036854775807"), std::string::npos) << e.what();
  }
  EXPECT_EQ(isdtest::writeIsland(isl), before);

  // Adding the island's own nature objects again: each needs a new HID, and none is left. The
  // file is refused instead of wrapping around to the smallest HID.
  const isd::TileRect whole{0, isdtest::EverySection::kSide, isdtest::EverySection::kSide, 0};
  const int k = isd::NatureObjectsStructure;
  isd::PrepareEditorInfo(isl, k);
  isd::FillEditorInfo(isl, k);
  const std::vector<std::string> lines = isd::zoomAreaFileLines(
      isd::zoomAreaFileText(isl.grids, k, whole, isd::zoomDataFrame(isl.grids, whole)));
  try {
    isd::mergeZoomAreaFile(isl, k, lines, whole.Left, whole.Top);
    ADD_FAILURE() << "the file was added";
  } catch (const isd::ZoomFileError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Datenblock ab Zeile"), std::string::npos) << message;
    EXPECT_NE(message.find("No HID is free"), std::string::npos) << message;
  }
  EXPECT_EQ(isdtest::writeIsland(isl), before);
}

}  // namespace
