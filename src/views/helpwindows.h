// The two help windows of Help: "Keyboard and mouse", which lists the shortcuts of every window
// and the mouse gestures, and "User guide", the HTML guide shipped with the program.
//
// The shortcuts are read from the program's actions each time the list is shown (every action
// with a key, in whichever window carries it), so the list says what the keys do now; the mouse
// gestures, which no action carries, come from a table of their own here.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QTextBrowser;

// One line of the list: the window, the keys or gesture, and what they do.
struct HelpEntry {
  QString window;
  QString keys;
  QString does;
};

// Every action of the application's windows that carries a shortcut, by window (actions that
// work in every window under "Every window"). A window is named by its property "helpName"
// when it has one, else by its title.
std::vector<HelpEntry> shortcutEntries();
// The mouse gestures and the keys that belong to a control rather than to an action.
const std::vector<HelpEntry>& gestureEntries();

class KeyboardHelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit KeyboardHelpWindow(QWidget* parent = nullptr);
  // Builds the list anew and shows the window.
  void open();
  QTextBrowser* browser() const { return browser_; }
  // The list as HTML (two tables: the keys, the mouse).
  static QString html();

 private:
  QTextBrowser* browser_ = nullptr;
};

class GuideWindow : public QWidget {
  Q_OBJECT
 public:
  // The guide's index.html is looked for in `folders`, in order.
  explicit GuideWindow(QStringList folders, QWidget* parent = nullptr);
  // Shows the guide's first page (a message in the window when no folder holds it).
  void open();
  QTextBrowser* browser() const { return browser_; }
  // The path of the guide's index.html in the first of `folders` that holds it; "" for none.
  static QString findGuide(const QStringList& folders);
  // Where the program looks for the guide: the installed documentation beside the program's
  // folder (../share/doc/tidemark-isd/guide), then the copy a build puts beside the program;
  // in each the guide in `language` ("de": the folder de) before the English one.
  static QStringList guideFolders(const QString& programFolder,
                                  const QString& language = QStringLiteral("en"));

 private:
  QStringList folders_;
  QTextBrowser* browser_ = nullptr;
};
