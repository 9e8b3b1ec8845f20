// The terrain texture block after "</m_GOPManager>": a header and one element per terrain
// chunk with its height map and, per texture used in the chunk, a texture index and an alpha
// map. The element list keeps the positions of the blobs in the loaded file; the writer
// rebuilds the block from the list and copies the blobs from there unchanged.
#include <string>
#include <string_view>

#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/forward_search.h"
#include "island/sections/sections.h"
#include "island/write.h"

namespace isd {

namespace {

// The height map and the texture entries of the element whose tag ends at I.
void GetTextureData(Island& isl, TextureElement& element, int32_t k, int32_t I) {
  const InputBuffer& in = isl.in;
  int32_t E = in.BufMoveTo(in.IISize, I, "<Element>");  // the next element
  if (E < 0) E = in.IISize;

  const int32_t heightMap = in.BufMoveTo(E, I, "<HeightMap>");
  element.HeightDataPtr = heightMap;
  if (heightMap < 0) return;
  element.Width = in.GetStringNumFromBuffer(E, heightMap, "<Width>");
  int32_t P = in.BufMoveTo(E, I, "CDATA[");  // the element's first blob
  element.HeightDataPtr = P;
  // A height map without its blob before the next element is not a height map: the texture
  // search would otherwise start again at the beginning of the file.
  if (P < 0) return;

  std::string list;
  for (;;) {
    P = in.BufMoveTo(E, P, "<TexIndexData>");
    if (P < 0) break;
    TextureData entry;
    entry.TextureIndex = in.GetStringNumFromBuffer(E, P, "<TextureIndex>");
    entry.Width = in.GetStringNumFromBuffer(E, P, "<Width>");
    isl.SetTextureUsed(entry.TextureIndex);
    P = in.BufMoveTo(in.IISize, P, "CDATA[");
    entry.TexturePtr = P;
    element.textures.push_back(entry);
    if (!list.empty()) list += ", ";
    list += std::to_string(entry.TextureIndex);
    // No alpha-map blob up to the end of the file: nothing more can follow.
    if (P < 0) break;
  }

  if (list.empty()) return;
  isl.grids.AddStringToGrid(TextureGrid, TextureCol::Field,
                            chunkFieldText(k, isl.TheIsland.FstTexture.Height), false);
  isl.grids.AddStringToGrid(TextureGrid, TextureCol::Textures, std::move(list), false);
}

void readHeader(Island& isl, int32_t I) {
  const InputBuffer& in = isl.in;
  TextureInfo& t = isl.TheIsland.FstTexture;
  auto number = [&](std::string_view tag) { return in.GetStringNumFromBuffer(in.IISize, I, tag); };
  t.Version = number("<Version>");
  t.TileCountX = number("<TileCountX>");
  t.TileCountZ = number("<TileCountZ>");
  t.TileCount = number("<TileCount>");
  t.Width = number("<Width>");
  t.Height = number("<Height>");
}

// The elements from I on, each into table 20 and the element list.
void readElements(Island& isl, int32_t I) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  TextureInfo& t = isl.TheIsland.FstTexture;
  // "<Flags>" is searched to the end of the file, from each element on.
  ForwardSearch flags(in, "<Flags>", in.IISize);
  for (int32_t k = 0;; ++k) {
    I = in.BufMoveTo(in.IISize, I, "<Element><VertexResolution>");
    if (I < 0) break;
    g.AddStringToGrid(TextureGrid, TextureCol::Element, std::to_string(k), true);
    TextureElement element;
    const std::string text = in.GetStringFromBuffer(10, I);
    g.AddStringToGrid(TextureGrid, TextureCol::VertexResolution, text, false);
    // A "<VertexResolution>" text that is not an integer stops the load.
    element.VertexResolution = readCellInt32(isl, TextureGrid, TextureCol::VertexResolution, k + 1);
    element.Flags = flags.number(I);
    g.AddStringToGrid(TextureGrid, TextureCol::Flags, std::to_string(element.Flags), false);
    GetTextureData(isl, element, k, I);
    t.elements.push_back(std::move(element));
  }
}

// CopyMemRange: the 4-byte length at pos and the bytes it counts, from the loaded file.
void copyBlob(Island& isl, int32_t pos, const std::string& what) {
  const InputBuffer& in = isl.in;
  const uint32_t length = static_cast<uint32_t>(in.GetNumberFromBuffer(pos, 4));
  if (pos < 0 || !in.contains(pos, 4) || !in.contains(static_cast<int64_t>(pos) + 4, length)) {
    throw WriteError("Cannot write the island: the " + what +
                     (pos < 0 ? std::string(" has no data blob in the loaded file")
                              : " at byte " + std::to_string(pos) + " of the loaded file claims " +
                                    std::to_string(length) + " bytes, more than the file holds") +
                     "; the texture data cannot be copied.");
  }
  isl.out.AddInt(static_cast<int32_t>(length));
  isl.out.AddBytes(in.ABuf.data() + pos + 4, length);
}

}  // namespace

void GetTextureInfo(Island& isl) {
  const int32_t I = isl.in.firstInFile(kGopManagerEndTag);
  readHeader(isl, I);
  try {
    readElements(isl, I);
  } catch (const ConversionError&) {
    // The load stops here; the panels show the header, the chunk count is never reached.
    isl.ShowTextureHeader();
    isl.textures.header[5].clear();
    throw;
  }
  isl.ShowTextureHeader();
  isl.reportSection(TerrainTexturesRow, 10, "structures");
}

void WriteTextures(Island& isl) {
  OutputBuffer& o = isl.out;
  const bool lineBreak = !isl.TheIsland.BadFormat;
  const TextureInfo& t = isl.TheIsland.FstTexture;
  auto value = [&](std::string_view open, int32_t v) {
    o.AddString(open, false);
    o.AddAsInt(v);
    o.AddString("</>", lineBreak);
  };
  auto close = [&]() { o.AddString("</>", lineBreak); };

  value("<Terrain><Version>", t.Version);
  value("<TileCountX>", t.TileCountX);
  value("<TileCountZ>", t.TileCountZ);
  value("<TileCount>", t.TileCount);
  value("<ChunkMap><Width>", t.Width);
  value("<Height>", t.Height);
  for (size_t k = 0; k < t.elements.size(); ++k) {
    const TextureElement& e = t.elements[k];
    value("<Element><VertexResolution>", e.VertexResolution);
    value("<Flags>", e.Flags);
    if (e.HeightDataPtr > 0) {
      const std::string element = "texture element " + std::to_string(k);
      value("<HeightMap><Width>", e.Width);
      o.AddString("<Data>CDATA[", false);
      copyBlob(isl, e.HeightDataPtr, "height map of " + element);
      o.AddString("]</>", lineBreak);
      close();
      for (const TextureData& d : e.textures) {
        value("<TexIndexData><TextureIndex>", d.TextureIndex);
        value("<AlphaMap><Width>", d.Width);
        o.AddString("<Data>CDATA[", false);
        copyBlob(isl, d.TexturePtr,
                 "alpha map of texture " + std::to_string(d.TextureIndex) + " in " + element);
        o.AddString("]</>", lineBreak);
        close();
        close();
      }
    }
    close();
  }
  close();
  close();
}

}  // namespace isd
