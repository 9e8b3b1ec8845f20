// Editing the tables from the main window.
#include "app/mainwindow.h"

void TForm1::insertElement() {}
void TForm1::duplicateElement() {}
void TForm1::deleteElement() {}
