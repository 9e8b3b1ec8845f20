/*
 * Builds the main window's menu bar (File, Edit, View and Help) whose items call into the form's
 * FileCommands, the Windows and the Desktop. Items are found again by object name through
 * action(), so updateEnabled depends on the names given in addItem. The Edit menu is hidden while
 * empty and shown once Navigation's search actions are in; insertDocumentActions later places the
 * document's actions before the separators kept as documentPlace_ and searchPlace_.
 * refreshRecentFiles rebuilds the recent-file submenu from Desktop's list, and updateEnabled sets
 * the items that depend on the busy state and a loaded island.
 */
#include "app/mainmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <tuple>

#include "app/desktop.h"
#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "app/navigation.h"
#include "document/document.h"
#include "document/session.h"
#include "island/structures.h"
#include "island/version.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

// buildHelpMenu must run before Navigation is made, since Navigation receives the editor-help
// action looked up by name.
MainMenu::MainMenu(IslandDocument& doc, TForm1& form, Windows& windows, Desktop& desktop)
    : doc_(doc), form_(form), windows_(windows), desktop_(desktop) {
  bar_ = new QMenuBar(&form_);
  bar_->setObjectName("MenuBar");
  buildFileMenu();
  buildEditMenu();
  buildViewMenu();
  buildHelpMenu();
  navigation_ = std::make_unique<Navigation>(doc_, windows_.session(), form_, windows_,
                                             QCoreApplication::applicationDirPath(),
                                             action("actionEditorHelp"));
  // Find and Go to in the Edit menu, after the document's commands.
  searchPlace_ = edit_->addSeparator();
  // searchPlace_ is the separator the document's edit actions are inserted before, so they end up
  // above Find and Go to.
  edit_->addActions(navigation_->searchActions());
  edit_->menuAction()->setVisible(true);
  QMenu* help = bar_->findChild<QMenu*>("HelpMenu");
  // Inserting before the first item puts Navigation's help actions at the top of the Help menu.
  help->insertActions(help->actions().value(0), navigation_->helpActions());
}

MainMenu::~MainMenu() = default;

// The object name set here is what action() searches for. The action belongs to the menu, and run
// is connected with this as context, so it is cut off when the MainMenu is destroyed.
QAction* MainMenu::addItem(QMenu* menu, const QString& name, const QString& text,
                           const std::function<void()>& run) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  connect(a, &QAction::triggered, this, run);
  return a;
}

QAction* MainMenu::action(const QString& name) const {
  // findChild searches recursively below the bar, so it also reaches actions inside the menus; an
  // unknown name gives nullptr.
  return bar_->findChild<QAction*>(name);
}

void MainMenu::buildFileMenu() {
  file_ = bar_->addMenu(tr("&File"));
  file_->setObjectName("FileMenu");
  QAction* open = addItem(file_, "actionOpen", tr("&Open..."), [this] { form_.commands().open(); });
  open->setShortcut(QKeySequence::Open);
  recent_ = file_->addMenu(tr("Open &Recent"));
  recent_->setObjectName("RecentMenu");
  // Save and Save As of the document come here.
  documentPlace_ = file_->addSeparator();
  addItem(file_, "actionNewIsland", tr("&New island from picture..."),
          [this] { form_.commands().startTemplate(); });
  addItem(file_, "actionWrite", "Test Insel schreiben",
          [this] { form_.commands().writeTestIsland(); });
  file_->addSeparator();
  addItem(file_, "actionExportTable", tr("&Export table..."), [this] {
    const int grid = tableOnCurrentPage();
    // tableOnCurrentPage gives a value below kFirstGrid when the current page has no table, and
    // the item then does nothing.
    if (grid >= isd::kFirstGrid) form_.commands().exportTable(grid);
  });
  addItem(file_, "actionExportAll", tr("Export &all tables..."),
          [this] { form_.commands().exportAll(); });
  // The map window's own item, not a copy of it.
  file_->addAction(windows_.DisplayForm().saveMapPictureAction());
  file_->addSeparator();
  QAction* quit = addItem(file_, "actionQuit", tr("&Quit"), [this] { form_.close(); });
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setMenuRole(QAction::QuitRole);
  // Application-wide context lets Open and Quit work from every window, not only the focused main
  // window.
  for (QAction* a : {open, quit}) a->setShortcutContext(Qt::ApplicationShortcut);
}

void MainMenu::buildEditMenu() {
  edit_ = bar_->addMenu(tr("&Edit"));
  edit_->setObjectName("EditMenu");
  // Empty until the document's commands arrive.
  edit_->menuAction()->setVisible(false);
}

void MainMenu::buildViewMenu() {
  QMenu* view = bar_->addMenu(tr("&View"));
  view->setObjectName("ViewMenu");
  // Show, raise and activate, so a hidden or covered window comes to the front with focus.
  auto raise = [](QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
  };
  struct Item {
    const char* name;
    const char* text;
    QWidget* window;
  };
  // QT_TR_NOOP only marks the texts; the loop below translates them with tr.
  const Item items[] = {
      {"actionShowMain", QT_TR_NOOP("Ma&in window"), &form_},
      {"actionShowMap", QT_TR_NOOP("&Map"), &windows_.DisplayForm()},
      {"actionShowPalette", QT_TR_NOOP("Layer &palette"), &windows_.DrawSelection()},
      {"actionShowTextures", QT_TR_NOOP("&Texture viewer"), &windows_.TextureForm()},
      {"actionShowZoom", QT_TR_NOOP("&Zoom window"), &windows_.ZoomForm()},
      {"actionShowData", QT_TR_NOOP("&Data entry"), &windows_.ElementForm()}};
  // The window switches work from every window: Ctrl+0 for the main window, Ctrl+1 to Ctrl+5
  // for the others in the menu's order.
  int key = Qt::Key_0;
  // key starts at Qt::Key_0 and counts up through Qt's consecutive digit keys, so the six items
  // get Ctrl+0 to Ctrl+5 in array order.
  for (const Item& item : items) {
    // The lambda copies raise and the window pointer, so each item raises its own window.
    QAction* a = addItem(view, item.name, tr(item.text), [raise, w = item.window] { raise(w); });
    a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key++)));
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  QAction* editor = addItem(view, "actionEditorPage", tr("&Editor page"), [this, raise] {
    raise(&form_);
    form_.showEditorPage();
  });
  // Not Ctrl+E, which the text fields take for the end of the line.
  editor->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  editor->setShortcutContext(Qt::ApplicationShortcut);
  view->addSeparator();
  addItem(view, "actionResetLayout", tr("&Reset window layout"),
          [this] { desktop_.resetWindowLayout(); });
  buildLanguageMenu(view);
}

// The language of the editor's own texts. The languages are named in their own words, so that
// a user who cannot read the current one finds theirs.
void MainMenu::buildLanguageMenu(QMenu* view) {
  QMenu* menu = view->addMenu(tr("&Language"));
  menu->setObjectName("LanguageMenu");
  // A QActionGroup is exclusive by default, so checking one language unchecks the others.
  auto* group = new QActionGroup(menu);
  // The item whose code equals the remembered choice starts checked; the system item's code is an
  // empty QString.
  const QString chosen = desktop_.chosenLanguage();
  const std::tuple<const char*, QString, QString> choices[] = {
      {"actionLanguageSystem", QString(), tr("&System language")},
      {"actionLanguageEnglish", QStringLiteral("en"), QStringLiteral("English")},
      {"actionLanguageGerman", QStringLiteral("de"), QStringLiteral("Deutsch")}};
  for (const auto& [name, code, text] : choices) {
    // code = code copies the structured binding into the lambda, since C++17 lambdas cannot
    // capture a binding directly.
    QAction* a = addItem(menu, name, text, [this, code = code] { desktop_.chooseLanguage(code); });
    a->setCheckable(true);
    a->setChecked(code == chosen);
    group->addAction(a);
  }
}

void MainMenu::buildHelpMenu() {
  QMenu* help = bar_->addMenu(tr("&Help"));
  help->setObjectName("HelpMenu");
  // This object name is what the constructor hands to Navigation.
  addItem(help, "actionEditorHelp", tr("&Editor help of a structure..."),
          [this] { showEditorHelp(); });
  addItem(help, "actionAbout", tr("&About"), [this] { showAbout(); });
}

void MainMenu::insertDocumentActions(const QList<QAction*>& fileActions,
                                     const QList<QAction*>& editActions) {
  // Both lists go before separators, so they stay between the menus' fixed items; the constructor
  // must have set searchPlace_ first.
  file_->insertActions(documentPlace_, fileActions);
  edit_->insertActions(searchPlace_, editActions);
}

// Returns the focused table on the current notebook page, else the lowest-numbered one there, else
// -2. For a page holding grids 3 and 4 with focus in 4 it gives 4; with the focus elsewhere, 3.
int MainMenu::tableOnCurrentPage() const {
  const QWidget* page = form_.notebook()->currentWidget();
  int first = -2;
  for (int grid = isd::kFirstGrid; grid <= isd::kLastGrid; ++grid) {
    QTableView* view = form_.gridView(grid);
    // Grids without a view or on other pages are skipped; isAncestorOf also matches views nested
    // deeper inside the page.
    if (!view || !page || !page->isAncestorOf(view)) continue;
    if (view->hasFocus()) return grid;
    if (first < isd::kFirstGrid) first = grid;
  }
  return first;
}

void MainMenu::refreshRecentFiles() {
  // clear removes the old actions and deletes those the menu owns, with their connections.
  recent_->clear();
  for (const QString& path : desktop_.recentFiles()) {
    // Shown as the file name with its native folder in brackets; the full path goes into data and
    // tooltip and is captured by the click handler.
    QAction* a = recent_->addAction(QFileInfo(path).fileName() + "   (" +
                                    QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + ")");
    a->setData(path);
    a->setToolTip(path);
    connect(a, &QAction::triggered, this, [this, path] { desktop_.openRecentFile(path); });
  }
  // The same rule updateEnabled applies: no recent files or a busy document disables the submenu.
  recent_->setEnabled(!desktop_.recentFiles().isEmpty() && !doc_.busy());
}

void MainMenu::updateEnabled() {
  const bool idle = !doc_.busy();
  // An IWidth other than 0 counts as a loaded or started island, the same test writeTestIsland
  // uses.
  const bool island = doc_.island().TheIsland.IWidth != 0;
  for (const char* name : {"actionOpen", "actionNewIsland"}) action(name)->setEnabled(idle);
  recent_->setEnabled(idle && !desktop_.recentFiles().isEmpty());
  // Without an island there is nothing to write, export or show on the map.
  for (const char* name : {"actionWrite", "actionExportAll"})
    action(name)->setEnabled(idle && island);
  // Export table also needs a table on the current page.
  action("actionExportTable")
      ->setEnabled(idle && island && tableOnCurrentPage() >= isd::kFirstGrid);
  // Map and texture viewer depend only on an island, not on the busy state.
  for (const char* name : {"actionShowMap", "actionShowTextures"}) action(name)->setEnabled(island);
  // The editor help works on every page: without a chosen structure it asks for one.
}

int MainMenu::structureForHelp() {
  // A structure already chosen in the document is used without asking.
  if (doc_.editStructure() != isd::NoStructure) return doc_.editStructure();
  QStringList captions;
  // The list starts at BuildBlockerStructure, so an index i maps back to BuildBlockerStructure +
  // i; a negative result gives NoStructure and no help is shown.
  for (int k = isd::BuildBlockerStructure; k < isd::kStructureCount; ++k)
    captions << QString::fromLatin1(isd::structureInfo(k).choiceCaption);
  const int chosen = desktop_.dialogs().chooseItem(&form_, tr("Editor help"),
                                                   tr("Which structure's help?"), captions);
  return chosen < 0 ? isd::NoStructure : isd::BuildBlockerStructure + chosen;
}

void MainMenu::showEditorHelp() {
  const int k = structureForHelp();
  if (k == isd::NoStructure) return;
  const isd::EditorHelpBlock block = doc_.island().refs.helpBlock(k);
  QString text;
  // Each description line is converted with displayString and ends in a newline; trimmed drops the
  // last newline before showing.
  for (const std::string& line : block.description) text += displayString(line) + "\n";
  if (text.isEmpty()) text = tr("The editor help has no text for this structure.");
  desktop_.dialogs().message(&form_, QString::fromLatin1(isd::structureInfo(k).choiceCaption),
                             text.trimmed());
}

void MainMenu::showAbout() {
  desktop_.dialogs().message(&form_, tr("About"),
                             tr("Strukturen %1\n\nEditor for Tidemark island files (*.isd).")
                                 .arg(QString::fromLatin1(isd::programVersion())));
}
