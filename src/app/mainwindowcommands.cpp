// The main window's commands beyond its buttons and panels: exporting every table at once, the
// warning after loading a file that is not a whole island.
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "island/exports.h"
#include "island/filecheck.h"

bool TForm1::exportAsXml() const {
  return XmlRadio->isChecked();
}

QWidget* TForm1::templateGroup() const {
  return TemplateGroup;
}

void TForm1::ExportAllClick() {
  if (doc_.busy() || !dialogs_.chooseFolder) return;
  const QString title = "Export all tables";
  const QString folder = dialogs_.chooseFolder(this, SPath_);
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  const auto files = isd::allTableFiles(doc_.island(), exportAsXml());
  {
    // One report for the whole folder, not one per file.
    const QSignalBlocker quiet(this);
    for (const auto& [name, bytes] : files)
      if (!saveBytes(title, dir.filePath(QString::fromStdString(name)), bytes)) return;
  }
  SPath_ = QDir::cleanPath(dir.absolutePath()) + "/";
  log(QString("%1 tables written to %2").arg(files.size()).arg(dir.absolutePath()));
  emit fileSaved(title, dir.absolutePath());
}

void TForm1::warnIfNotIntact() {
  const isd::FileCheck check = isd::checkIslandFile(doc_.island().in.view());
  if (check.intact()) return;
  const QString warning = QString::fromStdString(check.warning());
  log(warning);
  dialogs_.message(this, "Insel laden", warning + ".\n\nThe tables show what could be read.");
}
