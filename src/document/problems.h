// The island check as the editor keeps it: the findings of the document's island, checked whole
// when an island is opened (once the windows have drawn it, so that a large island's map shows
// before its check has run) or started and, after every edit, undo and redo, checked again only
// in the parts the edit can change (isd::tablesCheckedWith), by one isd::IslandChecker that
// remembers the rows it has judged. The Problems window, the status bar and Save read it.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <vector>

#include "island/check.h"

class IslandDocument;

class IslandProblems : public QObject {
  Q_OBJECT
 public:
  explicit IslandProblems(IslandDocument& doc, QObject* parent = nullptr);
  ~IslandProblems() override;

  // Every finding: the header and rasters first, then table by table in the order of the rows.
  const std::vector<isd::Finding>& findings() const { return findings_; }
  int errors() const { return errors_; }
  int warnings() const { return static_cast<int>(findings_.size()) - errors_; }
  // The counts as the status bar shows them: "2 errors, 5 warnings"; empty without an island,
  // "checking..." while the check of an island just opened waits for its turn.
  QString summary() const;
  // The check of an island just opened waits for its turn.
  bool checking() const { return pending_; }

  // Checks the whole island afresh (an island opened or started).
  void checkAll();
  // Runs the check of an opened island now if it still waits, for what needs its findings at
  // once (the question before a save, the Problems window).
  void finishPendingCheck();

 protected:
  bool event(QEvent* event) override;

 signals:
  // The findings changed (or were checked again and stayed the same).
  void changed();

 private:
  // Forgets the findings; with checkPending, a check of the whole island waits (checkAllLater).
  void clear(bool checkPending = false);
  // Checks the whole island once the events waiting now, the windows' drawing among them, are
  // done.
  void checkAllLater();
  // Checks the parts again and puts their findings in place of the previous ones.
  void checkParts(const std::vector<int>& parts);
  void islandEdited(const QList<int>& tables);
  void collect();

  IslandDocument& doc_;
  isd::IslandChecker checker_;
  bool checked_ = false;      // an island has been checked (not before the first)
  bool pending_ = false;      // checkAllLater has been asked and has not run yet
  bool wholeIsland_ = false;  // the running edit changed the header or the rasters
  std::map<int, std::vector<isd::Finding>> byPart_;  // kIslandPart first, then tables 0..20
  std::vector<isd::Finding> findings_;
  int errors_ = 0;
};
