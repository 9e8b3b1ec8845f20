#include "views/elementform.h"

TElementForm::TElementForm(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows) {}

void TElementForm::SetVarList() {}
void TElementForm::SetLists(int) {}
