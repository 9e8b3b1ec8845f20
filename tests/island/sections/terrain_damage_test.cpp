// Damaged terrain sections: every cut and every overwritten byte of a well-formed section is
// read without a crash, a hang or a read outside the file. A direction that no longer reads
// as a number may stop the load with a conversion error, as a bad direction does.
#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

struct Damaged {
  const char* name;
  int grid;
  void (*reader)(isd::Island&);
  std::string open, content, close;
};

std::vector<Damaged> sections() {
  Bytes point = pointItem(8192, -4096, false);
  Bytes oldPoint = pointItem(-1, 5000000000, true);
  Bytes polygon("<i><Polygon>");
  polygon.append(point).append(oldPoint).s("</Polygon>\r\n</i>\r\n");

  Bytes coast("<i><Points>");
  coast.append(point).append(oldPoint).append(point);
  coast.s("</Points>\r\n<Directions><i>368640</i>\r\n<i>-5</i>\r\n</Directions>\r\n</i>\r\n");

  auto surfItem = [](const std::string& setting, const std::string& points,
                     const std::string& value) {
    Bytes b("<i><" + setting + ">Name</" + setting + ">\r\n<" + points + ">");
    for (int k = 0; k < 2; ++k) {
      b.s("<i><Position>").append(position(1.5f, -2.0f, 0.1f)).s("</Position>\r\n");
      b.s("<" + value + ">3</" + value + ">\r\n</i>\r\n");
    }
    return b.s("</" + points + ">\r\n</i>\r\n");
  };

  Bytes lake("<i><m_Setting>L</m_Setting>\r\n<m_WaterHeight>5</m_WaterHeight>\r\n<m_Points>");
  lake.append(point).append(oldPoint).s("</m_Points>\r\n</i>\r\n");

  const std::string fog =
      "<i><Setting>F</Setting>\r\n<Rect><left>1</left>\r\n<top>2</top>\r\n<right>3</right>\r\n"
      "<bottom>4</bottom>\r\n</Rect>\r\n</i>\r\n";

  auto twice = [](const Bytes& b) { return b.str() + b.str(); };
  return {
      {"shapes", isd::BuildBlockGrid, isd::GetBuildBlockerShapes, "<BuildBlockerShapes>",
       twice(polygon), "</BuildBlockerShapes>"},
      {"desert", isd::DesertGrid, isd::GetDesertShapes, "<DesertShapes>", twice(polygon),
       "</DesertShapes>"},
      {"coast", isd::CoastBuildGrid, isd::GetCoastBuildingLines, "<CoastBuildingLines>",
       twice(coast), "</CoastBuildingLines>"},
      {"surf", isd::SurfLinesGrid, isd::GetSurfLines, "<SurfLines>",
       twice(surfItem("SurfSetting", "SurfLinePoints", "Width")), "</SurfLines>"},
      {"sand", isd::SandGrid, isd::GetSandbanks, "<Sandbanks>",
       twice(surfItem("Setting", "Points", "Length")), "</Sandbanks>"},
      {"lakes", isd::LakeGrid, isd::GetLakes, "<Lakes>", twice(lake), "</Lakes>"},
      {"fog", isd::FogGrid, isd::GetFogbanks, "<Fogbanks>", fog + fog, "</Fogbanks>"},
  };
}

void readDamaged(isd::Island& isl, const Damaged& d, const std::string& content,
                 const std::string& tail) {
  // Only the section's own table is emptied: resetting every table each time is slow.
  isdtest::setBytes(isl, Bytes(d.open + content + tail));
  isl.grids.table(d.grid).setRowCount(1);
  try {
    d.reader(isl);
  } catch (const isd::ConversionError&) {
    // A cut direction text is not a number: the load stops, as with any bad direction.
  }
}

TEST(DamagedTerrainSections, EveryCutReadsSafely) {
  for (const Damaged& d : sections()) {
    SCOPED_TRACE(d.name);
    isd::Island isl;
    for (size_t k = 0; k <= d.content.size(); ++k) {
      readDamaged(isl, d, d.content.substr(0, k), d.close);  // cut inside the section
      readDamaged(isl, d, d.content.substr(0, k), "");       // cut file
    }
  }
}

TEST(DamagedTerrainSections, EveryOverwrittenByteReadsSafely) {
  for (const Damaged& d : sections()) {
    SCOPED_TRACE(d.name);
    isd::Island isl;
    for (size_t k = 0; k < d.content.size(); ++k) {
      for (char c : {'<', '\0', '\xff', '>', 'x'}) {
        std::string content = d.content;
        content[k] = c;
        readDamaged(isl, d, content, d.close);
      }
    }
  }
}

}  // namespace
