#include "views/drawselection.h"

TDrawSelection::TDrawSelection(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows) {}

void TDrawSelection::ShowIt(bool Vis) { setVisible(Vis); }
void TDrawSelection::ClearCheckBoxes(int) {}
void TDrawSelection::setLayerBoxChecked(int, bool) {}
