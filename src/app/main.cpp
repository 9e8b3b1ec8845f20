// The editor's program entry: the six windows in their fixed order, then the message loop.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/desktop.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "island/version.h"
#include "views/windows.h"

namespace {

// The program icon: an island in the sea.
QIcon programIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(30, 90, 170));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 210, 140));
  p.drawEllipse(QRectF(5, 8, 22, 16));
  p.setBrush(QColor(60, 150, 60));
  p.drawEllipse(QRectF(9, 11, 14, 10));
  return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
  // Before the application object, so that it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("isdedit %s\n", isd::programVersion());
    return 0;
  }
  QApplication app(argc, argv);
  app.setWindowIcon(programIcon());
  app.setApplicationName("Strukturen");
  // The settings file: ~/.config/tidemark-isd/Strukturen.conf on Linux.
  app.setOrganizationName("tidemark-isd");

  // The texts in the user's language before the first window is made.
  QSettings settings;
  language::install(language::effective(language::chosen(settings)),
                    language::translationFolders(QCoreApplication::applicationDirPath()));

  // The document outlives every window; the windows beside the main window end with it.
  IslandDocument doc;
  EditingSession session(doc);
  TForm1 form1(doc, session, QCoreApplication::applicationDirPath());
  if (form1.startupFailed()) return 0;  // the message about the editor help was shown
  Windows windows(doc, session);
  // Menus, the status bar, dropped files and the settings (window places, palette, folders,
  // recent files); without settings the windows are arranged side by side.
  Desktop desktop(doc, form1, windows, settings);

  form1.show();
  // An island named on the command line opens as if chosen in the dialog.
  const QStringList args = QCoreApplication::arguments();
  if (args.size() > 1) {
    const QString island = args.at(1);
    QTimer::singleShot(0, &form1, [&form1, island] { form1.commands().open(island); });
  }
  return app.exec();
}
