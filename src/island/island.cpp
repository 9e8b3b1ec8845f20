/*
 * Implements the Island members that report to the listener. Progress rows go to the status table
 * and the log. Emptying the tables is bracketed by the listener's about-to-clear and cleared
 * notices. The texture header and each newly used texture number are shown in the texture panels.
 */
#include "island/island.h"

namespace isd {

Island::Island() = default;

void Island::ProgressReport(int I, int ReadP, int WriteP, int DP, int DEmpty, const std::string& S,
                            const std::string& T) {
  if (S.size() > 1) log(S);
  zustand.report(I, ReadP, WriteP, DP, DEmpty, T);
  listener_->progressReported(I);
}

void Island::ClearStringGrids() {
  listener_->tablesAboutToBeCleared();
  grids.resetTables();
  zustand.reset();
  listener_->tablesCleared();
}

void Island::ShowTextureHeader() {
  const TextureInfo& t = TheIsland.FstTexture;
  textures.header = {std::to_string(t.Version),    std::to_string(t.TileCountX),
                     std::to_string(t.TileCountZ), std::to_string(t.Width),
                     std::to_string(t.Height),     std::to_string(t.elements.size())};
  listener_->textureHeader(t);
}

void Island::SetTextureUsed(int32_t I) {
  switch (textures.use(I)) {
    case TextureUsage::Use::NoPanelLeft:
      log("Too many Textures on island");
      break;
    case TextureUsage::Use::Listed:
      // use has already advanced TexNr, so TexNr - 1 is the panel just filled.
      listener_->textureUsed(textures.TexNr - 1, I);
      break;
    case TextureUsage::Use::Ignored:
      break;
  }
}

}  // namespace isd
