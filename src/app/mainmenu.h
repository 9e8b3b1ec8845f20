// The main window's menu bar: File, Edit, View and Help. Every item runs the function the
// window's own button or click runs; items that cannot work (during a load, without an island)
// are disabled.
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class Desktop;
class IslandDocument;
class Navigation;
class QAction;
class QMenu;
class QMenuBar;
class TForm1;
class Windows;

class MainMenu : public QObject {
  Q_OBJECT
 public:
  MainMenu(IslandDocument& doc, TForm1& form, Windows& windows, Desktop& desktop);
  ~MainMenu() override;

  QMenuBar* menuBar() const { return bar_; }
  // An item by its object name ("actionOpen", "actionQuit", ...), for tests and the desktop.
  QAction* action(const QString& name) const;
  QMenu* recentMenu() const { return recent_; }
  // Find, Go to and the help windows.
  Navigation& navigation() const { return *navigation_; }

  // The document's own commands (Save, Save As, Undo, Redo): the file actions go after
  // "Open Recent", the edit actions into the Edit menu, which shows from then on.
  void insertDocumentActions(const QList<QAction*>& fileActions,
                             const QList<QAction*>& editActions);

  // The section table (0..21) that "Export table..." exports: the table of the notebook's page,
  // on the page "HID" the one with the keyboard focus (else the first); -2 on other pages.
  int tableOnCurrentPage() const;

  // Lists the recent files again (after a change).
  void refreshRecentFiles();
  // Enables what can work now.
  void updateEnabled();

 private:
  void buildFileMenu();
  void buildEditMenu();
  void buildViewMenu();
  void buildLanguageMenu(QMenu* view);
  void buildHelpMenu();
  QAction* addItem(QMenu* menu, const QString& name, const QString& text,
                   const std::function<void()>& run);
  void showEditorHelp();
  // The structure whose editor help to show: the chosen one, else the one the user picks (0
  // when cancelled).
  int structureForHelp();
  void showAbout();

  IslandDocument& doc_;
  TForm1& form_;
  Windows& windows_;
  Desktop& desktop_;
  QMenuBar* bar_ = nullptr;
  QMenu* file_ = nullptr;
  QMenu* edit_ = nullptr;
  QMenu* recent_ = nullptr;
  QAction* documentPlace_ = nullptr;  // the separator the document's file actions go before
  QAction* searchPlace_ = nullptr;    // the separator the document's edit actions go before
  std::unique_ptr<Navigation> navigation_;
};
