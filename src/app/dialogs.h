// The dialogs the editor's commands open.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The answer to the question about unsaved changes.
enum class UnsavedChoice { Save, Discard, Cancel };

// The answer to the question before an island with errors is saved.
enum class ProblemsChoice { SaveAnyway, ShowProblems, Cancel };

// The dialogs the editor's commands open. Tests replace them; the defaults are Qt's.
struct MainDialogs {
  // Returns the chosen path or an empty text when cancelled.
  std::function<QString(QWidget*, const QString& dir, const QString& filter)> openFile;
  std::function<QString(QWidget*, const QString& dir, const QString& filter,
                        const QString& fileName)>
      saveFile;
  // A yes/no question; true for yes.
  std::function<bool(QWidget*, const QString& title, const QString& question)> confirm;
  // A message the user only acknowledges.
  std::function<void(QWidget*, const QString& title, const QString& text)> message;
  // A folder (for writing several files); empty when cancelled.
  std::function<QString(QWidget*, const QString& dir)> chooseFolder;
  // Unsaved changes are about to be lost: save them, discard them or cancel.
  std::function<UnsavedChoice(QWidget*, const QString& title, const QString& question)> askToSave;

  // The island check found errors in the island about to be saved: save it all the same, show
  // the problems instead, or cancel.
  std::function<ProblemsChoice(QWidget*, const QString& title, const QString& question)>
      askAboutProblems;

  static MainDialogs standard();
};
