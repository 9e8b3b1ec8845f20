/*
 * Builds the editor's search and help commands and the windows they open, then makes them
 * reachable from every window of the program. The constructor first tags each window with the name
 * the keyboard list shows, creates the Find, Go to, keyboard help and guide windows as children of
 * the main window, then makes one action per command through make(). Each action lives on the main
 * window with an application-wide shortcut, so F3 or Ctrl+G work wherever the focus is. Finally it
 * gives the map and zoom windows their own Help menus and sets tooltips on the main window's click
 * panels.
 */
#include "app/navigation.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/language.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/findwindow.h"
#include "views/gotodialog.h"
#include "views/helpwindows.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

Navigation::Navigation(IslandDocument& doc, EditingSession& session, TForm1& form, Windows& windows,
                       const QString& programFolder, QAction* editorHelp)
    : form_(form) {
  // The windows of the program by the names the keyboard list gives them.
  const std::pair<QWidget*, QString> names[] = {{&form, tr("Main window")},
                                                {&windows.DisplayForm(), tr("Map")},
                                                {&windows.ZoomForm(), tr("Zoom window")},
                                                {&windows.DrawSelection(), tr("Layer palette")},
                                                {&windows.TextureForm(), tr("Texture viewer")},
                                                {&windows.ElementForm(), "Dateneingabe"}};
  // Each window carries its display name as the dynamic property "helpName", which the keyboard
  // help can read back from the widget itself.
  for (const auto& [window, name] : names) window->setProperty("helpName", name);

  // These windows are created before the actions because the actions' lambdas dereference them
  // when triggered; with the main window as their parent, Qt deletes them along with it, which is
  // why the destructor has nothing to free.
  find_ = new FindWindow(doc, session, &form);
  goTo_ = new GoToDialog(doc, session, &form);
  keys_ = new KeyboardHelpWindow(&form);
  guide_ = new GuideWindow(GuideWindow::guideFolders(programFolder, language::current()), &form);

  findAction_ = make("actionFind", tr("&Find..."), QKeySequence::Find, [this] { find_->open(); });
  findNext_ = make("actionFindNext", tr("Find &next"), QKeySequence(Qt::Key_F3),
                   [this] { find_->showNext(); });
  findPrevious_ = make("actionFindPrevious", tr("Find pre&vious"),
                       QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { find_->showPrevious(); });
  goToAction_ = make("actionGoTo", tr("&Go to position..."), QKeySequence(Qt::CTRL | Qt::Key_G),
                     [this] { goTo_->open(); });
  keysAction_ = make("actionKeyboardHelp", tr("&Keyboard and mouse"), QKeySequence(Qt::Key_F1),
                     [this] { keys_->open(); });
  guideAction_ =
      make("actionUserGuide", tr("&User guide"), QKeySequence(), [this] { guide_->open(); });
  addHelpMenus(windows, editorHelp);
  describeClickPanels();
}

// The main window's panels that act on a click show only a value: they say what a click does.
void Navigation::describeClickPanels() {
  // The panels are found by object name; a name with no matching child is skipped, so a missing
  // panel costs only its tooltip.
  const std::pair<const char*, QString> tips[] = {
      {"NamePanel", tr("The island's file; a click writes its name into the log")},
      {"KlimaPanel",
       tr("The climate (%1 or %2); a click changes it, of the island loaded or of the new one")
           .arg(QStringLiteral("Okzident"), QStringLiteral("Orient"))},
      {"BitmapPanel", tr("The picture of the new island; a click changes the climate too")}};
  for (const auto& [name, tip] : tips)
    if (auto* panel = form_.findChild<QWidget*>(name)) panel->setToolTip(tip);
  // The texture panels are named TexPanel0 up to kPanels - 1, and every one gets the same tooltip.
  for (int k = 0; k < isd::TextureUsage::kPanels; ++k)
    if (auto* panel = form_.findChild<QWidget*>(QString("TexPanel%1").arg(k)))
      panel->setToolTip(tr("A texture the island uses; with \"%1\" on, a click shows where it "
                           "lies on the map")
                            .arg(QStringLiteral("Show texture alphas")));
}

Navigation::~Navigation() = default;

// An empty key sequence, as the user guide passes, gives an action with no shortcut that the menus
// still show.
QAction* Navigation::make(const char* name, const QString& text, const QKeySequence& key,
                          const std::function<void()>& run) {
  // The action belongs to the main window and is added to it, so its shortcut is registered even
  // if no menu ever shows it.
  auto* a = new QAction(text, &form_);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    // From whichever window of the program has the focus.
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  // With this as the connection's context, the lambda is disconnected once the Navigation object
  // is destroyed, so it never runs against deleted windows.
  connect(a, &QAction::triggered, this, run);
  form_.addAction(a);
  return a;
}

QList<QAction*> Navigation::searchActions() const {
  return {findAction_, findNext_, findPrevious_, goToAction_};
}

QList<QAction*> Navigation::helpActions() const {
  return {keysAction_, guideAction_};
}

void Navigation::addHelpMenus(Windows& windows, QAction* editorHelp) {
  // Each call builds a new menu owned by `parent`; the shared `editorHelp` action is appended only
  // when it is not null.
  auto helpMenu = [&](QWidget* parent, const char* name) {
    auto* menu = new QMenu(tr("&Help"), parent);
    menu->setObjectName(name);
    menu->addActions(helpActions());
    if (editorHelp) menu->addAction(editorHelp);
    return menu;
  };
  TZoomForm& zoom = windows.ZoomForm();
  // When the zoom window has no menu bar named MainMenu1, or the map has no ToolBar1, that window
  // simply gets no Help menu.
  if (auto* bar = zoom.findChild<QMenuBar*>("MainMenu1"))
    bar->addMenu(helpMenu(&zoom, "ZoomHelpMenu"));
  TDisplayForm& map = windows.DisplayForm();
  if (auto* bar = map.findChild<QToolBar*>("ToolBar1")) {
    QMenu* menu = helpMenu(&map, "MapHelpMenu");
    bar->addAction(menu->menuAction());
    // InstantPopup opens the menu on a plain click of the toolbar button instead of needing its
    // arrow.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(menu->menuAction())))
      button->setPopupMode(QToolButton::InstantPopup);
  }
}
