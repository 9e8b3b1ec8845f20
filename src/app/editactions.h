// The editor's commands on the island as actions, made once with the main window: Save, Save As,
// Undo and Redo, and the element commands of the tables (insert, duplicate, delete). The menu
// bar, the tables and their context menus show these very actions.
#pragma once

#include <QList>
#include <QObject>

class FileCommands;
class IslandDocument;
class QAction;
class TForm1;

class EditActions : public QObject {
  Q_OBJECT
 public:
  EditActions(IslandDocument& doc, FileCommands& commands, TForm1& form);

  QAction* save() const { return save_; }
  QAction* saveAs() const { return saveAs_; }
  // Named after the edit they undo and redo ("Undo Edit cell", ...).
  QAction* undo() const { return undo_; }
  QAction* redo() const { return redo_; }
  // Insert and Delete act on the current row's point of a line or polygon, else on its element;
  // Shift+Insert and Shift+Delete on the element.
  QAction* insertAtRow() const { return insert_; }
  QAction* deleteAtRow() const { return delete_; }
  QAction* insertElement() const { return insertElement_; }
  QAction* duplicateElement() const { return duplicate_; }
  QAction* deleteElement() const { return deleteElement_; }

  // For the menu bar: the file actions (Save, Save As) and the edit actions (Undo, Redo, a
  // separator and the element commands).
  QList<QAction*> fileActions() const;
  QList<QAction*> editActions() const;
  // The element commands, for the tables' keys and context menus.
  QList<QAction*> elementActions() const;

  // Enables what can work now.
  void updateEnabled();

 private:
  QAction* make(const QString& name, const QString& text);

  IslandDocument& doc_;
  FileCommands& commands_;
  TForm1& form_;
  QAction* save_ = nullptr;
  QAction* saveAs_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* separator_ = nullptr;
  QAction* insert_ = nullptr;
  QAction* duplicate_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* insertElement_ = nullptr;
  QAction* deleteElement_ = nullptr;
};
