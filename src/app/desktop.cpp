/*
 * Puts together the main window's frame around the form: the menu, the status bar and
 * CheckWindows, plus status messages and recent files driven by document and command signals. An
 * event filter on the main and map windows takes dropped files and saves the settings when the
 * main window closes. Settings are restored once, in the constructor. Window places are restored
 * after a computed first-start layout, so a window with no remembered place, or one off every
 * screen, keeps the planned place. Folders and recent files are also written at once after loads
 * and saves.
 */
#include "app/desktop.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

#include "app/checkwindows.h"
#include "app/editactions.h"
#include "app/filecommands.h"
#include "app/language.h"
#include "app/mainmenu.h"
#include "app/windowplacement.h"
#include "document/document.h"
#include "document/session.h"
#include "island/structures.h"
#include "views/displayform.h"
#include "views/drawselection.h"
#include "views/elementform.h"
#include "views/naturebrushsettings.h"
#include "views/screenfit.h"
#include "views/textureform.h"
#include "views/windows.h"
#include "views/zoomform.h"

namespace {

// The map's drawing as most islands show it (a multiple of the island width near 600 pixels):
// a first start keeps that much room for it where the screen has it.
constexpr int kPlannedMapSide = 640;

QString folderWithSeparator(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  // cleanPath drops a trailing slash, so "C:/maps/" and "C:/maps" both become "C:/maps/"; a root
  // "/" is kept as it is.
  return clean.endsWith('/') ? clean : clean + "/";
}

// The palette's filters under their settings keys.
struct FilterKey {
  const char* key;
  // A pointer to the bool member, so one loop can both save and load every filter.
  bool mapdraw::DrawFilters::*member;
};
constexpr FilterKey kFilterKeys[] = {{"riverPoints", &mapdraw::DrawFilters::riverPoints},
                                     {"riverBuildBlock", &mapdraw::DrawFilters::riverBuild},
                                     {"riverPathBlock", &mapdraw::DrawFilters::riverPath},
                                     {"aiType1", &mapdraw::DrawFilters::aiType1},
                                     {"aiType2", &mapdraw::DrawFilters::aiType2},
                                     {"aiType3", &mapdraw::DrawFilters::aiType3},
                                     {"aiType5", &mapdraw::DrawFilters::aiType5}};

// Switches are stored as the indices of the layers that are on, so {on, off, on} becomes ["0",
// "2"]. Colours are stored as "index=#rrggbb", and layers without a valid colour are left out.
void savePalette(QSettings& s, const TDrawSelection::State& state) {
  QStringList on;
  for (size_t layer = 0; layer < state.switches.size(); ++layer)
    if (state.switches[layer]) on << QString::number(layer);
  s.setValue("palette/switches", on);
  QStringList colours;
  for (size_t layer = 0; layer < state.colours.size(); ++layer)
    if (state.colours[layer].isValid())
      colours << QString::number(layer) + "=" + state.colours[layer].name();
  s.setValue("palette/colours", colours);
  for (const FilterKey& f : kFilterKeys)
    s.setValue(QString("palette/filters/") + f.key, state.filters.*f.member);
}

// `state` arrives holding the current values and keeps them wherever nothing is stored. A stored
// switch list first turns every layer off, then turns on only the listed ones. Non-numbers and
// indices out of range are skipped.
TDrawSelection::State loadPalette(QSettings& s, TDrawSelection::State state) {
  if (s.contains("palette/switches")) {
    state.switches.fill(false);
    for (const QString& entry : s.value("palette/switches").toStringList()) {
      bool ok = false;
      const int layer = entry.toInt(&ok);
      if (ok && layer >= 0 && layer < static_cast<int>(state.switches.size()))
        state.switches[static_cast<size_t>(layer)] = true;
    }
  }
  for (const QString& entry : s.value("palette/colours").toStringList()) {
    bool ok = false;
    // Text before the first '=' is the layer and the rest is the colour, so "3=#ff0000" sets layer
    // 3 to red; a bad number or colour skips the entry.
    const int layer = entry.section('=', 0, 0).toInt(&ok);
    const QColor colour(entry.section('=', 1));
    if (ok && colour.isValid() && layer >= 0 && layer < static_cast<int>(state.colours.size()))
      state.colours[static_cast<size_t>(layer)] = colour;
  }
  for (const FilterKey& f : kFilterKeys) {
    const QString key = QString("palette/filters/") + f.key;
    if (s.contains(key)) state.filters.*f.member = s.value(key).toBool();
  }
  return state;
}

}  // namespace

Desktop::Desktop(IslandDocument& doc, TForm1& form, Windows& windows, QSettings& settings,
                 MainDialogs dialogs)
    : doc_(doc), form_(form), windows_(windows), settings_(settings), dialogs_(std::move(dialogs)) {
  // The menu comes first, because addBars takes its menu bar and restoreSettings refreshes its
  // recent files.
  menu_ = std::make_unique<MainMenu>(doc_, form_, windows_, *this);
  const EditActions& edits = form_.editActions();
  menu_->insertDocumentActions(edits.fileActions(), edits.editActions());
  addBars();
  // CheckWindows needs statusBar_, so it must come after addBars.
  checkWindows_ = new CheckWindows(doc_, form_.session(), form_, *menu_, statusBar_, dialogs_);
  followWindows();
  // Both the main form and the map accept drops through this filter; on the main form, the filter
  // also catches Close to save the settings.
  for (QWidget* w :
       {static_cast<QWidget*>(&form_), static_cast<QWidget*>(&windows_.DisplayForm())}) {
    w->setAcceptDrops(true);
    w->installEventFilter(this);
  }
  restoreSettings();
  menu_->updateEnabled();
}

Desktop::~Desktop() = default;

void Desktop::addBars() {
  auto* layout = qobject_cast<QBoxLayout*>(form_.layout());
  // The menu bar sits above the layout's items, and the status bar is added last, below them.
  layout->setMenuBar(menu_->menuBar());
  statusBar_ = new QStatusBar(&form_);
  statusBar_->setObjectName("StatusBar");
  layout->addWidget(statusBar_);
  // The window's usual content keeps its size; the bars come on top of it.
  form_.resize(mainWindowSize());
}

QSize Desktop::mainWindowSize() const {
  // The form's default size grows by the two bars' heights; with bars 22 and 20 pixels high, the
  // height grows by 42.
  return TForm1::kDefaultSize +
         QSize(0, menu_->menuBar()->sizeHint().height() + statusBar_->sizeHint().height());
}

void Desktop::followWindows() {
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] {
    addRecentFile(doc_.fileName());
    saveFolders();
    showStatus(tr("Loaded %1").arg(QDir::toNativeSeparators(doc_.fileName())));
  });
  connect(&doc_, &IslandDocument::islandStarted, this, [this](const QString& picture) {
    saveFolders();
    showStatus(tr("New island from %1").arg(QDir::toNativeSeparators(picture)));
  });
  connect(&form_.commands(), &FileCommands::fileSaved, this,
          [this](const QString& title, const QString& path) {
            saveFolders();
            showStatus(tr("%1: written to %2").arg(title, QDir::toNativeSeparators(path)));
          });
  connect(&form_, &TForm1::statusMessage, this, &Desktop::showStatus);
  connect(&form_.commands(), &FileCommands::statusMessage, this, &Desktop::showStatus);
  // A saved island reopens from the recent files under its (new) name.
  connect(&doc_, &IslandDocument::saved, this,
          [this](const QString& path) { addRecentFile(path); });
  connect(&windows_.DisplayForm(), &TDisplayForm::mapPictureSaved, this, [this](const QString& p) {
    saveFolders();
    showStatus(tr("Map picture written to %1").arg(QDir::toNativeSeparators(p)));
  });
  // This tells the user which editing windows are hidden when a structure is chosen.
  connect(&doc_, &IslandDocument::structureChosen, this, &Desktop::nameHiddenWindows);
  // A refusal, or a warning about a taken edit, stays until a later edit is taken.
  connect(&doc_, &IslandDocument::editRefused, this,
          [this](const QString& message) { editNotice_ = message; });
  connect(&doc_, &IslandDocument::islandEdited, this, [this] {
    // The status bar is cleared only if it still shows this notice, so a later message is not
    // wiped.
    if (!editNotice_.isEmpty() && statusBar_->currentMessage() == editNotice_)
      statusBar_->clearMessage();
    editNotice_.clear();
  });
  connect(&doc_, &IslandDocument::editWarned, this, [this](const QString& message) {
    editNotice_ = message;
    showStatus(message);
  });
  // One lambda serves every signal that can change which menu items are allowed.
  auto update = [this] { menu_->updateEnabled(); };
  connect(&doc_, &IslandDocument::busyChanged, this, update);
  connect(&doc_, &IslandDocument::loadFinished, this, update);
  connect(&doc_, &IslandDocument::islandStarted, this, update);
  connect(&doc_, &IslandDocument::structureChosen, this, update);
  connect(form_.notebook(), &QTabWidget::currentChanged, this, update);
}

void Desktop::nameHiddenWindows(int structure) {
  // NoStructure means nothing was chosen, so there is nothing to report.
  if (structure == isd::NoStructure) return;
  QStringList hidden;
  for (QWidget* w : std::initializer_list<QWidget*>{
           &windows_.DrawSelection(), &windows_.TextureForm(), &windows_.ElementForm()})
    if (!w->isVisible()) hidden << "\"" + w->windowTitle() + "\"";
  if (hidden.isEmpty()) return;
  showStatus(tr("%1 chosen; hidden while editing: %2 (the View menu shows them)")
                 .arg(QString::fromLatin1(isd::structureInfo(structure).choiceCaption),
                      hidden.join(", ")));
}

QString Desktop::chosenLanguage() const {
  return language::chosen(settings_);
}

void Desktop::chooseLanguage(const QString& code) {
  // Choosing the language already remembered changes nothing.
  if (code == chosenLanguage()) return;
  language::remember(settings_, code);
  // If the new choice resolves to the language the editor is running now, no restart is needed and
  // no message is shown.
  if (language::effective(code) == language::current()) return;
  // Every window is made with its texts at start; the new language shows with the next one.
  showStatus(tr("The language changes when the editor starts again."));
}

void Desktop::showStatus(const QString& text) {
  statusBar_->showMessage(text);
}

// ---------------------------------------------------------------------------------------------
// Windows

std::vector<std::pair<QString, QWidget*>> Desktop::allWindows() const {
  return {{"main", &form_},
          {"map", &windows_.DisplayForm()},
          {"palette", &windows_.DrawSelection()},
          {"textures", &windows_.TextureForm()},
          {"zoom", &windows_.ZoomForm()},
          {"data", &windows_.ElementForm()}};
}

void Desktop::resetWindowLayout() {
  // Without a screen for the form, the primary screen is used; with no screen at all, nothing is
  // moved.
  const QScreen* screen = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins frame = windowFrame(form_);
  WindowPlanSizes sizes;
  sizes.frame = frame;
  sizes.main = mainWindowSize();
  sizes.mainSmallest = form_.minimumSize();
  sizes.mapSide = kPlannedMapSide;
  sizes.mapBar = TDisplayForm::kToolBarHeight;
  sizes.palette = windows_.DrawSelection().size();
  sizes.textureSide = TTextureForm::kSide;
  sizes.zoom = windows_.ZoomForm().size();
  sizes.data = windows_.ElementForm().size();
  const WindowPlan plan = planWindows(screen->availableGeometry(), sizes);

  // The form is made normal first, so that the planned size and place take effect on a maximized
  // or full-screen window.
  if (form_.isMaximized() || form_.isFullScreen()) form_.showNormal();
  // plan.main includes the window frame, and resize takes the inside size, so the frame is taken
  // off.
  form_.resize(plan.main.size().shrunkBy(frame));
  windows_.DisplayForm().setLargestSide(plan.mapSide);
  windows_.TextureForm().setViewSide(plan.textureSide);
  const std::pair<QWidget*, QRect> places[] = {{&form_, plan.main},
                                               {&windows_.DisplayForm(), plan.map},
                                               {&windows_.DrawSelection(), plan.palette},
                                               {&windows_.TextureForm(), plan.textures},
                                               {&windows_.ZoomForm(), plan.zoom},
                                               {&windows_.ElementForm(), plan.data}};
  for (const auto& [w, place] : places) {
    // A window on screen whose frame the window manager has not reported yet is moved by its
    // inside; a hidden one, and one with a known frame, by its frame.
    const bool frameUnknown = w->isVisible() && w->frameGeometry() == w->geometry();
    w->move(frameUnknown ? place.topLeft() + QPoint(frame.left(), frame.top()) : place.topLeft());
  }
}

void Desktop::putBackOnScreen(QWidget* window, const QPoint& fallback) {
  QList<QRect> screens;
  for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
  // A window is moved only when its frame overlaps no available screen area; `fallback` is the
  // place the planned layout gave it.
  if (!onSomeScreen(window->frameGeometry(), screens)) window->move(fallback);
}

// ---------------------------------------------------------------------------------------------
// Settings

void Desktop::saveSettings() {
  // Each window's geometry is stored under its key from allWindows, for example "windows/map".
  for (const auto& [key, w] : allWindows()) settings_.setValue("windows/" + key, w->saveGeometry());
  settings_.setValue("main/page", form_.notebook()->currentIndex());
  savePalette(settings_, windows_.DrawSelection().state());
  settings_.setValue("export/asXml", form_.commands().exportAsXml());
  saveFolders();
  saveRecentFiles();
}

void Desktop::saveFolders() {
  settings_.setValue("folders/open", form_.commands().LPath());
  settings_.setValue("folders/save", form_.commands().SPath());
  settings_.setValue("folders/mapPicture", windows_.DisplayForm().pictureFolder());
  // sync writes the settings out now, instead of whenever QSettings next does so.
  settings_.sync();
}

void Desktop::saveRecentFiles() {
  settings_.setValue("recentFiles", recent_);
  settings_.sync();
}

void Desktop::restoreSettings() {
  // Where a first start would put them: for windows without a remembered place, and for those
  // whose remembered place lies on no screen any more.
  resetWindowLayout();
  for (const auto& [key, w] : allWindows()) {
    const QByteArray geometry = settings_.value("windows/" + key).toByteArray();
    if (geometry.isEmpty()) continue;
    // The planned position from resetWindowLayout, used if the restored place lies on no screen.
    const QPoint fallback = w->pos();
    w->restoreGeometry(geometry);
    putBackOnScreen(w, fallback);
  }
  const int page = settings_.value("main/page", 0).toInt();
  // A stored page outside the notebook's tabs is ignored, and the current tab stays.
  if (page >= 0 && page < form_.notebook()->count()) form_.notebook()->setCurrentIndex(page);

  TDrawSelection& palette = windows_.DrawSelection();
  palette.restoreState(loadPalette(settings_, palette.state()));
  form_.setExportAsXml(settings_.value("export/asXml", false).toBool());

  // A remembered folder that is gone leaves the program's folder.
  auto folder = [this](const char* key) {
    const QString f = settings_.value(key).toString();
    // A missing setting, or a folder that no longer exists, gives an empty string, and the current
    // path is left alone.
    return !f.isEmpty() && QFileInfo(f).isDir() ? folderWithSeparator(f) : QString();
  };
  if (const QString f = folder("folders/open"); !f.isEmpty()) form_.commands().setLPath(f);
  if (const QString f = folder("folders/save"); !f.isEmpty()) form_.commands().setSPath(f);
  if (const QString f = folder("folders/mapPicture"); !f.isEmpty())
    windows_.DisplayForm().setPictureFolder(f);

  recent_ = settings_.value("recentFiles").toStringList();
  // Empty entries are dropped, and the list is cut to kRecentFiles in case the stored one is
  // longer.
  recent_.removeAll(QString());
  while (recent_.size() > kRecentFiles) recent_.removeLast();
  menu_->refreshRecentFiles();

  // The nature brush's GUIDs, weights and values as last chosen (the brush itself starts off).
  NatureBrushSettings& nature = windows_.ZoomForm().natureBrush();
  nature.restore(settings_.value("natureBrush").toMap());
  // Every change to the brush is written to the settings at once; it is not kept for the close.
  connect(&nature, &NatureBrushSettings::changed, this,
          [this, &nature] { settings_.setValue("natureBrush", nature.saved()); });
}

// ---------------------------------------------------------------------------------------------
// Recent files

void Desktop::addRecentFile(const QString& path) {
  if (path.isEmpty()) return;
  // Paths are stored absolute, and an entry already in the list moves to the front: adding b to
  // [a, b] gives [b, a].
  const QString file = QFileInfo(path).absoluteFilePath();
  recent_.removeAll(file);
  recent_.prepend(file);
  while (recent_.size() > kRecentFiles) recent_.removeLast();
  saveRecentFiles();
  menu_->refreshRecentFiles();
}

void Desktop::openRecentFile(const QString& path) {
  // While a load is running, the choice is ignored without a message.
  if (doc_.busy()) return;
  if (!QFileInfo(path).isFile()) {
    // The entry is removed under the same path the menu passed in, then the list is saved and the
    // menu rebuilt.
    recent_.removeAll(path);
    saveRecentFiles();
    menu_->refreshRecentFiles();
    dialogs_.message(&form_, tr("Open Recent"),
                     tr("%1 no longer exists; it has been removed from the list.")
                         .arg(QDir::toNativeSeparators(path)));
    return;
  }
  form_.commands().open(path);
}

// ---------------------------------------------------------------------------------------------
// Dropped files

bool Desktop::dropFiles(QWidget* target, const QMimeData& data, const QPoint& pos) {
  const QList<QUrl> urls = data.urls();
  // Only a drop of exactly one local file is considered; anything else becomes an empty path and
  // is refused below.
  const QString file =
      urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
  const QFileInfo info(file);
  if (file.isEmpty() || !info.isFile()) {
    showStatus(target == &form_ ? tr("Not taken: drop one island file (*.isd) here, or a PNG "
                                     "picture on the group \"%1\"")
                                      .arg(QStringLiteral("Neue Insel erstellen"))
                                : tr("Not taken: drop one island file (*.isd) here"));
    return false;
  }
  if (doc_.busy()) {
    showStatus(tr("Not taken: an island is being loaded"));
    return false;
  }
  const QString suffix = info.suffix().toLower();
  if (suffix == "isd") {
    // After the drop has finished, so that the program dropping the file is not kept waiting.
    QMetaObject::invokeMethod(
        &form_, [this, file] { form_.commands().open(file); }, Qt::QueuedConnection);
    return true;
  }
  // A PNG counts only on the main form, and only inside the visible template group.
  if (suffix == "png" && target == &form_) {
    QWidget* group = form_.templateGroup();
    // The group's rectangle is converted to the form's coordinates, because `pos` is relative to
    // the form.
    const QRect area(group->mapTo(&form_, QPoint(0, 0)), group->size());
    if (group->isVisible() && area.contains(pos)) {
      QMetaObject::invokeMethod(
          &form_, [this, file] { form_.commands().startTemplate(file); }, Qt::QueuedConnection);
      return true;
    }
    showStatus(tr("Not taken: a PNG picture starts a new island when dropped on the group "
                  "\"%1\"")
                   .arg(QStringLiteral("Neue Insel erstellen")));
    return false;
  }
  showStatus(tr("Not taken: %1 is not an island file (*.isd)").arg(info.fileName()));
  return false;
}

bool Desktop::eventFilter(QObject* watched, QEvent* event) {
  auto* target = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Close:
      // Close is not consumed, so the form still closes after the settings are saved.
      if (watched == &form_) saveSettings();
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Any file is let through to the drop, which says why it is not taken.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Any URL is accepted during the drag, so that dropFiles can explain a refusal in the status
      // bar.
      if (drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (dropFiles(target, *drop->mimeData(), drop->position().toPoint()))
        drop->acceptProposedAction();
      else
        drop->ignore();
      // The drop is always consumed here; ignore() tells the source that the file was not taken.
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
