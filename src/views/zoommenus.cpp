// The zoom window's menus "Laden/Speichern" and "Zoomarea": the elements of the area saved to
// a zoom-area file, the elements of such a file added at the area, and the elements of the
// area or of the whole island cleared. Each change is one undo step of the document.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <string>
#include <vector>

#include "document/document.h"
#include "island/island.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/zoomarea.h"
#include "island/zoommerge.h"
#include "views/zoomform.h"

// ---- the zoom-area file --------------------------------------------------------------------

void TZoomForm::SaveMenuItemClick() {
  // Only a chosen structure, a number above zero, has elements to save; otherwise the menu does
  // nothing and no dialog opens.
  if (doc_.editStructure() <= 0) return;
  const QString name = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                    QStringLiteral("Textfile *.txt (*.txt)"));
  // An empty name means the dialog was cancelled, so nothing is written.
  if (name.isEmpty()) return;
  SaveZoomArea(name);
}

void TZoomForm::SaveZoomArea(const QString& fileName) {
  // Checked again because SaveZoomArea is also called directly, without the menu.
  if (doc_.editStructure() <= 0) return;
  // The chosen name is passed through isd::zoomAreaFileName before use, so the file written can
  // differ from the one picked; LoadZoomArea maps its name the same way, so a saved area is found
  // again.
  const std::string path = isd::zoomAreaFileName(QFile::encodeName(fileName).toStdString());
  const std::string text =
      isd::zoomAreaFileText(island().grids, doc_.editStructure(), viewport_.area(), ZoomRect);
  // A failed write is shown as a message instead of leaving the handler as an exception.
  try {
    isd::saveFileAtomically(path, text);
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

void TZoomForm::LoadMenuItemClick() {
  if (doc_.editStructure() <= 0) return;
  const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                    QStringLiteral("Textfile *.txt (*.txt)"));
  if (name.isEmpty()) return;
  LoadZoomArea(name);
}

bool TZoomForm::LoadZoomArea(const QString& S) {
  if (doc_.editStructure() <= 0) return false;
  const std::string path = isd::zoomAreaFileName(QFile::encodeName(S).toStdString());
  QFile file(QFile::decodeName(path.c_str()));
  // A file that cannot be opened is reported under its mapped name, not the name the user chose.
  if (!file.open(QIODevice::ReadOnly)) {
    reportError(tr("Error: the file cannot be read: %1").arg(file.fileName()));
    return false;
  }
  // The cells keep the island's bytes: the lines are split without any decoding.
  const std::vector<std::string> lines = isd::zoomAreaFileLines(file.readAll().toStdString());
  // GoodFile checks the lines against the chosen structure before anything changes; a rejected
  // file leaves the island untouched and only its message is shown.
  const isd::ZoomFileCheck check = isd::GoodFile(lines, doc_.editStructure());
  if (!check.accepted()) {
    reportError(QString::fromStdString(check.message));
    return false;
  }
  return MergeZoomArea(lines, file.fileName());
}

// ---- the menu commands ---------------------------------------------------------------------

bool TZoomForm::ask(const QString& question) {
  // A sink set by SetQuestionSink answers instead of the question box, so the command can run
  // without a dialog.
  if (questionSink_) return questionSink_(question);
  return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
}

bool TZoomForm::MergeZoomArea(const std::vector<std::string>& lines, const QString& fileName) {
  const int k = doc_.editStructure();
  // Only structures whose elements are table rows can take merged elements; no structure or a
  // raster returns false.
  if (!isd::isTableStructure(k)) return false;
  isd::ZoomMergeResult result;
  QString failure;
  // The merged elements are placed relative to the area's left and top tile, read before the edit
  // starts.
  const int32_t left = viewport_.area().Left, top = viewport_.area().Top;
  // The merge runs inside one document edit, so it becomes a single undo step whose change is the
  // one mergeZoomAreaFile reports.
  doc_.edit([&](isd::Island& isl) {
    try {
      result = isd::mergeZoomAreaFile(isl, k, lines, left, top);
    } catch (const isd::ZoomFileError& e) {
      failure = QString::fromUtf8(e.what());  // nothing has changed
      return isd::IslandChange{};
    }
    return std::move(result.change);
  });
  if (!failure.isEmpty()) {
    reportError(failure);
    return false;
  }
  // The log names the file by its base name, without the folder.
  const std::string name = QFileInfo(fileName).fileName().toStdString();
  for (const std::string& line : result.logLines(name)) doc_.log().add(QString::fromUtf8(line));
  return true;
}

void TZoomForm::ClearElements(bool ClearAll) {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return;
  // Clearing the whole island asks first; clearing only the shown area does not.
  if (ClearAll && !ask(tr("Delete all elements of %1 on the island?")
                           .arg(QString::fromUtf8(isd::structureInfo(k).choiceCaption))))
    return;
  isd::ZoomClearResult result;
  const isd::TileRect area = viewport_.area();
  doc_.edit([&](isd::Island& isl) {
    result = ClearAll ? isd::clearAllElements(isl, k) : isd::clearElementsInArea(isl, k, area);
    return std::move(result.change);
  });
  for (const std::string& line : result.logLines()) doc_.log().add(QString::fromUtf8(line));
  // The cleared rows may include the selected or clicked one, so both are forgotten and the
  // picture is redrawn.
  selection_.clear();
}
