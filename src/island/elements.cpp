#include "island/elements.h"

#include <string_view>

#include "island/columns.h"
#include "island/tables.h"

namespace isd {

namespace {

RowKind pointRowKind(std::string_view first) {
  return first.empty() ? RowKind::Point : RowKind::FirstPoint;
}

RowKind nativeRowKind(std::string_view id) {
  if (id.empty()) return RowKind::BlankRow;
  return id == kStreetPointMarker ? RowKind::StreetPoint : RowKind::Slot;
}

RowKind riverRowKind(std::string_view setting) {
  if (setting.empty()) return RowKind::CoursePoint;
  if (setting == kBuildBlockMarker) return RowKind::BuildBlock;
  if (setting == kPathBlockMarker) return RowKind::PathBlock;
  return RowKind::River;
}

RowKind constructionRowKind(const SectionTables& g, int row) {
  std::string_view name = g.GetFromGrid(ConstructGrid, ConstructCol::Name, row);
  if (name == kSnapPositionsMarker) {
    // Only a row without Y is the "no positions" marker; a position with X <= 0 is real.
    return g.GetFromGrid(ConstructGrid, ConstructSnapCol::Y, row).empty() ? RowKind::SnapMarker
                                                                          : RowKind::SnapPosition;
  }
  if (!name.empty()) return RowKind::Record;
  // A record whose name reads as empty has no position cells; a type always has them.
  for (int col : {ConstructCol::X, ConstructCol::Y, ConstructCol::Z})
    if (!g.GetFromGrid(ConstructGrid, col, row).empty()) return RowKind::ConstructionType;
  return RowKind::Record;
}

RowKind objectRowKind(const SectionTables& g, int table, int row) {
  std::string_view kind = g.GetFromGrid(table, ObjectCol::Kind, row);
  if (kind.empty())
    return g.GetFromGrid(table, ObjectCol::ID, row).empty() ? RowKind::Continuation
                                                            : RowKind::Object;
  if (kind == "PI") return RowKind::PropertyInfluence;
  if (kind == "BL") return RowKind::Blocking;
  if (kind == "BR") return RowKind::RegisteredShips;
  if (kind == "BS") return RowKind::BoidSpawner;
  if (kind == "W") return RowKind::Wall;
  return RowKind::UnknownMarker;
}

}  // namespace

RowKind rowKind(const SectionTables& g, int table, int row) {
  if (row < 1 || row > g.GetNumLinesInGrid(table)) return RowKind::None;
  switch (table) {
    case BuildBlockGrid:
    case DesertGrid:
    case SurfLinesGrid:
    case CoastBuildGrid:
    case LakeGrid:
    case SandGrid:
    case TerrainGrid:
      return pointRowKind(g.GetFromGrid(table, 0, row));
    case NativesGrid:
      return nativeRowKind(g.GetFromGrid(table, NativeCol::ID, row));
    case RiverGrid:
      return riverRowKind(g.GetFromGrid(table, RiverCol::Setting, row));
    case ConstructGrid:
      return constructionRowKind(g, row);
    case SimpleGrid:
    case HandleGrid:
      return objectRowKind(g, table, row);
    case FogGrid:
    case AIPointGrid:
    case StreetGrid:
    case NatureGrid:
    case GrassGrid:
    case SnapGrid:
    case NamesGrid:
    case OGroupGrid:
    case TextureGrid:
    case HIDGrid:
      return RowKind::Single;
    default:
      return RowKind::None;
  }
}

}  // namespace isd
