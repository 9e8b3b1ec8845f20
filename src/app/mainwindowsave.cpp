// Saving the edited island: "Save", "Save As" and the question about unsaved changes before the
// island is replaced or the program ends. "Test Insel schreiben" keeps its own dialog and name.
#include <QDir>
#include <QFileInfo>

#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"

namespace {

const char* const kIslandFilter = "Tidemark Inseln *.isd (*.isd)";

}  // namespace

bool TForm1::SaveClick() {
  if (doc_.busy() || !doc_.hasIsland()) return false;
  // A new island has no file yet.
  if (doc_.fileName().isEmpty()) return SaveAsClick();
  return saveIslandTo("Save", doc_.fileName());
}

bool TForm1::SaveAsClick() {
  if (doc_.busy() || !doc_.hasIsland()) return false;
  const QString suggested = suggestedSaveName();
  const QString name = dialogs_.saveFile(this, QFileInfo(suggested).path() + "/", kIslandFilter,
                                         QFileInfo(suggested).fileName());
  if (name.isEmpty()) return false;
  return saveIslandTo("Save As", name);
}

QString TForm1::suggestedSaveName() const {
  if (!doc_.fileName().isEmpty()) return QFileInfo(doc_.fileName()).absoluteFilePath();
  // A new island: named after its picture, in the folder of the last save.
  const QString picture = QFileInfo(doc_.templatePicture()).completeBaseName();
  return QDir(SPath_).filePath((picture.isEmpty() ? QString("Neue Insel") : picture) + ".isd");
}

bool TForm1::saveIslandTo(const QString& title, const QString& path) {
  const IslandDocument::SaveResult result = doc_.save(path);
  if (!result) {
    log(title + ": " + result.failure);
    emit statusMessage(title + " failed: " + result.failure);
    dialogs_.message(this, title, result.failure);
    return false;
  }
  SPath_ = QFileInfo(path).absolutePath() + "/";
  log("Saved " + path + "   " + QString::number(doc_.island().out.BufWritePos) + " bytes");
  emit fileSaved(title, path);
  return true;
}

bool TForm1::maybeSaveChanges() {
  if (!doc_.isModified()) return true;
  const QString name =
      doc_.fileName().isEmpty() ? QString("The new island") : QFileInfo(doc_.fileName()).fileName();
  const UnsavedChoice choice =
      dialogs_.askToSave
          ? dialogs_.askToSave(this, "Strukturen", name + " has unsaved changes.\n\nSave them?")
          : UnsavedChoice::Cancel;
  switch (choice) {
    case UnsavedChoice::Save:
      return SaveClick();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      break;
  }
  return false;
}
