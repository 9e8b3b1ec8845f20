#include "views/textureform.h"

TTextureForm::TTextureForm(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows) {}

void TTextureForm::LoadMinimap(const QString&) {}
void TTextureForm::SetOpacity(uint8_t) {}
void TTextureForm::DrawSingleTexture(int) {}
void TTextureForm::SetTextures(int, int) {}
void TTextureForm::DrawTextures(int, int, int) {}
