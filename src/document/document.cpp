#include "document/document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "island/editorlist.h"
#include "island/exports.h"
#include "island/islandfile.h"
#include "island/newisland.h"
#include "island/reference.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/write.h"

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

IslandDocument::IslandDocument(QObject* parent) : QObject(parent) {
  isl_.setListener(this);
  connect(&undo_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

IslandDocument::~IslandDocument() {
  isl_.setListener(nullptr);
}

bool IslandDocument::loadSupportFiles(const std::vector<std::string>& folders) {
  return isl_.refs.load(folders);
}

void IslandDocument::setDecimalSeparator(char separator) {
  isl_.setDecimalSeparator(separator);
}

// ---------------------------------------------------------------------------------------------
// Replacing the island

void IslandDocument::replaceIsland() {
  // The edits of the previous island mean nothing for the next one.
  stroke_.reset();
  natureStroke_.reset();
  undo_.clear();
  emit islandAboutToBeReplaced();
  // The main window sets the choice back to "None" with its panels; without one the document
  // does it itself.
  if (editStructure_ != isd::NoStructure) chooseStructure(isd::NoStructure);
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
  log_.add("Image file " + minimap);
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

IslandDocument::SaveResult IslandDocument::save(const QString& path) {
  uint64_t bytes = 0;
  try {
    // The previous file is kept as NAME.bak once the new one is complete; a failure leaves it
    // as it was.
    bytes = isd::writeIslandFile(isl_, localPath(path), {.keepBackup = true}).bytes;
  } catch (const std::exception& e) {
    return {QString::fromLocal8Bit(e.what()), 0};
  }
  const bool renamed = path != fileName_;
  if (renamed) copyPicturesBeside(path);
  undo_.setClean();
  if (renamed) {
    fileName_ = path;
    emit fileNameChanged(path);
  }
  emit saved(path);
  return {{}, bytes};
}

IslandDocument::SaveResult IslandDocument::saveGenerated(const QString& path) {
  try {
    return {{}, isd::writeIslandFile(isl_, localPath(path), {.generated = true}).bytes};
  } catch (const std::exception& e) {
    return {QString::fromLocal8Bit(e.what()), 0};
  }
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
      log_.add("Picture " + from + " copied to " + copy);
    else
      log_.add("Cannot copy the picture " + from + " to " + copy);
  }
}

// ---------------------------------------------------------------------------------------------
// The structure being edited

void IslandDocument::chooseStructure(int k) {
  if (!isd::isStructure(k) || k == editStructure_) return;
  editStructure_ = k;
  log_.clear();
  emit tableAboutToBeReset(isd::TempGrid);
  const std::vector<std::string> description = isd::PrepareEditorInfo(isl_, k);
  if (k != isd::NoStructure) isd::FillEditorInfo(isl_, k);
  emit tableReset(isd::TempGrid);
  // The editor help is text of our own, read as UTF-8.
  for (const std::string& line : description) log_.add(displayString(line));
  emit structureChosen(k);
}

// ---------------------------------------------------------------------------------------------
// What the core reports

void IslandDocument::logLine(std::string_view line) {
  log_.add(displayString(line));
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
