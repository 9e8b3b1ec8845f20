#include "island/editrules.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "island/columns.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// What a cell accepts, by what the writer does with it and what the reader gives back.
enum class Rule : uint8_t {
  Derived,     // computed from other cells (elements.h)
  Marker,      // tells the row's kind: changing it changes which rows form an element
  Unwritten,   // the writer writes nothing from it: it must stay empty
  LeftOut,     // the writer leaves the whole row out
  Int16,       // a whole number written as 16 bits
  Int32,       // a whole number read back as the reader formats it
  Int64,       // a position in file units
  IdText,      // an HID: a whole number that the file keeps as it is written
  Int32List,   // whole numbers joined by ","
  Fraction,    // a single-precision number, formatted as the tables format fractions
  NumberText,  // a number that the file keeps as it is written (a coast direction)
  Text,        // any text the file keeps as it is
};

struct CellRule {
  Rule rule = Rule::Unwritten;
  int limit = 0;              // texts: the longest the reader takes, 0 for any length
  bool nonEmpty = false;      // texts: the empty text would change what the row is
  bool noSingleChar = false;  // construction type names: one character reads back as empty
  bool surfName = false;      // surf lines: a name holding "***" is written as an empty name
  bool nonNegative = false;   // AI point IDs: a negative one ends the list on reading
  bool emptyAllowed = false;  // whole numbers held by one row of several (checked on reading back)
};

constexpr CellRule rule(Rule r) {
  CellRule c;
  c.rule = r;
  return c;
}
constexpr CellRule text(int limit = 0, bool nonEmpty = false) {
  CellRule c;
  c.rule = Rule::Text;
  c.limit = limit;
  c.nonEmpty = nonEmpty;
  return c;
}

// The reader takes setting names of up to 40 characters; an empty one leaves the row without
// the name that starts its element.
constexpr CellRule kName = text(40, true);

bool isOneOf(int col, std::initializer_list<int> cols) {
  for (int c : cols)
    if (c == col) return true;
  return false;
}

CellRule shapeRule(int col) {
  if (col == ShapeCol::X || col == ShapeCol::Y) return rule(Rule::Int64);
  return rule(col == ShapeCol::Number ? Rule::Marker : Rule::Unwritten);
}

CellRule surfRule(int table, RowKind kind, int col) {
  switch (col) {
    case SurfCol::Setting: {
      if (kind != RowKind::FirstPoint) return rule(Rule::Marker);
      CellRule c = kName;
      c.surfName = table == SurfLinesGrid;
      return c;
    }
    case SurfCol::X:
    case SurfCol::Y:
    case SurfCol::Z:
      return rule(Rule::Fraction);
    case SurfCol::Value:
      return text();
    default:
      return rule(Rule::Unwritten);
  }
}

CellRule coastRule(RowKind kind, int col) {
  if (col == CoastCol::X || col == CoastCol::Y) return rule(Rule::Int64);
  if (col == CoastCol::Number) return rule(Rule::Marker);
  // A line's first point ends no segment: it has no direction.
  if (col == CoastCol::Direction && kind == RowKind::Point) return rule(Rule::NumberText);
  return rule(Rule::Unwritten);
}

CellRule lakeRule(RowKind kind, int col) {
  const bool first = kind == RowKind::FirstPoint;
  switch (col) {
    case LakeCol::Setting:
      return first ? kName : rule(Rule::Marker);
    case LakeCol::X:
    case LakeCol::Y:
      return rule(Rule::Int64);
    case LakeCol::WaterLevel:
      return rule(first ? Rule::Int32 : Rule::Unwritten);
    default:
      return rule(Rule::Unwritten);
  }
}

CellRule nativeRule(RowKind kind, int col) {
  if (kind == RowKind::BlankRow) return rule(Rule::LeftOut);
  if (kind == RowKind::StreetPoint) {
    if (col == NativeCol::X || col == NativeCol::Y) return rule(Rule::Int64);
    return rule(col == NativeCol::ID ? Rule::Marker : Rule::Unwritten);
  }
  if (isOneOf(col, {NativeCol::X, NativeCol::Y, NativeCol::Z, NativeCol::GateX, NativeCol::GateY,
                    NativeCol::GateZ}))
    return rule(Rule::Int64);
  if (col == NativeCol::BuildDirection || col == NativeCol::GateDirection) return text();
  if (col <= NativeCol::GateID) return rule(Rule::Int32);
  return rule(Rule::Unwritten);
}

CellRule riverRule(RowKind kind, int col) {
  if (kind == RowKind::BuildBlock || kind == RowKind::PathBlock) {
    // The reader keeps the low 32 bits of a blocking point.
    if (col == RiverCol::X || col == RiverCol::Y) return rule(Rule::Int32);
    return rule(col == RiverCol::Setting ? Rule::Marker : Rule::Unwritten);
  }
  switch (col) {
    case RiverCol::Setting:
      return kind == RowKind::River ? kName : rule(Rule::Marker);
    case RiverCol::X:
    case RiverCol::Y:
    case RiverCol::Z:
      return rule(Rule::Fraction);
    case RiverCol::Width:
    case RiverCol::Border:
    case RiverCol::Depth:
      return text();
    default:
      return rule(Rule::Unwritten);
  }
}

CellRule aiPointRule(int col) {
  if (col > AIPointCol::Y) return rule(Rule::Unwritten);
  CellRule c = rule(Rule::Int32);
  c.nonNegative = col == AIPointCol::ID;
  return c;
}

CellRule constructionRule(RowKind kind, int col) {
  switch (kind) {
    case RowKind::Record:
      if (col == ConstructRecordCol::Name) return text(60);
      if (col == ConstructRecordCol::CheckPosition || col == ConstructRecordCol::PlayCounter)
        return rule(Rule::Int32);
      return rule(Rule::Unwritten);
    case RowKind::ConstructionType:
      switch (col) {
        case ConstructCol::Name:
          return rule(Rule::Marker);
        case ConstructCol::X:
        case ConstructCol::Y:
        case ConstructCol::Z:
          return rule(Rule::Int64);
        case ConstructCol::Type:
          return text(10);
        case ConstructCol::Direction:
        case ConstructCol::SnapToHID:
          return text();
        case ConstructCol::TypeName: {
          CellRule c = text(40);
          c.noSingleChar = true;
          return c;
        }
        case ConstructCol::Variation:
        case ConstructCol::PlayerID:
        case ConstructCol::GUID:
          return rule(Rule::Int32);
        default:
          return rule(Rule::Unwritten);
      }
    case RowKind::SnapPosition:
      if (col == ConstructSnapCol::X || col == ConstructSnapCol::Y) return rule(Rule::Int64);
      return rule(col == ConstructSnapCol::Marker ? Rule::Marker : Rule::Unwritten);
    case RowKind::SnapMarker:
      return rule(col <= ConstructSnapCol::X ? Rule::Marker : Rule::Unwritten);
    default:
      return rule(Rule::LeftOut);
  }
}

CellRule streetRule(int col) {
  if (col == StreetCol::X || col == StreetCol::Y) return rule(Rule::Int64);
  if (col == StreetCol::Neighbours) return rule(Rule::Int32List);
  if (col == StreetCol::Type) return rule(Rule::Int32);
  return rule(Rule::Unwritten);
}

// Columns 14..35 in the standard format: the property mesh, whose layout the object row's
// length cell tells (78 bytes in one row, 130 bytes over two).
CellRule meshRule(const SectionTables& g, int table, int row, RowKind kind, int col) {
  const bool fraction =
      col == MeshCol::Float1 || (col >= MeshCol::FirstFloat && col <= MeshCol::LastFloat);
  if (kind == RowKind::Continuation) {
    if (fraction && col != MeshCol::Float1) return rule(Rule::Fraction);
    if (isOneOf(col, {MeshCol::Short, MeshCol::Int4, MeshCol::Int5, MeshCol::Int6,
                      MeshCol::IdleSequenceID}))
      return rule(Rule::Int32);
    return rule(Rule::Unwritten);
  }
  const std::string_view length = g.GetFromGrid(table, MeshCol::Length, row);
  if (length.empty()) return rule(Rule::Unwritten);  // an object without a property mesh
  if (col == MeshCol::Length) return rule(Rule::Marker);
  const bool whole = length == "78";
  if (fraction) return rule(Rule::Fraction);
  if (col == MeshCol::Short) return rule(Rule::Int16);
  if (isOneOf(col, {MeshCol::Int1, MeshCol::Int2, MeshCol::Int3})) return rule(Rule::Int32);
  if (isOneOf(col, {MeshCol::Int4, MeshCol::Int5, MeshCol::Int6, MeshCol::IdleSequenceID}))
    return rule(whole ? Rule::Int32 : Rule::Unwritten);
  return rule(Rule::Unwritten);
}

// Columns 14..35 in the old format: one movement entry per row and the sequence values.
CellRule movementRule(const SectionTables& g, int table, int row, RowKind kind, int col) {
  if (col == MovementCol::Count && kind == RowKind::Object) return rule(Rule::Marker);
  // A row without a time holds no movement entry: an object without one is written without
  // its property mesh, and nothing of these columns is written.
  if (g.GetFromGrid(table, MovementCol::Time, row).empty()) return rule(Rule::Unwritten);
  if (col >= MovementCol::PosX && col <= MovementCol::PosY) return rule(Rule::Fraction);
  if (col >= MovementCol::RotationW && col <= MovementCol::ColorA) return text();
  if (col == MovementCol::Time) return text(20);
  if (col == MovementCol::LastLoopedSequenceSpeed) return text();
  if (isOneOf(col, {MovementCol::RemainingSequenceTime, MovementCol::LastLoopedSequenceID,
                    MovementCol::LastSequenceID, MovementCol::StartSequenceAfterCurrent})) {
    // The sequence values stand in the object's last movement row only; the others are empty.
    CellRule c = rule(Rule::Int32);
    c.emptyAllowed = true;
    return c;
  }
  return rule(Rule::Unwritten);
}

CellRule objectRule(const SectionTables& g, int table, int row, RowKind kind, int col, bool old) {
  switch (kind) {
    case RowKind::Object:
    case RowKind::Continuation:
      if (col >= MeshCol::Int1)
        return old ? movementRule(g, table, row, kind, col) : meshRule(g, table, row, kind, col);
      if (kind == RowKind::Continuation)
        return rule(col <= ObjectCol::ID ? Rule::Marker : Rule::Unwritten);
      switch (col) {
        case ObjectCol::Kind:
          return rule(Rule::Marker);
        case ObjectCol::ID:
          return rule(Rule::IdText);
        case ObjectCol::GUID:
        case ObjectCol::Variation:
        case ObjectCol::PlayerID:
          return rule(Rule::Int32);
        case ObjectCol::X:
        case ObjectCol::Y:
        case ObjectCol::Z:
          return rule(Rule::Int64);
        case ObjectCol::Orientation:
          return text();
        default:
          return rule(Rule::Unwritten);
      }
    case RowKind::Blocking:
      if (col <= SubElementCol::Flag) return rule(Rule::Marker);
      if (g.GetFromGrid(table, SubElementCol::Flag, row) != "1") return rule(Rule::Unwritten);
      switch (col) {
        case HarbourCol::HIDReserved:
          return text(20);
        case HarbourCol::Enabled:
          return text(old ? 10 : 20);
        case HarbourCol::X:
        case HarbourCol::Y:
          return rule(Rule::Int32);  // the reader keeps the low 32 bits
        case HarbourCol::Direction:
          return text();
        default:
          return rule(Rule::Unwritten);
      }
    case RowKind::Wall:
      if (col == SubElementCol::ChildHID) return text();
      if (col == SubElementCol::Invisible) return rule(Rule::Int32);
      return rule(col == SubElementCol::Kind ? Rule::Marker : Rule::Unwritten);
    case RowKind::PropertyInfluence:
    case RowKind::BoidSpawner:
    case RowKind::RegisteredShips:
      return rule(col <= SubElementCol::Flag ? Rule::Marker : Rule::Unwritten);
    default:
      return rule(Rule::LeftOut);
  }
}

CellRule natureRule(int col, bool old) {
  switch (col) {
    case NatureCol::ID:
      return rule(Rule::IdText);
    case NatureCol::GUID:
    case NatureCol::Variation:
    case NatureCol::PlayerID:
    case NatureCol::Invisible:
      return rule(Rule::Int32);
    case NatureCol::X:
    case NatureCol::Y:
    case NatureCol::Z:
      return rule(Rule::Int64);
    case NatureCol::Orientation:
    case NatureCol::Scale:
      return text();
    case NatureCol::RotationW:
    case NatureCol::RotationX:
    case NatureCol::RotationY:
    case NatureCol::RotationZ:
      return old ? text() : rule(Rule::Fraction);
    default:
      return rule(Rule::Unwritten);
  }
}

CellRule splineRule(int col) {
  if (col == SplineCol::Number) return rule(Rule::Marker);
  if (col <= SplineCol::Z) return rule(Rule::Fraction);
  if (col <= SplineCol::Width2) return text();
  return rule(Rule::Unwritten);
}

// The rule of cell (col, row) for a row of the given kind.
CellRule cellRuleOfKind(const SectionTables& g, int table, int row, RowKind kind, int col,
                        bool old) {
  switch (table) {
    case BuildBlockGrid:
    case DesertGrid:
      return shapeRule(col);
    case SurfLinesGrid:
    case SandGrid:
      return surfRule(table, kind, col);
    case CoastBuildGrid:
      return coastRule(kind, col);
    case LakeGrid:
      return lakeRule(kind, col);
    case FogGrid:
      if (col == FogCol::Setting) return kName;  // a fog bank without a name is left out
      return rule(col <= FogCol::Bottom ? Rule::Int32 : Rule::Unwritten);
    case NativesGrid:
      return nativeRule(kind, col);
    case RiverGrid:
      return riverRule(kind, col);
    case AIPointGrid:
      return aiPointRule(col);
    case ConstructGrid:
      return constructionRule(kind, col);
    case StreetGrid:
      return streetRule(col);
    case SimpleGrid:
    case HandleGrid:
      return objectRule(g, table, row, kind, col, old);
    case NatureGrid:
    case GrassGrid:
      return natureRule(col, old);
    case TerrainGrid:
      return splineRule(col);
    case SnapGrid: {
      if (col == SnapCol::HID) {
        CellRule c = rule(Rule::IdText);
        c.limit = 40;
        return c;
      }
      return col == SnapCol::Partner ? text(40) : rule(Rule::Unwritten);
    }
    case NamesGrid: {
      if (col == NameCol::HID) {
        CellRule c = rule(Rule::IdText);
        c.limit = 20;
        return c;
      }
      return col == NameCol::Name ? text() : rule(Rule::Unwritten);
    }
    case OGroupGrid:
      return rule(col == GroupCol::HIDs ? Rule::Int32List : Rule::Unwritten);
    case TextureGrid: {
      // Written from the texture record; the reader takes at most 10 characters.
      CellRule c = rule(col == TextureCol::VertexResolution ? Rule::Int32 : Rule::Unwritten);
      c.limit = 10;
      return c;
    }
    default:
      return rule(Rule::LeftOut);
  }
}

CellRule cellRule(const SectionTables& g, int table, int row, int col, bool old) {
  return cellRuleOfKind(g, table, row, rowKind(g, table, row), col, old);
}

// Why a derived cell at `place` cannot be edited.
std::string derivedRefusal(const DerivedCell& d, int table, int row, const std::string& place) {
  if (d.source >= 0)
    return message(ISD_TRANSLATABLE("isd", "%1: is computed from %2; edit that cell instead"),
                   place, cellPlace(table, row, d.source));
  switch (d.how) {
    case Derivation::ElementNumber:
      return message(ISD_TRANSLATABLE(
                         "isd", "%1: is the element's number, which follows the order of the rows"),
                     place);
    case Derivation::TextureView:
      return message(
          ISD_TRANSLATABLE("isd", "%1: shows the texture records, which follow the loaded file"),
          place);
    case Derivation::HIDList:
      return message(
          ISD_TRANSLATABLE("isd",
                           "%1: lists the HIDs of the object tables (12 to 15), the snap "
                           "partners (17) and the object names (18); edit those instead"),
          place);
    default:
      return message(ISD_TRANSLATABLE("isd", "%1: is computed from the other cells of its row"),
                     place);
  }
}

// ---- Canonical texts ----

struct Canonical {
  bool ok = true;
  std::string text;
  std::string why;  // when !ok: what is wrong with the text, the quoted text its subject
};

// A refusal of text `s` by a template whose %1 is the quoted text.
Canonical refused(std::string_view s, Translatable why) {
  return {false, {}, message(why, quotedCellText(s))};
}
// The same with one more value (%2).
template <typename Value>
Canonical refused(std::string_view s, Translatable why, const Value& value) {
  return {false, {}, message(why, quotedCellText(s), value)};
}

// A whole number in decimal digits, with a minus or none, as the file writes them: refused
// only for its size.
bool wholeNumberText(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why a text is refused where a whole number from lo to hi belongs: "too large" or "too small"
// for a whole number outside the range, else `notNumber` (a template of the quoted text and,
// where it names them, lo and hi).
Canonical wholeNumberRefused(std::string_view s, long long lo, long long hi,
                             Translatable notNumber) {
  if (!wholeNumberText(s)) return {false, {}, message(notNumber, quotedCellText(s), lo, hi)};
  if (s.front() == '-')
    return refused(
        s, ISD_TRANSLATABLE("isd", "%1 is too small: the smallest whole number here is %2"), lo);
  return refused(s, ISD_TRANSLATABLE("isd", "%1 is too large: the largest whole number here is %2"),
                 hi);
}

// The refusal of a text longer than the reader takes.
Canonical tooLong(std::string_view s, int limit) {
  return refused(
      s, ISD_TRANSLATABLE("isd", "%1 is longer than %2 characters, more than the reader takes"),
      limit);
}

Canonical notAFraction(std::string_view s, char sep) {
  return refused(s, ISD_TRANSLATABLE("isd", "%1 is not a number (decimal separator \"%2\")"), sep);
}

Canonical beyondSingle(std::string_view s) {
  return refused(s, ISD_TRANSLATABLE("isd", "%1 is beyond the range of a single-precision number"));
}

// The canonical text of `s` under rule c, or why it is refused. With `judgeOnly` the text is only
// judged: a text that is accepted comes back empty, and nothing is formatted or copied (the
// check of a whole island judges every cell).
Canonical canonicalText(const CellRule& c, std::string_view s, char sep, bool judgeOnly = false) {
  switch (c.rule) {
    case Rule::Int16: {
      auto v = parseInt32(s);
      if (!v || *v < -32768 || *v > 32767)
        return wholeNumberRefused(
            s, -32768, 32767, ISD_TRANSLATABLE("isd", "%1 is not a whole number from %2 to %3"));
      return {true, std::to_string(*v), {}};
    }
    case Rule::Int32: {
      if (c.emptyAllowed && s.empty()) return {true, {}, {}};
      auto v = parseInt32(s);
      if (!v)
        return wholeNumberRefused(
            s, INT32_MIN, INT32_MAX,
            ISD_TRANSLATABLE("isd", "%1 is not a whole number from %2 to %3"));
      if (c.nonNegative && *v < 0)
        return refused(
            s, ISD_TRANSLATABLE(
                   "isd", "%1 is below 0: an AI point with a negative ID ends the list when read"));
      std::string t = std::to_string(*v);
      if (c.limit > 0 && static_cast<int>(t.size()) > c.limit) return tooLong(s, c.limit);
      return {true, std::move(t), {}};
    }
    case Rule::Int64: {
      auto v = parseInt64(s);
      if (!v)
        return wholeNumberRefused(s, INT64_MIN, INT64_MAX,
                                  ISD_TRANSLATABLE("isd", "%1 is not a whole number (64-bit)"));
      return {true, std::to_string(*v), {}};
    }
    case Rule::IdText: {
      if (!parseInt64(s))
        return wholeNumberRefused(s, INT64_MIN, INT64_MAX,
                                  ISD_TRANSLATABLE("isd", "%1 is not a whole number"));
      if (c.limit > 0 && static_cast<int>(s.size()) > c.limit) return tooLong(s, c.limit);
      return {true, std::string(s), {}};
    }
    case Rule::Int32List: {
      std::string t;
      size_t start = 0;
      while (!s.empty()) {
        const size_t comma = s.find(',', start);
        auto v = parseInt32(s.substr(start, comma == s.npos ? s.npos : comma - start));
        if (!v)
          return refused(
              s, ISD_TRANSLATABLE("isd", "%1 is not a list of whole numbers separated by \",\""));
        if (!t.empty()) t += ',';
        t += std::to_string(*v);
        if (comma == s.npos) break;
        start = comma + 1;
      }
      return {true, std::move(t), {}};
    }
    case Rule::Fraction:
    case Rule::NumberText: {
      if (c.rule == Rule::NumberText && s.empty()) return {true, {}, {}};
      if (judgeOnly) {
        switch (fractionKind(s, sep)) {
          case FractionKind::NotANumber:
            return notAFraction(s, sep);
          case FractionKind::BeyondSingle:
            return beyondSingle(s);
          case FractionKind::Single:
            return {};
        }
      }
      auto v = parseFraction(s, sep);
      if (!v) return notAFraction(s, sep);
      if (std::isfinite(*v) && std::fabs(*v) > FLT_MAX) return beyondSingle(s);
      if (c.rule == Rule::NumberText) return {true, std::string(s), {}};
      return {true, formatFraction(static_cast<float>(*v), sep), {}};
    }
    case Rule::Text: {
      if (c.nonEmpty && s.empty())
        return refused(s, ISD_TRANSLATABLE("isd", "%1 is empty; the element needs a name"));
      if (s.find('<') != s.npos)
        return refused(
            s, ISD_TRANSLATABLE("isd", "%1 holds \"<\", which would end the value in the file"));
      if (s.find("CDATA[") != s.npos)
        return refused(
            s, ISD_TRANSLATABLE(
                   "isd", "%1 holds \"CDATA[\", which the reader would take for a data block"));
      if (c.limit > 0 && static_cast<int>(s.size()) > c.limit) return tooLong(s, c.limit);
      if (c.noSingleChar && s.size() == 1)
        return refused(
            s, ISD_TRANSLATABLE(
                   "isd", "%1 is a name of one character, which the reader takes for no name"));
      if (c.surfName && s.find("***") != s.npos && s != "*****")
        return refused(
            s, ISD_TRANSLATABLE("isd", "%1 holds \"***\", which marks a surf line without a name"));
      if (judgeOnly) return {};
      return {true, std::string(s), {}};
    }
    case Rule::Unwritten:
      if (!s.empty())
        return refused(
            s, ISD_TRANSLATABLE("isd",
                                "%1 would not be written: this row holds no value in this column"));
      return {true, {}, {}};
    default:
      return refused(s, ISD_TRANSLATABLE("isd", "%1 cannot be edited"));
  }
}

}  // namespace

std::string columnTitle(int table, int col) {
  if (table < 0 || table > kLastGrid) return {};
  const auto& headers = gridInfo(table).headers;
  if (col >= 0 && col < static_cast<int>(headers.size())) return headers[static_cast<size_t>(col)];
  if (table == ConstructGrid && col == ConstructCol::PlayerID) return "<PlayerID>";
  if (table == ConstructGrid && col == ConstructCol::GUID) return "<GUID>";
  return {};
}

std::string cellPlace(int table, int row, int col) {
  const std::string title = columnTitle(table, col);
  if (title.empty())
    return message(ISD_TRANSLATABLE("isd", "%1, row %2, column %3"), tableCaption(table), row, col);
  return message(ISD_TRANSLATABLE("isd", "%1, row %2, column %3 \"%4\""), tableCaption(table), row,
                 col, title);
}

std::string cellRefusal(const Island& isl, int table, int row, int col) {
  const SectionTables& g = isl.grids;
  if (table < 0 || table > kLastGrid)
    return message(ISD_TRANSLATABLE("isd", "%1 is not a section table"), tableCaption(table));
  if (row < 1 || row > g.GetNumLinesInGrid(table))
    return message(ISD_TRANSLATABLE("isd", "%1: there is no such row"), cellPlace(table, row, col));
  if (col < 0 || col >= g.table(table).storedColumnCount())
    return message(ISD_TRANSLATABLE("isd", "%1: there is no such column"),
                   cellPlace(table, row, col));
  if (auto d = derivedCell(g, table, row, col))
    return derivedRefusal(*d, table, row, cellPlace(table, row, col));
  const CellRule c = cellRule(g, table, row, col, isl.TheIsland.BadFormat);
  switch (c.rule) {
    case Rule::Marker:
      return message(ISD_TRANSLATABLE("isd",
                                      "%1: tells what kind of row this is and which rows form an "
                                      "element; insert or delete rows instead"),
                     cellPlace(table, row, col));
    case Rule::LeftOut:
      return message(ISD_TRANSLATABLE("isd", "%1: the writer leaves this row out of the file"),
                     cellPlace(table, row, col));
    case Rule::Unwritten:
      // A text there (left by a load) can only be cleared; an empty cell stays empty.
      if (g.GetFromGrid(table, col, row).empty())
        return message(ISD_TRANSLATABLE("isd",
                                        "%1: this row holds no value in this column; the writer "
                                        "writes nothing from it"),
                       cellPlace(table, row, col));
      return {};
    case Rule::Derived:
      return message(ISD_TRANSLATABLE("isd", "%1: is computed"), cellPlace(table, row, col));
    default:
      return {};
  }
}

std::string acceptedCellText(const Island& isl, int table, int row, int col, std::string_view text,
                             bool newRow) {
  const CellRule c = cellRule(isl.grids, table, row, col, isl.TheIsland.BadFormat);
  // A new row brings its kind with it: its marker cells stand as given.
  if (newRow && c.rule == Rule::Marker) return std::string(text);
  if (newRow && c.rule == Rule::Unwritten && text.empty()) return {};
  if (std::string why = cellRefusal(isl, table, row, col); !why.empty())
    throw EditError(why, table, row, col);
  Canonical r = canonicalText(c, text, isl.decimalSeparator());
  if (!r.ok)
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1: %2"), cellPlace(table, row, col), r.why),
                    table, row, col);
  return r.text;
}

void findStoredCellFaults(const Island& isl, int table, const RowRange& rows,
                          const std::function<void(int row, StoredCellFault)>& report) {
  if (table < BuildBlockGrid || table > OGroupGrid) return;
  const SectionTables& g = isl.grids;
  const StringTable& t = g.table(table);
  const bool old = isl.TheIsland.BadFormat;
  const char sep = isl.decimalSeparator();
  const int columns = t.storedColumnCount();
  // The derived columns of each kind of row, as bits (no table has 64 columns).
  std::array<uint64_t, 32> derivedOfKind{};
  std::array<bool, 32> known{};
  const int last = std::min(rows.last, g.GetNumLinesInGrid(table));
  for (int row = std::max(rows.first, 1); row <= last; ++row) {
    const RowKind kind = rowKind(g, table, row);
    const size_t k = static_cast<size_t>(kind);
    if (!known[k]) {
      for (const DerivedCell& d : derivedCellsOfKind(table, kind))
        derivedOfKind[k] |= uint64_t{1} << d.column;
      known[k] = true;
    }
    const StringTable::RowView cells = t.row(row);
    for (int col = 0; col < columns; ++col) {
      if (derivedOfKind[k] >> col & 1) continue;
      const CellRule c = cellRuleOfKind(g, table, row, kind, col, old);
      if (c.rule == Rule::Marker || c.rule == Rule::Derived) continue;
      if (c.rule == Rule::LeftOut) {
        report(row,
               {0, true, true,
                message(ISD_TRANSLATABLE("isd", "the writer leaves this row out of the file"))});
        break;
      }
      const std::string_view text = cells[col];
      const Canonical r = canonicalText(c, text, sep, true);
      if (!r.ok) report(row, {col, c.rule == Rule::Unwritten, false, r.why});
    }
  }
}

namespace {

bool isHarbourBlock(const SectionTables& g, int table, int row) {
  return rowKind(g, table, row) == RowKind::Blocking &&
         g.GetFromGrid(table, SubElementCol::Flag, row) == "1";
}

// The "BL" rows that the writer writes as the blocks of one harbour with row `row`: a harbour
// block and every "BL" row right after it. Empty when the row is no part of a harbour.
RowRange harbourRun(const SectionTables& g, int table, int row) {
  if (rowKind(g, table, row) != RowKind::Blocking) return {};
  int first = row;
  while (first > 1 && rowKind(g, table, first - 1) == RowKind::Blocking) --first;
  // The writer walks the "BL" rows from the first: a short blocking stands alone, a harbour
  // block takes the rest of the run.
  while (first <= row && !isHarbourBlock(g, table, first)) ++first;
  if (first > row) return {};
  int last = row;
  const int N = g.GetNumLinesInGrid(table);
  while (last < N && rowKind(g, table, last + 1) == RowKind::Blocking) ++last;
  return {first, last};
}

bool sharesHarbourValue(const Island& isl, int table, int col) {
  return (table == SimpleGrid || table == HandleGrid) && !isl.TheIsland.BadFormat &&
         col == HarbourCol::HIDReserved;
}

// "4, 5 and 6".
std::string rowList(const RowRange& rows) {
  if (rows.first > rows.last) return {};
  if (rows.first == rows.last) return std::to_string(rows.first);
  std::string allButLast;
  for (int row = rows.first; row < rows.last; ++row) {
    if (row > rows.first) allButLast += ", ";
    allButLast += std::to_string(row);
  }
  return message(ISD_TRANSLATABLE("isd", "%1 and %2"), allButLast, rows.last);
}

}  // namespace

RowRange rowsSharingValue(const Island& isl, int table, int row, int col) {
  if (!sharesHarbourValue(isl, table, col)) return {};
  const RowRange run = harbourRun(isl.grids, table, row);
  return run.count() > 1 ? run : RowRange{};
}

void checkSharedValues(const Island& isl, int table, const RowRange& rows) {
  if (!sharesHarbourValue(isl, table, HarbourCol::HIDReserved)) return;
  const SectionTables& g = isl.grids;
  const int col = HarbourCol::HIDReserved;
  const int last = std::min(rows.last + 1, g.GetNumLinesInGrid(table));
  for (int row = std::max(rows.first - 1, 1); row <= last; ++row) {
    const RowRange run = harbourRun(g, table, row);
    if (run.count() < 2) continue;
    const std::string_view text = g.GetFromGrid(table, col, run.first);
    for (int r = run.first + 1; r <= run.last; ++r)
      if (g.GetFromGrid(table, col, r) != text)
        throw EditError(
            message(ISD_TRANSLATABLE("isd",
                                     "%1: rows %2 (records %3 of the table's file) are the blocks "
                                     "of one harbour and show its one reserved HID, but hold %4 "
                                     "and %5; give them one text"),
                    cellPlace(table, r, col), rowList(run), rowList({run.first + 1, run.last + 1}),
                    quotedCellText(text), quotedCellText(g.GetFromGrid(table, col, r))),
            table, r, col);
    row = run.last;
  }
}

std::string sharedValueNote(const Island& isl, int table, int row, int col) {
  if (!sharesHarbourValue(isl, table, col) || harbourRun(isl.grids, table, row).empty()) return {};
  return " " + message(ISD_TRANSLATABLE("isd",
                                        "(the blocks of a harbour show its one reserved HID, which "
                                        "the file holds only with the harbour's \"BR\" row)"));
}

}  // namespace isd
