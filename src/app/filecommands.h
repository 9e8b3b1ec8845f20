// The editor's file commands, apart from any window: open an island, start one from a picture,
// "Test Insel schreiben", export one table or all of them, Save, Save As, and the question about
// unsaved changes before the island is replaced or the program ends. The main window's buttons,
// the menus, the shortcuts, the recent files and dropped files all run these; the folders the
// dialogs start in (LPath for opening, SPath for saving) are remembered here.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

#include "app/dialogs.h"
#include "island/filecheck.h"

class IslandDocument;
class IslandProblems;
class QWidget;

class FileCommands : public QObject {
  Q_OBJECT
 public:
  // The values of the group "Neue Insel erstellen" a template start takes.
  struct TemplateValues {
    int32_t size = 160;
    int32_t clime = 0;
    int32_t difficulty = 0;
  };

  // `window` is the parent of the dialogs; `templateValues` reads the template group's controls.
  FileCommands(IslandDocument& doc, QWidget& window, MainDialogs dialogs,
               std::function<TemplateValues()> templateValues);

  // The island check of the document's island, kept up to date with every edit; Save asks
  // before an island with errors is written.
  IslandProblems& problems() const { return *problems_; }

  // --- The folders the dialogs start in, with the separator at the end
  const QString& LPath() const { return LPath_; }
  const QString& SPath() const { return SPath_; }
  void setLPath(const QString& folder) { LPath_ = folder; }
  void setSPath(const QString& folder) { SPath_ = folder; }

  // --- Opening and starting
  // "Insel laden": asks for a file, then opens it.
  void open();
  // Opens an island file (a chosen, recent, dropped or named one) after the question about
  // unsaved changes; a file that cannot be read leaves the island as it was.
  void open(const QString& path);
  // "Vorlage (Bitmap für Inselansicht)": asks for a picture, then starts from it.
  void startTemplate();
  void startTemplate(const QString& picture);

  // --- Writing
  // "Test Insel schreiben": generates the file, then asks for its name (default "Test.isd").
  void writeTestIsland();
  // A table (0..21) into a file the user names, as comma-separated text or XML.
  void exportTable(int grid);
  // Every section table and the status table into a chosen folder, as `isdtool export` names
  // them.
  void exportAll();
  bool exportAsXml() const { return exportAsXml_; }
  void setExportAsXml(bool xml) { exportAsXml_ = xml; }

  // --- Saving the edited island (both ask once when the island check finds errors: save
  // anyway, show the problems, or cancel)
  // The island back to its file (for a new island, as Save As does). True when written.
  bool save();
  // The island to a chosen file, which is its file from then on.
  bool saveAs();
  // Before the island is replaced or the program ends: when the island has unsaved changes,
  // asks whether to save them. True when the caller may go on (saved, or discarded).
  bool maybeSaveChanges();

 signals:
  // An island file or a template picture is about to be opened (whether it works or not).
  void aboutToOpen(const QString& path);
  void aboutToStartTemplate(const QString& picture);
  // An island file was read and its sections (or those up to a reader's error) are shown.
  void islandOpened();
  // A template start has given a new island.
  void templateStarted();
  // A file was written: the command's title ("Test Insel schreiben", "Tabelle abspeichern",
  // ...) and the path.
  void fileSaved(const QString& title, const QString& path);
  // A message for the status bar (a failed save).
  void statusMessage(const QString& text);
  // The user chose to see the problems instead of saving an island with errors.
  void problemsRequested();

 private:
  // Runs f; a conversion error or any other exception is shown in a message box.
  bool guarded(const QString& title, const std::function<void()>& f);
  // Saves through the one atomic save; a failure is shown in a message titled `title`.
  bool saveBytes(const QString& title, const QString& path, std::string_view bytes);
  // Saves the island under `path` (Save and Save As); `title` is the command's untranslated
  // name (QT_TR_NOOP).
  bool saveIslandTo(const char* title, const QString& path);
  // When the island check finds errors, asks whether to save all the same; true to go on.
  bool mayWriteWithErrors(const QString& title);
  // The folder and name the "Save As" dialog offers.
  QString suggestedSaveName() const;
  // After a load, with the load's look at the file: a file without the island's section tags,
  // or one that ends inside a section, is named in the log and in a message, since writing it
  // will not give back the original.
  void warnIfNotIntact(const isd::FileCheck& check);
  void log(const QString& line);

  IslandDocument& doc_;
  QWidget& window_;
  MainDialogs dialogs_;
  IslandProblems* problems_ = nullptr;
  std::function<TemplateValues()> templateValues_;
  QString LPath_;
  QString SPath_;
  QString saveFilter_;  // what the save dialog's file-type filter was last set to
  bool exportAsXml_ = false;
};
