/*
 * Fills each member of MainDialogs with a lambda that opens a modal Qt dialog and turns its answer
 * into what the struct's callers expect: a path, a bool, an enum choice or a list index. Each
 * lambda uses a static Qt call or a local QMessageBox, so no state is kept between calls.
 */
#include "app/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

MainDialogs MainDialogs::standard() {
  MainDialogs d;
  d.openFile = [](QWidget* parent, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), dir, filter);
  };
  d.saveFile = [](QWidget* parent, const QString& dir, const QString& filter,
                  const QString& fileName) {
    // The file name is joined to the folder as plain text, so dir must end in a separator: "maps/"
    // + "a.isd" gives "maps/a.isd".
    return QFileDialog::getSaveFileName(parent, QString(), dir + fileName, filter);
  };
  d.confirm = [](QWidget* parent, const QString& title, const QString& question) {
    return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  };
  d.message = [](QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
  };
  d.chooseFolder = [](QWidget* parent, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, QString(), dir);
  };
  d.askToSave = [](QWidget* parent, const QString& title, const QString& question) {
    // Save is the default button, so Enter saves. Every other answer, including Escape or closing
    // the box, falls to the default case and means Cancel.
    switch (QMessageBox::warning(parent, title, question,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save)) {
      case QMessageBox::Save:
        return UnsavedChoice::Save;
      case QMessageBox::Discard:
        return UnsavedChoice::Discard;
      default:
        return UnsavedChoice::Cancel;
    }
  };
  d.askAboutProblems = [](QWidget* parent, const QString& title, const QString& question) {
    // The box starts with no standard buttons so that the two custom ones can be added. Show
    // problems is the default, so Enter never saves an island with errors, and Escape acts as
    // Cancel.
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QCoreApplication::translate("MainDialogs", "Save anyway"),
                                      QMessageBox::AcceptRole);
    QPushButton* show = box.addButton(QCoreApplication::translate("MainDialogs", "Show problems"),
                                      QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(show);
    box.setEscapeButton(cancel);
    box.exec();
    // The clicked button is compared by pointer. Closing the box without a button lands on the
    // final Cancel.
    if (box.clickedButton() == save) return ProblemsChoice::SaveAnyway;
    if (box.clickedButton() == show) return ProblemsChoice::ShowProblems;
    return ProblemsChoice::Cancel;
  };
  d.chooseItem = [](QWidget* parent, const QString& title, const QString& label,
                    const QStringList& items) {
    bool ok = false;
    // The list opens on the first item and cannot be edited. The chosen text is mapped back to its
    // index, so duplicate texts give the first one's index. A cancel gives -1.
    const QString chosen = QInputDialog::getItem(parent, title, label, items, 0, false, &ok);
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
  };
  return d;
}
