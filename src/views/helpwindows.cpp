/*
 * Builds the contents of the two help windows. shortcutEntries walks every parentless top-level
 * widget and its children, takes each action that has a shortcut once, names its window and sorts
 * the list. gestureEntries translates a fixed table. tableHtml turns either list into an HTML
 * table, and KeyboardHelpWindow::html joins the two. GuideWindow shows the first index.html found
 * in its folder list, which guideFolders builds; if none is found it shows the folders it
 * searched. Both windows go through placeBeforeShowing and are then shown, raised and activated.
 */
#include "views/helpwindows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "views/screenfit.h"

namespace {

// The name under which the keys that work in every window are listed.
QString everyWindow() {
  // This is translated in the KeyboardHelpWindow context like the class's tr() texts.
  // shortcutEntries compares window names against this same string, both to group the entries and
  // to sort them.
  return QCoreApplication::translate("KeyboardHelpWindow", "Every window");
}

// A menu's text as a list shows it: without the "&" of its mnemonic and the dots of a dialog
// (three dots, or the one character a translation may use instead).
QString plainText(QString text) {
  // "&&" is a literal ampersand. It is parked as a placeholder character so that removing the
  // single mnemonic "&" leaves it alone, then restored. For example, "Save && &Quit..." gives
  // "Save \x01 Quit...", then "Save & Quit...", and after the dots are chopped, "Save & Quit".
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1String("\x01"), QLatin1String("&"));
  if (text.endsWith(QLatin1String("...")))
    text.chop(3);
  else if (text.endsWith(QChar(0x2026)))
    text.chop(1);
  // Trimming drops a space left in front of the removed dots.
  return text.trimmed();
}

// The window a widget belongs to; a menu belongs to the window of the menu bar that opens it.
QWidget* ownerWindow(QWidget* w) {
  // Climbs from a menu or popup to its parent, so an action in a menu is listed under the window
  // whose menu bar opens it. A parentless menu stays as its own window.
  while (w && (qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup) && w->parentWidget())
    w = w->parentWidget();
  return w ? w->window() : nullptr;
}

QString windowName(const QWidget* window) {
  const QVariant name = window->property("helpName");
  if (name.isValid() && !name.toString().isEmpty()) return name.toString();
  QString title = window->windowTitle();
  // "[*]" is Qt's placeholder for the modified mark in window titles. If the title is blank after
  // removing it, the object name is used.
  title.remove(QLatin1String("[*]"));
  return title.trimmed().isEmpty() ? window->objectName() : title.trimmed();
}

QString escaped(const QString& s) {
  return s.toHtmlEscaped();
}

QString tableHtml(const QString& heading, const std::vector<HelpEntry>& entries,
                  const QString& keysTitle) {
  // Every text is HTML-escaped, so a "<" or "&" in a menu text shows as written.
  QString html =
      QStringLiteral(
          "<h2>%1</h2><table border=\"1\" cellspacing=\"0\" "
          "cellpadding=\"3\"><tr><th>%2</th><th>%3</th>"
          "<th>%4</th></tr>")
          .arg(escaped(heading),
               escaped(QCoreApplication::translate("KeyboardHelpWindow", "Window")),
               escaped(keysTitle),
               escaped(QCoreApplication::translate("KeyboardHelpWindow", "What it does")));
  // A row's window cell is left empty when it matches the row above. The name therefore shows once
  // per run of rows, which relies on the entries arriving grouped by window.
  QString previous;
  for (const HelpEntry& e : entries) {
    html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td><td>%3</td></tr>")
                .arg(e.window == previous ? QString() : escaped(e.window), escaped(e.keys),
                     escaped(e.does));
    previous = e.window;
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

// seen lists each action once, even when it is added to several widgets (a menu and a toolbar,
// say). It appears under the first holder found.
std::vector<HelpEntry> shortcutEntries() {
  const QString every = everyWindow();
  QSet<QAction*> seen;
  std::vector<HelpEntry> entries;
  auto take = [&](QAction* a, QWidget* holder) {
    if (!a || a->shortcuts().isEmpty() || seen.contains(a)) return;
    QWidget* window = ownerWindow(holder);
    // An action whose holder has no window is skipped and not marked as seen, so a later holder
    // can still list it.
    if (!window) return;
    seen.insert(a);
    QStringList keys;
    // NativeText gives the keys in the platform's own notation. An action with several shortcuts
    // shows them joined by ", ".
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    // Application-wide shortcuts go under "Every window" whatever widget carries them.
    const QString where =
        a->shortcutContext() == Qt::ApplicationShortcut ? every : windowName(window);
    QString does = plainText(a->text());
    // A tooltip is added in parentheses only when it says something other than the plain text. One
    // that reads the same after plainText is not repeated.
    if (!a->toolTip().isEmpty() && plainText(a->toolTip()) != does)
      does += QStringLiteral(" (") + plainText(a->toolTip()) + QStringLiteral(")");
    entries.push_back({where, keys.join(QStringLiteral(", ")), does});
  };
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // topLevelWidgets also returns windows that have a parent, such as the help windows. These are
    // skipped here because findChildren on their parent already reaches them.
    if (top->parentWidget()) continue;  // found through its parent's children
    for (QAction* a : top->actions()) take(a, top);
    for (QWidget* w : top->findChildren<QWidget*>())
      for (QAction* a : w->actions()) take(a, w);
  }
  // Every window's keys first, then by window; in each the order of the menus.
  std::stable_sort(entries.begin(), entries.end(), [&](const HelpEntry& a, const HelpEntry& b) {
    // The every-window group comes first whatever its translated name sorts as.
    if ((a.window == every) != (b.window == every)) return a.window == every;
    return a.window < b.window;
  });
  return entries;
}

std::vector<HelpEntry> gestureEntries() {
  // The texts are translated when the list is shown; the window "Dateneingabe" keeps its name
  // in every language (a text without a translation stays as it is).
  struct Gesture {
    const char* window;
    const char* keys;
    const char* does;
  };
  // QT_TRANSLATE_NOOP only marks the strings for extraction; the loop below translates them in the
  // same context. "L, U, D, R", "Hide" and "Dateneingabe" are not marked, and translate returns a
  // text that has no translation as it is.
  static const Gesture gestures[] = {
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Click on a table row"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Locates the row's element on the map")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Double click, F2 or typing in a cell"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Edits the cell")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Right click on a table"),
       QT_TRANSLATE_NOOP(
           "KeyboardHelpWindow",
           "Opens the table's menu: \"Tabelle abspeichern...\" and the element commands")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Click on the climate panel"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Changes the island's climate")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Click on a texture panel"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Shows that texture over the island")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drop an .isd file"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Opens the island")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Main window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drop a PNG on \"Neue Insel erstellen\""),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Starts a new island from the picture")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Map"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Right-drag"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Draws a square and opens the zoom window on it")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Map"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Mouse over the map"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Shows the position (x east, y north) and the height")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Map"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Click (texture switch on, no structure chosen)"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Shows the textures of the field in the texture viewer")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Map"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drop an .isd file"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Opens the island")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Click"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Selects the element under the mouse (its values in Dateneingabe)")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drag a point"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Moves the point")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Shift+drag"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Moves the whole element")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Ctrl+click"),
       QT_TRANSLATE_NOOP(
           "KeyboardHelpWindow",
           "Adds a point after the selected one of a line or polygon, or a new element")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Delete"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Removes the selected element")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drag with the brush on (HeightMap)"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Paints heights toward \"Height\"")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Shift+drag with the brush on (HeightMap)"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Smooths the heights")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Drag with the brush on (PathBlocker A or B)"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Paints the path-blocker value \"Wert\"")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"), "L, U, D, R",
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Move the area west, north, south or east by the step")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Zoom window"), "Hide",
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Hides the window (View > Zoom window shows it again)")},
      {"Dateneingabe", QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Enter in a field"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Writes the values into the chosen row")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Find"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Enter or double click on a result"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow",
                         "Shows the row in its table and locates it on the map")},
      {QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Find"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Enter in the field"),
       QT_TRANSLATE_NOOP("KeyboardHelpWindow", "Searches and shows the first result")},
  };
  std::vector<HelpEntry> entries;
  entries.reserve(std::size(gestures));
  for (const Gesture& g : gestures)
    entries.push_back({QCoreApplication::translate("KeyboardHelpWindow", g.window),
                       QCoreApplication::translate("KeyboardHelpWindow", g.keys),
                       QCoreApplication::translate("KeyboardHelpWindow", g.does)});
  return entries;
}

// ---- Keyboard and mouse -----------------------------------------------------------------------

KeyboardHelpWindow::KeyboardHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("KeyboardHelpWindow");
  setWindowTitle(tr("Keyboard and mouse"));
  auto* layout = new QVBoxLayout(this);
  // With no margins the browser fills the whole window.
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("KeyboardHelpBrowser");
  layout->addWidget(browser_);
  // Initial size only; placeBeforeShowing runs later, in open().
  resize(640, 560);
}

// Static, so it reads the application's actions at the moment it is called. The key table uses
// "Keys" as both its heading and its column title.
QString KeyboardHelpWindow::html() {
  return tableHtml(tr("Keys"), shortcutEntries(), tr("Keys")) +
         tableHtml(tr("Mouse and the keys of single controls"), gestureEntries(), tr("Gesture"));
}

void KeyboardHelpWindow::open() {
  // The list is rebuilt on every open, so shortcuts added or changed since the last time are
  // shown.
  browser_->setHtml(html());
  placeBeforeShowing(*this);
  show();
  // raise and activateWindow bring a window that is already open to the front instead of leaving
  // it behind.
  raise();
  activateWindow();
}

// ---- User guide -------------------------------------------------------------------------------

GuideWindow::GuideWindow(QStringList folders, QWidget* parent)
    : QWidget(parent, Qt::Window), folders_(std::move(folders)) {
  setObjectName("GuideWindow");
  setWindowTitle(tr("User guide"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("GuideBrowser");
  // Links to other pages of the guide stay in the window, links to the web open outside.
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
  resize(760, 640);
}

// Returns the absolute path from the first folder in list order. isFile rejects a missing file or
// a folder named index.html, and an empty list or no match gives an empty string.
QString GuideWindow::findGuide(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo index(QDir(folder).filePath(QStringLiteral("index.html")));
    if (index.isFile()) return index.absoluteFilePath();
  }
  return {};
}

QStringList GuideWindow::guideFolders(const QString& programFolder, const QString& language) {
  const QDir dir(programFolder);
  // cleanPath resolves "..": a program folder /usr/bin gives /usr/share/doc/tidemark-isd/guide.
  const QStringList bases = {
      QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/tidemark-isd/guide"))),
      dir.filePath(QStringLiteral("guide"))};
  // A translated guide lies in a folder named after its language beside the English one.
  QStringList folders;
  for (const QString& base : bases) {
    // English has no subfolder. For "de" and /usr/bin the order is .../guide/de, .../guide,
    // /usr/bin/guide/de, /usr/bin/guide. The installed English guide therefore beats a build
    // copy's translation.
    if (language != QLatin1String("en")) folders << QDir(base).filePath(language);
    folders << base;
  }
  return folders;
}

void GuideWindow::open() {
  const QString index = findGuide(folders_);
  // The message lists each searched folder as an escaped list item, in search order.
  if (index.isEmpty())
    browser_->setHtml(tr("<p>The user guide was not found. It is looked for in:</p><ul>%1</ul>")
                          .arg(std::accumulate(folders_.begin(), folders_.end(), QString(),
                                               [](const QString& html, const QString& folder) {
                                                 return html + "<li>" + folder.toHtmlEscaped() +
                                                        "</li>";
                                               })));
  else
    browser_->setSource(QUrl::fromLocalFile(index));
  placeBeforeShowing(*this);
  show();
  raise();
  activateWindow();
}
