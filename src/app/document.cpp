#include "app/document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "island/editorlist.h"
#include "island/exports.h"
#include "island/newisland.h"
#include "island/reference.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/write.h"
#include "render/layerdrawing.h"

QString displayString(std::string_view bytes) {
  // Straight from the stored bytes, without an intermediate copy: UTF-8 when the bytes are valid
  // UTF-8, else Latin-1 (the rule of isd::displayText).
  const auto size = static_cast<qsizetype>(bytes.size());
  if (isd::isValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
  return QString::fromLatin1(bytes.data(), size);
}

std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString fromLocalPath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

// One load or template start: busy meanwhile, and not busy again however it ends.
class IslandDocument::Busy {
 public:
  explicit Busy(IslandDocument& d) : d_(d) {
    d_.busy_ = true;
    emit d_.busyChanged(true);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  ~Busy() {
    d_.busy_ = false;
    emit d_.busyChanged(false);
  }

 private:
  IslandDocument& d_;
};

IslandDocument::IslandDocument(QObject* parent)
    : QObject(parent), scaledHeights_(std::make_unique<ScaledHeights>()) {
  isl_.setListener(this);
  connect(&undo_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

IslandDocument::~IslandDocument() {
  isl_.setListener(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Replacing the island

void IslandDocument::replaceIsland() {
  // The edits of the previous island mean nothing for the next one.
  undo_.clear();
  emit islandAboutToBeReplaced();
  // The main window sets the choice back to "None" with its panels; without one the document
  // does it itself.
  if (editStructure_ != isd::NoStructure) chooseStructure(isd::NoStructure);
  scaledHeights_->fill({});
}

isd::LoadResult IslandDocument::open(const QString& path) {
  Busy busy(*this);
  emit loadStarted();
  // The map's guard is cleared however the load ends, a reader's error included.
  struct Finished {
    IslandDocument& d;
    ~Finished() { emit d.loadFinished(); }
  } finished{*this};
  const std::string file = localPath(path);
  const isd::LoadResult read = isd::OpenIsland(isl_, file, [&] {
    fileName_ = path;
    templatePicture_.clear();
    replaceIsland();
  });
  if (!read) return read;
  emit islandLoaded();
  const isd::IslandPictures pictures = isd::islandPictures(file);
  const QString minimap = fromLocalPath(pictures.minimap);
  log("Image file " + minimap);
  if (QFileInfo::exists(minimap)) emit picturesFound(minimap, fromLocalPath(pictures.textures));
  return read;
}

void IslandDocument::startFromPicture(const QString& picture, int32_t size, int32_t clime,
                                      int32_t difficulty) {
  Busy busy(*this);
  fileName_.clear();
  templatePicture_ = picture;
  replaceIsland();
  isd::startNewIsland(isl_, size, clime, difficulty);
  emit islandStarted(picture);
  isd::reportTemplateRows(isl_);
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace {

// The whole file as it is on disk.
std::string fileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw isd::SaveError("Cannot read " + localPath(path) + " to keep it: " +
                         f.errorString().toStdString());
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw isd::SaveError("Cannot read " + localPath(path) + " to keep it: " +
                         f.errorString().toStdString());
  return bytes.toStdString();
}

}  // namespace

IslandDocument::SaveResult IslandDocument::save(const QString& path) {
  try {
    isd::InitNewIsland(isl_);
    const std::string target = localPath(path);
    // The previous file is kept whole before anything is replaced; a failure here leaves it
    // as it was.
    if (QFileInfo(path).isFile()) isd::saveFileAtomically(target + ".bak", fileBytes(path));
    isd::saveFileAtomically(target, isl_.out.written());
  } catch (const std::exception& e) {
    return {QString::fromLocal8Bit(e.what())};
  }
  const bool renamed = path != fileName_;
  if (renamed) copyPicturesBeside(path);
  undo_.setClean();
  if (renamed) {
    fileName_ = path;
    emit fileNameChanged(path);
  }
  emit saved(path);
  return {};
}

void IslandDocument::copyPicturesBeside(const QString& islandPath) {
  const isd::IslandPictures to = isd::islandPictures(localPath(islandPath));
  std::vector<std::pair<QString, QString>> copies;  // from, to
  if (!templatePicture_.isEmpty()) {
    copies.emplace_back(templatePicture_, fromLocalPath(to.minimap));
  } else if (!fileName_.isEmpty()) {
    const isd::IslandPictures from = isd::islandPictures(localPath(fileName_));
    copies.emplace_back(fromLocalPath(from.minimap), fromLocalPath(to.minimap));
    copies.emplace_back(fromLocalPath(from.textures), fromLocalPath(to.textures));
  }
  for (const auto& [from, copy] : copies) {
    if (!QFileInfo(from).isFile() || QFileInfo::exists(copy)) continue;
    if (QFile::copy(from, copy))
      log("Picture " + from + " copied to " + copy);
    else
      log("Cannot copy the picture " + from + " to " + copy);
  }
}

// ---------------------------------------------------------------------------------------------
// The structure being edited

void IslandDocument::chooseStructure(int k) {
  if (!isd::isStructure(k) || k == editStructure_) return;
  editStructure_ = k;
  clearLog();
  emit tableAboutToBeReset(isd::TempGrid);
  const std::vector<std::string> description = isd::PrepareEditorInfo(isl_, k);
  if (k != isd::NoStructure) isd::FillEditorInfo(isl_, k);
  emit tableReset(isd::TempGrid);
  // The editor help is text of our own, read as UTF-8.
  for (const std::string& line : description) log(displayString(line));
  emit structureChosen(k);
}

// ---------------------------------------------------------------------------------------------
// Heights and pictures

void IslandDocument::scaleHeights() {
  mapdraw::CalcHeightMap(isl_, *scaledHeights_);
}

// ---------------------------------------------------------------------------------------------
// The shared view state: each change is announced for the windows that show it

void IslandDocument::showElement(int64_t x, int64_t y) {
  emit elementShown(x, y);
}

void IslandDocument::hideElement() {
  emit elementHidden();
}

void IslandDocument::setShowTextureAlphas(bool on) {
  if (on == showTextureAlphas_) return;
  showTextureAlphas_ = on;
  emit showTextureAlphasChanged(on);
}

void IslandDocument::setTextureOpacity(int opacity) {
  if (opacity == textureOpacity_) return;
  textureOpacity_ = opacity;
  emit textureOpacityChanged(opacity);
}

void IslandDocument::showTexture(int n) {
  emit textureChosen(n);
}

void IslandDocument::pointAtTextureField(int x, int y) {
  emit textureFieldPointed(x, y);
}

void IslandDocument::chooseTextureField(int x, int y, int size) {
  emit textureFieldChosen(x, y, size);
}

void IslandDocument::showMapPosition(const QString& x, const QString& y) {
  emit mapPositionShown(x, y);
}

void IslandDocument::zoomInto(const QRectF& square, float mapScale) {
  emit zoomRequested(square, mapScale);
}

void IslandDocument::clickEditorRow(int row, float x, float y) {
  emit editorRowClicked(row, x, y);
}

void IslandDocument::log(const QString& line) {
  emit lineLogged(line);
}

void IslandDocument::clearLog() {
  emit logCleared();
}

// ---------------------------------------------------------------------------------------------
// What the core reports

void IslandDocument::logLine(std::string_view line) {
  log(displayString(line));
}

void IslandDocument::progressReported(int row) {
  emit progressMade(row);
  // Lets the windows repaint while a load runs; the busy state keeps the commands that would
  // start another load out meanwhile.
  QCoreApplication::processEvents();
}

void IslandDocument::textureUsed(int panel, int number) {
  emit textureListed(panel, number);
}

void IslandDocument::textureHeader(const isd::TextureInfo&) {
  emit textureHeaderRead();
}

void IslandDocument::tablesAboutToBeCleared() {
  emit tablesAboutToBeReset();
}

void IslandDocument::tablesCleared() {
  emit tablesReset();
}
