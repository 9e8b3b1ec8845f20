#include "views/displayform.h"

TDisplayForm::TDisplayForm(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows) {}

void TDisplayForm::SetDontReact(bool OK) { DontReact = OK; }
void TDisplayForm::SetSpin() {}
void TDisplayForm::SetEditMode(bool) {}
void TDisplayForm::LoadMinimap(const QString&) {}
void TDisplayForm::ShowElement(int64_t, int64_t) {}
void TDisplayForm::HideElements() {}
void TDisplayForm::DrawGrids() {}
void TDisplayForm::SetDrawColor(int, uint32_t) {}
