#include "views/textureform.h"

#include "views/layeredimage.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "document_access.h"
#include "island/island.h"
#include "island/sections/sections.h"
#include "support/island_bytes.h"

using isdtest::Bytes;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QRgb grey(int v) {
  return qRgb(v, v, v);
}

Bytes samples(size_t n, uint8_t seed) {
  Bytes b;
  for (size_t k = 0; k < n; ++k) b.u8(static_cast<uint8_t>(seed + k * 7));
  return b;
}
uint8_t sample(size_t k, uint8_t seed) {
  return static_cast<uint8_t>(seed + k * 7);
}

struct Entry {
  int index;
  Bytes alpha;
};

// A 32 by 32 island (2 by 2 fields) with a texture block laid out as the game stores it.
Bytes islandWithTextures(const std::vector<std::vector<Entry>>& chunks, const Bytes& tail = {}) {
  Bytes b = isdtest::standardHeader(32, 32);
  b.s("<m_GOPManager><m_GRIDManager></m_GRIDManager>").crlf().s("</m_GOPManager>").crlf();
  auto value = [&](const std::string& open, int v) {
    b.s(open + std::to_string(v)).s("</>").crlf();
  };
  value("<Terrain><Version>", 1);
  value("<TileCountX>", 32);
  value("<TileCountZ>", 32);
  value("<TileCount>", 1024);
  value("<ChunkMap><Width>", 2);
  value("<Height>", 2);
  for (const auto& chunk : chunks) {
    value("<Element><VertexResolution>", 16);
    value("<Flags>", 0);
    value("<HeightMap><Width>", 17);
    b.s("<Data>").blob(samples(8, 1)).s("</>").crlf().s("</>").crlf();
    for (const Entry& e : chunk) {
      value("<TexIndexData><TextureIndex>", e.index);
      value("<AlphaMap><Width>", 17);
      b.s("<Data>").blob(e.alpha).s("</>").crlf().s("</>").crlf().s("</>").crlf();
    }
    b.s("</>").crlf();
  }
  b.append(tail);
  return b;
}

class TextureFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TTextureForm>(doc, session);
    form->SetMessageSink([this](const QString& m) { messages.push_back(m); });
  }
  void load(const Bytes& file) {
    isdtest::setBytes(island, file);
    island.TheIsland.IWidth = 32;
    island.TheIsland.IHeight = 32;
    island.ClearStringGrids();
    isd::GetTextureInfo(island);
    form->LoadMinimap("missing.png");  // no picture: sizes only
  }
  QRgb px(int x, int y) const { return form->layerImage().pixel(x, y); }

  IslandDocument doc;

  EditingSession session{doc};
  isd::Island& island = maptest::writable(doc);
  std::unique_ptr<TTextureForm> form;
  std::vector<QString> messages;
};

TEST(AlphaMapSamples, StayInsideTheBlobAndTheFile) {
  auto bufferOf = [](const Bytes& b) {
    isd::InputBuffer in;
    in.assign(b.bytes());
    return in;
  };
  struct Case {
    Bytes file;
    int32_t ptr;
    size_t expected;
  };
  const std::vector<Case> cases = {
      {Bytes().blob(samples(300, 3)).s("]"), 6, 289},  // longer than an alpha map: 289
      {Bytes().blob(samples(289, 3)), 6, 289},
      {Bytes().blob(samples(100, 3)).s("<after>"), 6, 100},   // a short blob: its own bytes only
      {Bytes().blobWithLength(1000, samples(50, 3)), 6, 51},  // past the end: the file's bytes
      {Bytes().blobWithLength(0xFFFFFFF0u, samples(20, 3)), 6, 0},  // a negative length
      {Bytes().s("CDATA[").u8(5), 6, 0},                            // no complete length field
      {Bytes().blob(samples(10, 3)), -1, 0},
  };
  for (const Case& c : cases) {
    const isd::InputBuffer in = bufferOf(c.file);
    const std::vector<uint8_t> s = AlphaMapSamples(in, c.ptr);
    EXPECT_EQ(s.size(), c.expected);
    for (size_t k = 0; k < std::min<size_t>(s.size(), 50); ++k) EXPECT_EQ(s[k], sample(k, 3));
  }
}

TEST_F(TextureFormTest, FieldUnderTheMapMouse) {
  load(islandWithTextures({{{5, samples(289, 0)}}, {}, {}, {{9, samples(289, 0)}}}));
  EXPECT_EQ(form->texAnz(), 2);
  form->SetTextures(20, 3);  // column 1, row 0
  EXPECT_EQ(form->fieldPanelText(), "1");
  EXPECT_EQ(form->texPanelText(), "");
  form->SetTextures(3, 20);  // field 2 has no textures, field 3 = (20, 20)
  EXPECT_EQ(form->fieldPanelText(), "2");
  form->SetTextures(20, 20);
  EXPECT_EQ(form->fieldPanelText(), "3");
  EXPECT_EQ(form->texPanelText(), "9");
}

TEST_F(TextureFormTest, DrawTexturesTilesTheFieldAndPaintsEachAlphaMap) {
  // Field 0: a full alpha map, a short one (100 samples), and a third full one.
  load(islandWithTextures(
      {{{5, samples(289, 10)}, {7, samples(100, 20)}, {8, samples(289, 30)}}, {}, {}, {}}));
  QImage map(64, 64, QImage::Format_ARGB32);
  map.fill(qRgb(200, 0, 0));
  form->SetTextures(0, 0);
  session.setMapPicture(map);
  form->DrawTextures(0, 0, 32);
  EXPECT_EQ(form->windowTitle(), "List of textures");
  EXPECT_EQ(form->texPanelText(), "5, 7, 8");
  // Tile 0: sample 0 is the bottom-left 5 by 5 square, sample 288 the top-right one.
  EXPECT_EQ(px(0, 84), grey(sample(0, 10)));
  EXPECT_EQ(px(4, 80), grey(sample(0, 10)));
  EXPECT_EQ(px(82, 2), grey(sample(288, 10)));
  EXPECT_EQ(px(7, 77), grey(sample(18, 10)));  // column 1, row 1
  // Tile 1: 100 samples, rows 0..5; sample 99 is column 14 of row 5.
  EXPECT_EQ(px(85 + 70, 85 - 26), grey(sample(99, 20)));
  EXPECT_EQ(px(85 + 77, 85 - 26), qRgb(200, 0, 0));  // sample 100 is missing: the field shows
  EXPECT_EQ(px(85 + 2, 2), qRgb(200, 0, 0));
  // Tile 2 carries the third texture; tiles 3 to 24 show the field picture.
  EXPECT_EQ(px(170, 84), grey(sample(0, 30)));
  EXPECT_EQ(px(300, 40), qRgb(200, 0, 0));
  EXPECT_EQ(px(200, 400), qRgb(200, 0, 0));
}

TEST_F(TextureFormTest, AFieldWithoutTexturesOrANonNumberDrawsNothing) {
  load(islandWithTextures({{{5, samples(289, 10)}}, {}, {}, {}}));
  form->DrawTextures(0, 0, 32);  // the panel holds no number yet
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(px(10, 10), kWhite);
  form->SetTextures(20, 0);
  form->DrawTextures(0, 0, 32);
  EXPECT_EQ(form->texPanelText(), "No Textures");
  EXPECT_EQ(px(10, 80), kWhite);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TextureFormTest, ABlobClaimingMoreThanTheFileReadsOnlyTheFile) {
  // The last alpha map's length field claims 5000 bytes; the file ends after 40 of them.
  Bytes file = islandWithTextures({{{5, samples(289, 10)}}, {}, {}, {}});
  file.s("<Element><VertexResolution>16</>").crlf().s("<Flags>0</>").crlf();
  file.s("<HeightMap><Width>17</>").crlf().s("<Data>").blob(samples(8, 1)).s("</>").crlf();
  file.s("</>").crlf().s("<TexIndexData><TextureIndex>6</>").crlf();
  file.s("<AlphaMap><Width>17</>").crlf().s("<Data>").blobWithLength(5000, samples(40, 50));
  load(file);
  ASSERT_EQ(island.TheIsland.FstTexture.elements.size(), 5u);
  // Field 4 lies beyond the 2 by 2 fields; the single-texture view still reads the element.
  form->DrawSingleTexture(6);
  EXPECT_EQ(form->windowTitle(), "Alphamap for texture 6");
  EXPECT_EQ(form->texPanelText(), "6");
  // Element 4 lies at XA = 0, YA = 0: only its first sample row falls on the picture (row 0).
  EXPECT_EQ(px(5, 5), grey(sample(0, 50)));
  EXPECT_EQ(px(20, 5), grey(sample(1, 50)));
  EXPECT_EQ(px(5, 20), kWhite);
}

TEST_F(TextureFormTest, DrawSingleTextureLaysTheElementsOutRowByRow) {
  load(islandWithTextures(
      {{{5, samples(289, 10)}}, {{4, samples(289, 0)}, {5, samples(289, 60)}}, {}, {}}));
  form->DrawSingleTexture(5);
  // 32 picture pixels over 425 layer pixels: picture pixel (x, y) covers 13.3 layer pixels.
  // Element 0 at (0, 32): sample 17 (column 0, row 1) is picture pixel (0, 31).
  EXPECT_EQ(px(5, 418), grey(sample(17, 10)));
  // Element 1 at (16, 32): its texture 5 is the second entry; sample 18 is pixel (17, 31).
  EXPECT_EQ(px(17 * 425 / 32 + 6, 418), grey(sample(18, 60)));
  // The north half has no elements: white.
  EXPECT_EQ(px(100, 50), kWhite);
  form->DrawSingleTexture(99);  // a texture no element uses
  EXPECT_EQ(px(5, 418), kWhite);
}

TEST_F(TextureFormTest, MouseShowsTheMapPositionAndTheGreyValue) {
  load(islandWithTextures({{{5, samples(289, 10)}}, {}, {}, {}}));
  QString x, y;
  QObject::connect(&session, &EditingSession::mapPositionShown, form.get(),
                   [&](const QString& a, const QString& b) { x = a, y = b; });
  form->SetTextures(0, 0);
  form->DrawTextures(0, 0, 32);
  form->ImageMouseMove(0, 84);
  EXPECT_EQ(x, ".00");
  EXPECT_EQ(y, QString::fromStdString("25" + std::string(1, island.decimalSeparator()) + "68"));
  EXPECT_EQ(form->fieldPanelText(), QString::number(sample(0, 10)));
  form->SetOpacity(100);
  EXPECT_EQ(form->image()->masterAlpha(0), 100);
}

}  // namespace
