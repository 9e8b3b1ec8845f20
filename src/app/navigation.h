// Finding one's way in the editor: Find (Ctrl+F) with F3 and Shift+F3, Go to (Ctrl+G), and the
// help windows "Keyboard and mouse" (F1) and "User guide". The actions work from every window of
// the program; the main window's menus show them, and the map and zoom windows get a Help menu
// of their own with the help items.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class EditingSession;
class FindWindow;
class GoToDialog;
class GuideWindow;
class IslandDocument;
class KeyboardHelpWindow;
class QAction;
class TForm1;
class Windows;

class Navigation : public QObject {
  Q_OBJECT
 public:
  // The guide is looked for from `programFolder` (GuideWindow::guideFolders). `editorHelp` is
  // the main menu's editor help of a structure, which the other windows' Help menus offer too.
  Navigation(IslandDocument& doc, EditingSession& session, TForm1& form, Windows& windows,
             const QString& programFolder, QAction* editorHelp);
  ~Navigation() override;

  // Find, Find next, Find previous, Go to.
  QList<QAction*> searchActions() const;
  // Keyboard and mouse, User guide.
  QList<QAction*> helpActions() const;

  FindWindow& findWindow() const { return *find_; }
  GoToDialog& goToDialog() const { return *goTo_; }
  KeyboardHelpWindow& keyboardHelp() const { return *keys_; }
  GuideWindow& guide() const { return *guide_; }

 private:
  QAction* make(const char* name, const QString& text, const QKeySequence& key,
                const std::function<void()>& run);
  // The Help menus of the map and the zoom window.
  void addHelpMenus(Windows& windows, QAction* editorHelp);
  void describeClickPanels();

  TForm1& form_;
  FindWindow* find_ = nullptr;
  GoToDialog* goTo_ = nullptr;
  KeyboardHelpWindow* keys_ = nullptr;
  GuideWindow* guide_ = nullptr;
  QAction* findAction_ = nullptr;
  QAction* findNext_ = nullptr;
  QAction* findPrevious_ = nullptr;
  QAction* goToAction_ = nullptr;
  QAction* keysAction_ = nullptr;
  QAction* guideAction_ = nullptr;
};
