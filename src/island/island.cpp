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
  if (I < 0 || I > 511) return;
  if (textures.TextureUsed[static_cast<size_t>(I)]) return;
  if (textures.TexNr == 23) {
    log("Too many Textures on island");
    return;
  }
  textures.TextureUsed[static_cast<size_t>(I)] = true;
  textures.panels[static_cast<size_t>(textures.TexNr)] = std::to_string(I);
  listener_->textureUsed(textures.TexNr, I);
  ++textures.TexNr;
}

}  // namespace isd
