#include "views/helpwindows.h"

#include <QAction>
#include <QApplication>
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

namespace {

const QString kEveryWindow = QStringLiteral("Every window");

// A menu's text as a list shows it: without the "&" of its mnemonic and the dots of a dialog.
QString plainText(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1String("\x01"), QLatin1String("&"));
  if (text.endsWith(QLatin1String("..."))) text.chop(3);
  return text.trimmed();
}

// The window a widget belongs to; a menu belongs to the window of the menu bar that opens it.
QWidget* ownerWindow(QWidget* w) {
  while (w && (qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup) && w->parentWidget())
    w = w->parentWidget();
  return w ? w->window() : nullptr;
}

QString windowName(const QWidget* window) {
  const QVariant name = window->property("helpName");
  if (name.isValid() && !name.toString().isEmpty()) return name.toString();
  QString title = window->windowTitle();
  title.remove(QLatin1String("[*]"));
  return title.trimmed().isEmpty() ? window->objectName() : title.trimmed();
}

QString escaped(const QString& s) {
  return s.toHtmlEscaped();
}

QString tableHtml(const QString& heading, const std::vector<HelpEntry>& entries,
                  const QString& keysTitle) {
  QString html = QStringLiteral(
                     "<h2>%1</h2><table border=\"1\" cellspacing=\"0\" "
                     "cellpadding=\"3\"><tr><th>Window</th><th>%2</th>"
                     "<th>What it does</th></tr>")
                     .arg(escaped(heading), escaped(keysTitle));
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

std::vector<HelpEntry> shortcutEntries() {
  QSet<QAction*> seen;
  std::vector<HelpEntry> entries;
  auto take = [&](QAction* a, QWidget* holder) {
    if (!a || a->shortcuts().isEmpty() || seen.contains(a)) return;
    QWidget* window = ownerWindow(holder);
    if (!window) return;
    seen.insert(a);
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    const QString where =
        a->shortcutContext() == Qt::ApplicationShortcut ? kEveryWindow : windowName(window);
    QString does = plainText(a->text());
    if (!a->toolTip().isEmpty() && plainText(a->toolTip()) != does)
      does += QStringLiteral(" (") + plainText(a->toolTip()) + QStringLiteral(")");
    entries.push_back({where, keys.join(QStringLiteral(", ")), does});
  };
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->parentWidget()) continue;  // found through its parent's children
    for (QAction* a : top->actions()) take(a, top);
    for (QWidget* w : top->findChildren<QWidget*>())
      for (QAction* a : w->actions()) take(a, w);
  }
  // Every window's keys first, then by window; in each the order of the menus.
  std::stable_sort(entries.begin(), entries.end(), [](const HelpEntry& a, const HelpEntry& b) {
    if ((a.window == kEveryWindow) != (b.window == kEveryWindow)) return a.window == kEveryWindow;
    return a.window < b.window;
  });
  return entries;
}

const std::vector<HelpEntry>& gestureEntries() {
  static const std::vector<HelpEntry> entries = {
      {"Main window", "Click on a table row", "Locates the row's element on the map"},
      {"Main window", "Double click, F2 or typing in a cell", "Edits the cell"},
      {"Main window", "Right click on a table",
       "Opens the table's menu: \"Tabelle abspeichern...\" and the element commands"},
      {"Main window", "Click on the climate panel", "Changes the island's climate"},
      {"Main window", "Click on a texture panel", "Shows that texture over the island"},
      {"Main window", "Drop an .isd file", "Opens the island"},
      {"Main window", "Drop a PNG on \"Neue Insel erstellen\"",
       "Starts a new island from the picture"},
      {"Map", "Right-drag", "Draws a square and opens the zoom window on it"},
      {"Map", "Mouse over the map", "Shows the position (x east, y north) and the height"},
      {"Map", "Click (texture switch on, no structure chosen)",
       "Shows the textures of the field in the texture viewer"},
      {"Map", "Drop an .isd file", "Opens the island"},
      {"Zoom window", "Click", "Selects the element under the mouse (its values in Dateneingabe)"},
      {"Zoom window", "Drag a point", "Moves the point"},
      {"Zoom window", "Shift+drag", "Moves the whole element"},
      {"Zoom window", "Ctrl+click",
       "Adds a point after the selected one of a line or polygon, or a new element"},
      {"Zoom window", "Delete", "Removes the selected element"},
      {"Zoom window", "Drag with the brush on (HeightMap)", "Paints heights toward \"Height\""},
      {"Zoom window", "Shift+drag with the brush on (HeightMap)", "Smooths the heights"},
      {"Zoom window", "Drag with the brush on (PathBlocker A or B)",
       "Paints the path-blocker value \"Wert\""},
      {"Zoom window", "L, U, D, R", "Move the area west, north, south or east by the step"},
      {"Zoom window", "Hide", "Hides the window (View > Zoom window shows it again)"},
      {"Dateneingabe", "Enter in a field", "Writes the values into the chosen row"},
      {"Find", "Enter or double click on a result",
       "Shows the row in its table and locates it on the map"},
      {"Find", "Enter in the field", "Searches and shows the first result"},
  };
  return entries;
}

// ---- Keyboard and mouse -----------------------------------------------------------------------

KeyboardHelpWindow::KeyboardHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("KeyboardHelpWindow");
  setWindowTitle(QStringLiteral("Keyboard and mouse"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("KeyboardHelpBrowser");
  layout->addWidget(browser_);
  resize(640, 560);
}

QString KeyboardHelpWindow::html() {
  return tableHtml(QStringLiteral("Keys"), shortcutEntries(), QStringLiteral("Keys")) +
         tableHtml(QStringLiteral("Mouse and the keys of single controls"), gestureEntries(),
                   QStringLiteral("Gesture"));
}

void KeyboardHelpWindow::open() {
  browser_->setHtml(html());
  show();
  raise();
  activateWindow();
}

// ---- User guide -------------------------------------------------------------------------------

GuideWindow::GuideWindow(QStringList folders, QWidget* parent)
    : QWidget(parent, Qt::Window), folders_(std::move(folders)) {
  setObjectName("GuideWindow");
  setWindowTitle(QStringLiteral("User guide"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("GuideBrowser");
  // Links to other pages of the guide stay in the window, links to the web open outside.
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
  resize(760, 640);
}

QString GuideWindow::findGuide(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo index(QDir(folder).filePath(QStringLiteral("index.html")));
    if (index.isFile()) return index.absoluteFilePath();
  }
  return {};
}

QStringList GuideWindow::guideFolders(const QString& programFolder, const QString& language) {
  const QDir dir(programFolder);
  const QStringList bases = {
      QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/tidemark-isd/guide"))),
      dir.filePath(QStringLiteral("guide"))};
  // A translated guide lies in a folder named after its language beside the English one.
  QStringList folders;
  for (const QString& base : bases) {
    if (language != QLatin1String("en")) folders << QDir(base).filePath(language);
    folders << base;
  }
  return folders;
}

void GuideWindow::open() {
  const QString index = findGuide(folders_);
  if (index.isEmpty())
    browser_->setHtml(
        QStringLiteral("<p>The user guide was not found. It is looked for in:</p><ul>%1</ul>")
            .arg(std::accumulate(folders_.begin(), folders_.end(), QString(),
                                 [](const QString& html, const QString& folder) {
                                   return html + "<li>" + folder.toHtmlEscaped() + "</li>";
                                 })));
  else
    browser_->setSource(QUrl::fromLocalFile(index));
  show();
  raise();
  activateWindow();
}
