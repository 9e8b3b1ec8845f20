#include "views/zoomform.h"

TZoomForm::TZoomForm(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows) {}

void TZoomForm::ZoomMap(const QRectF&, float) {}
void TZoomForm::ZommVisible(bool Vis) { setVisible(Vis); }
void TZoomForm::SetDrawColor(uint32_t) {}
void TZoomForm::DrawStructure() {}
