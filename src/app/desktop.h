// The editor as a desktop program around its six windows: the menu bar and the status bar of
// the main window, the settings that outlive a run (window places, the palette, the folders of
// the file dialogs, the recent files, the export choice), files dropped on the windows, and the
// arrangement of the windows at a first start. It drives the windows only through the functions
// their own buttons run.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/mainwindow.h"

class CheckWindows;
class IslandDocument;
class MainMenu;
class QMimeData;
class QSettings;
class QStatusBar;
class Windows;

class Desktop : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRecentFiles = 10;

  // Adds the menu and status bars to the main window, accepts drops on the main and map windows
  // and restores the settings (or, without any, arranges the windows).
  Desktop(IslandDocument& doc, TForm1& form, Windows& windows, QSettings& settings,
          MainDialogs dialogs = MainDialogs::standard());
  ~Desktop() override;

  MainMenu& menu() { return *menu_; }
  // The Problems and Compare windows with their menu items and the problem counts.
  CheckWindows& checkWindows() { return *checkWindows_; }
  QStatusBar* statusBar() const { return statusBar_; }

  // --- Settings (the main window's close saves them; recent files and folders are saved at once)
  void saveSettings();
  void restoreSettings();

  // --- Window places
  // Every window where a first start puts it: none covers another where the screen has room,
  // and all lie on the screen.
  void resetWindowLayout();

  // --- Recent files, newest first, ten at most
  const QStringList& recentFiles() const { return recent_; }
  void addRecentFile(const QString& path);
  // Opens a recent file as "Insel laden" opens it; one that no longer exists is removed from
  // the list with a message.
  void openRecentFile(const QString& path);

  // --- Dropped files. What a drop on `target` (the main or the map window) at `pos` (in the
  // target's pixels) does: an island file opens, a PNG on the group "Neue Insel erstellen"
  // starts a template; anything else is refused with a message in the status bar. Returns
  // whether the drop was taken.
  bool dropFiles(QWidget* target, const QMimeData& data, const QPoint& pos);

  // A message in the status bar.
  void showStatus(const QString& text);

  // --- The language of the editor's own texts: "" follows the system, "en", "de". The choice is
  // remembered at once and takes effect at the next start.
  QString chosenLanguage() const;
  void chooseLanguage(const QString& code);
  const MainDialogs& dialogs() const { return dialogs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addBars();
  // The main window's usual size with its menu and status bars.
  QSize mainWindowSize() const;
  void followWindows();
  // After a structure choice: names the windows it leaves hidden.
  void nameHiddenWindows(int structure);
  // The six windows with their settings keys, the main window first.
  std::vector<std::pair<QString, QWidget*>> allWindows() const;
  void putBackOnScreen(QWidget* window, const QPoint& fallback);
  void saveRecentFiles();
  void saveFolders();

  IslandDocument& doc_;
  TForm1& form_;
  Windows& windows_;
  QSettings& settings_;
  MainDialogs dialogs_;
  std::unique_ptr<MainMenu> menu_;
  QStatusBar* statusBar_ = nullptr;
  CheckWindows* checkWindows_ = nullptr;
  QStringList recent_;
  // The last refused edit's message, or the warning about the last edit, while the status bar
  // may show it.
  QString editNotice_;
};
