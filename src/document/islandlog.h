// The log the main window shows: plain lines from the core's readers and writers, from the
// document's commands and from the windows. It keeps no history of its own; whoever shows it
// follows its two signals.
#pragma once

#include <QObject>
#include <QString>

class IslandLog : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  void add(const QString& line) { emit lineAdded(line); }
  void clear() { emit cleared(); }

 signals:
  void lineAdded(const QString& line);
  void cleared();
};
