/*
 * Builds the Save, Save As, Undo, Redo and element-editing actions. File commands go to
 * FileCommands and element edits go to the main window's own functions. Undo and Redo come from
 * the document's QUndoStack and follow it by themselves. updateEnabled sets the enabled state of
 * the other actions again whenever the document reports a change. fileActions and editActions
 * group the actions for menus, and elementActions gives the set the table views carry.
 */
#include "app/editactions.h"

#include <QAction>
#include <QKeySequence>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"

EditActions::EditActions(IslandDocument& doc, FileCommands& commands, TForm1& form)
    : doc_(doc), commands_(commands), form_(form) {
  save_ = make("actionSave", tr("&Save"));
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save_, &QAction::triggered, this, [this] { commands_.save(); });
  saveAs_ = make("actionSaveAs", tr("Save &As..."));
  saveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveAs_, &QAction::triggered, this, [this] { commands_.saveAs(); });

  // The stack creates Undo and Redo and keeps their enabled state and text in step with its own
  // contents. For that reason updateEnabled never touches them.
  QUndoStack& stack = doc_.undoStack();
  undo_ = stack.createUndoAction(this, tr("&Undo"));
  undo_->setObjectName("actionUndo");
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = stack.createRedoAction(this, tr("&Redo"));
  redo_->setObjectName("actionRedo");
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Wherever the user is in the program's windows; an edit field's own keys come first.
  for (QAction* a : {save_, saveAs_, undo_, redo_}) a->setShortcutContext(Qt::ApplicationShortcut);

  // This separator has no name or command. It only divides Undo and Redo from the element actions
  // in the editActions list.
  separator_ = new QAction(this);
  separator_->setSeparator(true);
  insert_ = make("actionInsert", tr("&Insert"));
  insert_->setShortcut(QKeySequence(Qt::Key_Insert));
  insert_->setToolTip(tr("A point after the current one of a line or polygon, else a new element"));
  connect(insert_, &QAction::triggered, this, [this] { form_.insertAtCurrentRow(); });
  insertElement_ = make("actionInsertElement", tr("Insert &element"));
  insertElement_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  connect(insertElement_, &QAction::triggered, this, [this] { form_.insertElement(); });
  duplicate_ = make("actionDuplicateElement", tr("D&uplicate element"));
  duplicate_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(duplicate_, &QAction::triggered, this, [this] { form_.duplicateElement(); });
  delete_ = make("actionDelete", tr("&Delete"));
  delete_->setShortcut(QKeySequence(QKeySequence::Delete));
  delete_->setToolTip(tr("The current point of a line or polygon, else the current element"));
  connect(delete_, &QAction::triggered, this, [this] { form_.deleteAtCurrentRow(); });
  deleteElement_ = make("actionDeleteElement", tr("Delete &element"));
  deleteElement_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  connect(deleteElement_, &QAction::triggered, this, [this] { form_.deleteElement(); });
  // The element keys act on the table that has the keyboard focus (each table view carries the
  // actions), so that Delete in an edit field stays the field's.
  for (QAction* a : elementActions()) a->setShortcutContext(Qt::WidgetShortcut);

  // Both signals carry a bool. The lambda ignores it, because updateEnabled reads the whole state
  // again from the document.
  for (auto signal : {&IslandDocument::busyChanged, &IslandDocument::modifiedChanged})
    connect(&doc_, signal, this, [this] { updateEnabled(); });
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] { updateEnabled(); });
  connect(&doc_, &IslandDocument::islandStarted, this, [this] { updateEnabled(); });
  connect(&doc_, &IslandDocument::fileNameChanged, this, [this] { updateEnabled(); });
  // Sets the first state before any signal arrives, so with no island every action handled here
  // starts disabled.
  updateEnabled();
}

// Each action is parented to this object, so it is deleted along with it.
QAction* EditActions::make(const QString& name, const QString& text) {
  auto* a = new QAction(text, this);
  a->setObjectName(name);
  return a;
}

QList<QAction*> EditActions::fileActions() const {
  return {save_, saveAs_};
}

QList<QAction*> EditActions::editActions() const {
  return {undo_, redo_, separator_, insert_, insertElement_, duplicate_, delete_, deleteElement_};
}

// These are the actions the table views carry, without the separator. The constructor and
// updateEnabled use the same list.
QList<QAction*> EditActions::elementActions() const {
  return {insert_, insertElement_, duplicate_, delete_, deleteElement_};
}

void EditActions::updateEnabled() {
  // While a load or template start runs, busy disables every action handled here.
  const bool island = doc_.hasIsland() && !doc_.busy();
  // A new island can be saved before any edit: it has no file yet.
  save_->setEnabled(island && (doc_.isModified() || doc_.fileName().isEmpty()));
  // For a loaded file with no edits, island is true, the document is not modified and the name is
  // not empty. Save is then disabled while Save As stays enabled.
  saveAs_->setEnabled(island);
  // Element edits need an island that is not busy. Unlike Save, they do not depend on whether the
  // island has been modified.
  for (QAction* a : elementActions()) a->setEnabled(island);
}
