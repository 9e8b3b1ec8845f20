#include "document/problems.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "document/document.h"

namespace {

const QEvent::Type kCheckAllEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Longer than a frame of the display, after which the windows draw what they were asked to.
constexpr int kFrameMs = 40;

}  // namespace

IslandProblems::IslandProblems(IslandDocument& doc, QObject* parent) : QObject(parent), doc_(doc) {
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    // The rows the checker remembers belong to the island that goes.
    checker_ = isd::IslandChecker();
    clear();
  });
  // Also after a load that a reader's error ended: the tables show what was read.
  connect(&doc_, &IslandDocument::loadFinished, this, [this] {
    if (doc_.hasIsland()) checkAllLater();
  });
  connect(&doc_, &IslandDocument::islandStarted, this, &IslandProblems::checkAll);
  // An edit's header or raster steps come before its islandEdited.
  connect(&doc_, &IslandDocument::headerChanged, this, [this] { wholeIsland_ = true; });
  connect(&doc_, &IslandDocument::rastersChanged, this, [this] { wholeIsland_ = true; });
  connect(&doc_, &IslandDocument::islandEdited, this, &IslandProblems::islandEdited);
}

IslandProblems::~IslandProblems() = default;

QString IslandProblems::summary() const {
  if (pending_) return tr("checking...");
  if (!checked_) return QString();
  const int w = warnings();
  // The English forms chosen here keep "1 error" right without a translation; each source text
  // has the translation's own plural forms.
  const QString errorCount =
      errors_ == 1 ? tr("%n error", nullptr, errors_) : tr("%n errors", nullptr, errors_);
  const QString warningCount =
      w == 1 ? tr("%n warning", nullptr, w) : tr("%n warnings", nullptr, w);
  return tr("%1, %2", "error count, warning count").arg(errorCount, warningCount);
}

void IslandProblems::clear(bool checkPending) {
  byPart_.clear();
  findings_.clear();
  errors_ = 0;
  checked_ = false;
  pending_ = checkPending;
  wholeIsland_ = false;
  emit changed();
}

void IslandProblems::checkAllLater() {
  // Posted with the low priority of the windows' own update requests and after them, and then a
  // frame later, so that the map is drawn first.
  QCoreApplication::postEvent(this, new QEvent(kCheckAllEvent), Qt::LowEventPriority);
  clear(true);
}

bool IslandProblems::event(QEvent* event) {
  if (event->type() != kCheckAllEvent) return QObject::event(event);
  // The windows have asked to be drawn now; they draw at the display's next frame.
  if (pending_) QTimer::singleShot(kFrameMs, this, &IslandProblems::finishPendingCheck);
  return true;
}

void IslandProblems::finishPendingCheck() {
  if (pending_) checkAll();
}

void IslandProblems::checkAll() {
  byPart_.clear();
  checked_ = true;
  pending_ = false;
  wholeIsland_ = false;
  checkParts(isd::tablesCheckedWith(isd::kIslandPart));
}

void IslandProblems::islandEdited(const QList<int>& tables) {
  // An edit before the opened island's check has run: that check, now, sees the edit too.
  if (pending_) {
    finishPendingCheck();
    return;
  }
  if (!checked_) return;
  std::vector<int> parts;
  auto add = [&parts](int table) {
    for (int part : isd::tablesCheckedWith(table))
      if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  };
  if (wholeIsland_) add(isd::kIslandPart);
  wholeIsland_ = false;
  // The editor list (-1) repeats its structure's table, and the HID list (21) follows the
  // object tables: neither has findings of its own.
  for (int table : tables)
    if (table >= 0 && table < isd::kLastGrid) add(table);
  std::sort(parts.begin(), parts.end());
  checkParts(parts);
}

void IslandProblems::checkParts(const std::vector<int>& parts) {
  std::vector<isd::Finding> found = checker_.check(doc_.island(), parts);
  for (int part : parts) byPart_[part].clear();
  for (isd::Finding& f : found) byPart_[f.table].push_back(std::move(f));
  collect();
  emit changed();
}

void IslandProblems::collect() {
  findings_.clear();
  size_t total = 0;
  for (const auto& [part, list] : byPart_) total += list.size();
  findings_.reserve(total);
  for (const auto& [part, list] : byPart_)
    findings_.insert(findings_.end(), list.begin(), list.end());
  errors_ = isd::errorCount(findings_);
}
