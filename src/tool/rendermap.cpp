// isdtool render: the map as the map window draws it, into a PNG file, without a display.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "island/exports.h"
#include "island/filecheck.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "render/heightpicture.h"
#include "render/layerdrawing.h"
#include "render/mappicture.h"
#include "tool/commands.h"

namespace isdtool {

namespace {

// A layer name as the user may type it: any case, blanks ignored.
std::string folded(const std::string& name) {
  std::string out;
  for (unsigned char c : name)
    if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
  return out;
}

// The picture in a file (the name stays bytes); null when it cannot be read.
QImage readPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return QImage();
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  QImage picture;
  picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                       static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  return picture.width() > 0 ? picture : QImage();
}

std::string pngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) throw std::runtime_error("the picture could not be encoded");
  return bytes.toStdString();
}

}  // namespace

std::vector<int> layersByName(const std::string& list) {
  std::vector<int> layers;
  if (folded(list) == "all") {
    for (int layer = 0; layer < isd::kLayerCount; ++layer) layers.push_back(layer);
    return layers;
  }
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    const std::string name = folded(item);
    if (name.empty()) continue;
    int found = -1;
    for (int layer = 0; layer < isd::kLayerCount && found < 0; ++layer)
      if (folded(isd::layerCaption(layer)) == name) found = layer;
    if (found < 0)
      throw UsageError("unknown layer \"" + item + "\"; the layers are " + layerNames() +
                       ", or all");
    layers.push_back(found);
  }
  return layers;
}

int runRender(Session& s, const Invocation& inv) {
  const std::string& island = inv.arguments[0];
  const std::string& out = inv.arguments[1];
  render::MapView view;  // every switch, filter and opacity as the map window starts
  if (inv.has("layers"))
    for (int layer : layersByName(inv.value("layers")))
      view.layers.DrawItems[static_cast<size_t>(layer)] = true;
  const int requestedSide =
      inv.has("size") ? parseNumber(inv.value("size"), "--size", 1, kMaxPictureSide) : 0;

  const isd::FileCheck check =
      loadOrThrow(s, island, isd::InputMode::Read, isd::StructureLook::Look);
  if (!check.hasSectionTags)
    throw std::runtime_error(island +
                             " is not an island file: it holds none of the island's section "
                             "tags; no picture is drawn");
  if (check.endsInsideSection)
    std::cerr << "isdtool: warning: " << island << " ends inside "
              << (check.openSection.empty() ? "a tag" : check.openSection)
              << "; the map shows what could be read\n";

  // The minimap beside the island, as the editor looks for it; without a readable one, the
  // island drawn from its heights.
  const std::string minimap = isd::islandPictures(island).minimap;
  QImage background = readPicture(minimap);
  const bool fromHeights = background.isNull();
  if (fromHeights) background = render::heightPicture(s.isl);
  const int side =
      requestedSide > 0 ? requestedSide : std::min(background.width(), kMaxPictureSide);

  const QImage picture = render::mapPicture(s.isl, background, side, view);
  isd::saveFileAtomically(out, pngBytes(picture));
  std::cout << out << ": " << side << " x " << side << " pixels over "
            << (fromHeights ? "the background drawn from the heights (no readable " + minimap + ")"
                            : minimap)
            << "\n";
  return 0;
}

}  // namespace isdtool
