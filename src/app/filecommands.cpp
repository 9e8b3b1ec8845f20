/*
 * Carries out the editor's file commands against an IslandDocument, with every dialog going
 * through the MainDialogs callbacks rather than a window class. Each command first returns when
 * the document is busy, then asks its dialog, then hands the work to the document or to the island
 * export functions. Exceptions from that work are caught in guarded and shown in a message box.
 * Replacing the island (open, startTemplate) passes through maybeSaveChanges, and Save and Save As
 * pass through mayWriteWithErrors, which consults the IslandProblems check this object owns.
 * LPath_ follows each file opened or picture started; SPath_ changes only after a successful
 * write, and signals report openings, saves and status text to the windows.
 */
#include "app/filecommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QWidget>

#include "document/document.h"
#include "document/problems.h"
#include "island/exports.h"
#include "island/filecheck.h"
#include "island/savefile.h"
#include "island/write.h"

namespace {

// Passed to the dialogs as they stand; kIslandFilter also becomes saveFilter_ in writeTestIsland,
// which exportTable then reuses.
const char* const kIslandFilter = "Tidemark Inseln *.isd (*.isd)";
const char* const kPictureFilter = "Background picture *.png (*.png)";

// The absolute folder of a file with a trailing slash, the form LPath_ and SPath_ keep: for
// "/a/b/x.isd" it gives "/a/b/".
QString folderOf(const QString& path) {
  return QFileInfo(path).absolutePath() + "/";
}

}  // namespace

// Parented to the window, so the window deletes the commands; the IslandProblems is parented to
// this object, so it lives exactly as long and problems_ is set from construction on.
FileCommands::FileCommands(IslandDocument& doc, QWidget& window, MainDialogs dialogs,
                           std::function<TemplateValues()> templateValues)
    : QObject(&window),
      doc_(doc),
      window_(window),
      dialogs_(std::move(dialogs)),
      problems_(new IslandProblems(doc, this)),
      templateValues_(std::move(templateValues)) {}

void FileCommands::log(const QString& line) {
  doc_.log().add(line);
}

// Returns true only when f ran to its end without throwing. A std::exception message passes
// through isd::displayText before UTF-8 decoding; anything else becomes "Unknown error". The
// message box is shown here, so callers just return on false.
bool FileCommands::guarded(const QString& title, const std::function<void()>& f) {
  QString error;
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(isd::displayText(e.what()));
  } catch (...) {
    error = tr("Unknown error");
  }
  dialogs_.message(&window_, title, error);
  return false;
}

// The path goes through localPath before writing, and fileSaved is emitted only after the atomic
// write succeeded. Only isd::SaveError is caught here; other exceptions reach the caller.
bool FileCommands::saveBytes(const QString& title, const QString& path, std::string_view bytes) {
  try {
    isd::saveFileAtomically(localPath(path), bytes);
    emit fileSaved(title, path);
    return true;
  } catch (const isd::SaveError& e) {
    // The message names the file as the system does and gives the system's reason.
    dialogs_.message(&window_, title, QString::fromLocal8Bit(e.what()));
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Opening an island and starting one from a picture

void FileCommands::open() {
  // While the document is busy the command does nothing, not even show its dialog.
  if (doc_.busy()) return;
  const QString path = dialogs_.openFile(&window_, LPath_, kIslandFilter);
  if (path.isEmpty()) return;
  open(path);
}

void FileCommands::open(const QString& path) {
  // Checked again because this overload is also reached directly, for recent, dropped and
  // command-line files. When the user cancels the unsaved-changes question, nothing is emitted and
  // LPath_ stays.
  if (doc_.busy() || !maybeSaveChanges()) return;
  emit aboutToOpen(path);
  LPath_ = folderOf(path);
  guarded("Insel laden", [&] {
    // A read failure comes back in the LoadResult rather than as an exception, so guarded still
    // returns true and islandOpened is not emitted.
    const isd::LoadResult read = doc_.open(path);
    if (!read) {
      // The reason first, so that the log still ends with the line it always ended with.
      log("Cannot read " + path + ": " + QString::fromLocal8Bit(read.failure));
      log("Loading " + path + " failed");
      return;
    }
    emit islandOpened();
    // After islandOpened, so the tables already show what was read when the warning box appears.
    warnIfNotIntact(read.file);
  });
}

void FileCommands::warnIfNotIntact(const isd::FileCheck& check) {
  if (check.intact()) return;
  const QString warning = QString::fromStdString(check.warning());
  log(warning);
  dialogs_.message(&window_, "Insel laden",
                   tr("%1.\n\nThe tables show what could be read.").arg(warning));
}

void FileCommands::startTemplate() {
  if (doc_.busy()) return;
  // The picture dialog starts in the same folder as the island dialog, and the picture's folder
  // becomes LPath_ for both.
  const QString picture = dialogs_.openFile(&window_, LPath_, kPictureFilter);
  if (picture.isEmpty()) return;
  startTemplate(picture);
}

void FileCommands::startTemplate(const QString& picture) {
  if (doc_.busy() || !maybeSaveChanges()) return;
  emit aboutToStartTemplate(picture);
  LPath_ = folderOf(picture);
  guarded("Vorlage (Bitmap für Inselansicht)", [&] {
    // Without a templateValues function the struct's defaults apply: size 160, clime 0, difficulty
    // 0.
    const TemplateValues v = templateValues_ ? templateValues_() : TemplateValues{};
    doc_.startFromPicture(picture, v.size, v.clime, v.difficulty);
    emit templateStarted();
  });
}

// ---------------------------------------------------------------------------------------------
// "Test Insel schreiben" and the exports

void FileCommands::writeTestIsland() {
  if (doc_.busy()) return;
  const isd::IslandDataRec& d = doc_.island().TheIsland;
  // Only an IWidth of exactly 0 returns silently; any other width or height below 1, such as 160 x
  // 0 or -5 x 160, gets the message below.
  if (d.IWidth == 0) return;  // nothing loaded or started
  if (d.IWidth < 1 || d.IHeight < 1) {
    dialogs_.message(&window_, "Test Insel schreiben",
                     tr("The island has no valid width and height (%1 x %2); it is not "
                        "written.")
                         .arg(d.IWidth)
                         .arg(d.IHeight));
    return;
  }
  log("Test - Insel wird als Test.isd generiert");
  // The file is generated in memory before the name is asked, so a generation error is shown
  // before any save dialog opens.
  if (!guarded("Test Insel schreiben", [&] { doc_.generateFile(); })) return;
  log("Test - Insel wurde im Speicher generiert");
  // exportTable opens its dialog with whatever filter this leaves.
  saveFilter_ = kIslandFilter;
  const QString name = dialogs_.saveFile(&window_, SPath_, saveFilter_, "Test.isd");
  if (name.isEmpty()) return;
  // A failure comes back in the result; SPath_, the log and fileSaved follow only a success.
  const IslandDocument::SaveResult result = doc_.saveGenerated(name);
  if (!result) {
    // The message names the file as the system does and gives the system's reason.
    dialogs_.message(&window_, "Test Insel schreiben", result.failure);
    return;
  }
  emit fileSaved("Test Insel schreiben", name);
  SPath_ = folderOf(name);
  log("Schreibe " + name + "   " + QString::number(result.bytes) + " bytes");
}

void FileCommands::exportTable(int grid) {
  if (!dialogs_.confirm(&window_, "Tabelle abspeichern", "Save this table into a csv textfile?"))
    return;
  // The file-type filter stays what its last use left.
  const QString chosen = dialogs_.saveFile(&window_, SPath_, saveFilter_, "Test.txt");
  if (chosen.isEmpty()) return;
  const isd::StringTable& table = doc_.island().grids.table(grid);
  QString path = chosen;
  std::string bytes;
  // In CSV mode the chosen name passes through csvExportName, so the written path can differ from
  // the chosen one; XML keeps the chosen name. SPath_ follows the chosen name's folder either way.
  if (!exportAsXml_) {
    path = fromLocalPath(isd::csvExportName(localPath(chosen)));
    bytes = isd::tableAsCsv(table);
  } else {
    bytes = isd::tableAsXml(table);
  }
  // saveBytes has already shown the failure; SPath_ stays as it was.
  if (!saveBytes("Tabelle abspeichern", path, bytes)) return;
  SPath_ = folderOf(chosen);
}

void FileCommands::exportAll() {
  // Without a folder-dialog callback the command does nothing.
  if (doc_.busy() || !dialogs_.chooseFolder) return;
  const QString title = tr("Export all tables");
  const QString folder = dialogs_.chooseFolder(&window_, SPath_);
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  // Every table is rendered into bytes before the first file is written.
  const auto files = isd::allTableFiles(doc_.island(), exportAsXml_);
  {
    // One report for the whole folder, not one per file.
    const QSignalBlocker quiet(this);
    // The first failure stops the loop: files written before it stay, while SPath_, the log and
    // the final fileSaved are skipped.
    for (const auto& [name, bytes] : files)
      if (!saveBytes(title, dir.filePath(QString::fromStdString(name)), bytes)) return;
  }
  // cleanPath drops any trailing slash and dot segments before one slash is added.
  SPath_ = QDir::cleanPath(dir.absolutePath()) + "/";
  log(QString("%1 tables written to %2").arg(files.size()).arg(dir.absolutePath()));
  // The single fileSaved for the run names the folder, not a file.
  emit fileSaved(title, dir.absolutePath());
}

// ---------------------------------------------------------------------------------------------
// Saving the edited island. "Test Insel schreiben" keeps its own dialog and name.

bool FileCommands::save() {
  // Returns false without any message when busy or when there is no island.
  if (doc_.busy() || !doc_.hasIsland()) return false;
  // A new island has no file yet.
  if (doc_.fileName().isEmpty()) return saveAs();
  if (!mayWriteWithErrors(tr("Save"))) return false;
  // QT_TR_NOOP keeps the English text, which saveIslandTo logs as it is and shows translated.
  return saveIslandTo(QT_TR_NOOP("Save"), doc_.fileName());
}

bool FileCommands::saveAs() {
  if (doc_.busy() || !doc_.hasIsland()) return false;
  if (!mayWriteWithErrors(tr("Save As"))) return false;
  const QString suggested = suggestedSaveName();
  // The suggestion is split into the folder the dialog starts in (slash appended) and the file
  // name it offers.
  const QString name = dialogs_.saveFile(&window_, QFileInfo(suggested).path() + "/", kIslandFilter,
                                         QFileInfo(suggested).fileName());
  if (name.isEmpty()) return false;
  return saveIslandTo(QT_TR_NOOP("Save As"), name);
}

bool FileCommands::mayWriteWithErrors(const QString& title) {
  // A check still pending is finished first, so the error count covers the latest edit.
  problems_->finishPendingCheck();
  if (problems_->errors() == 0) return true;
  const QString name =
      doc_.fileName().isEmpty() ? tr("the new island") : QFileInfo(doc_.fileName()).fileName();
  const QString question =
      tr("The island check finds %1 in %2: the written file would be inconsistent, and the game "
         "may not load it.\n\nSave it anyway?")
          .arg(problems_->summary(), name);
  // Without an askAboutProblems callback the answer counts as Cancel, so an island with errors is
  // not written.
  const ProblemsChoice choice = dialogs_.askAboutProblems
                                    ? dialogs_.askAboutProblems(&window_, title, question)
                                    : ProblemsChoice::Cancel;
  switch (choice) {
    case ProblemsChoice::SaveAnyway:
      return true;
    case ProblemsChoice::ShowProblems:
      // Showing the problems also stops the save; the caller gets false as for Cancel.
      emit problemsRequested();
      return false;
    case ProblemsChoice::Cancel:
      break;
  }
  return false;
}

QString FileCommands::suggestedSaveName() const {
  if (!doc_.fileName().isEmpty()) return QFileInfo(doc_.fileName()).absoluteFilePath();
  // A new island: named after its picture, in the folder of the last save.
  const QString picture = QFileInfo(doc_.templatePicture()).completeBaseName();
  // With no picture the name is "Neue Insel.isd"; for the picture /x/coast.v2.png and SPath_ "/s/"
  // it is /s/coast.v2.isd, since completeBaseName drops only the last suffix.
  return QDir(SPath_).filePath((picture.isEmpty() ? QString("Neue Insel") : picture) + ".isd");
}

bool FileCommands::saveIslandTo(const char* title, const QString& path) {
  // The log keeps the command's English name; the windows show it translated.
  const QString shown = tr(title);
  const IslandDocument::SaveResult result = doc_.save(path);
  if (!result) {
    // A failure is reported three ways: the log with the English title, the status bar and a
    // message box.
    log(QString::fromLatin1(title) + ": " + result.failure);
    emit statusMessage(tr("%1 failed: %2").arg(shown, result.failure));
    dialogs_.message(&window_, shown, result.failure);
    return false;
  }
  SPath_ = folderOf(path);
  log("Saved " + path + "   " + QString::number(result.bytes) + " bytes");
  emit fileSaved(shown, path);
  return true;
}

bool FileCommands::maybeSaveChanges() {
  // An unmodified island needs no question.
  if (!doc_.isModified()) return true;
  const QString name =
      doc_.fileName().isEmpty() ? tr("The new island") : QFileInfo(doc_.fileName()).fileName();
  const UnsavedChoice choice =
      dialogs_.askToSave ? dialogs_.askToSave(&window_, "Strukturen",
                                              tr("%1 has unsaved changes.\n\nSave them?").arg(name))
                         : UnsavedChoice::Cancel;
  switch (choice) {
    case UnsavedChoice::Save:
      // For a new island save turns into Save As; a cancelled dialog, a refusal in the error
      // question or a failed write returns false and stops the caller.
      return save();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      break;
  }
  return false;
}
