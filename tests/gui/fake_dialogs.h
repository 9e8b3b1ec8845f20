// The main window's dialogs for widget tests: answers given in advance, questions recorded.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/mainwindow.h"

namespace guitest {

// What the dialogs were asked and what they answer.
struct FakeDialogs {
  QStringList openAnswers;  // taken in order; empty = cancel
  QStringList saveAnswers;
  QStringList folderAnswers;
  bool confirmAnswer = true;
  QList<UnsavedChoice> saveChoices;  // answers to the unsaved-changes question; empty = Cancel
  int openCalls = 0;
  QStringList saveRequests;  // "dir|filter|name"
  QStringList confirmations;
  QStringList messages;
  QStringList unsavedQuestions;  // "title|question"
  // Answers to the question before an island with errors is saved; empty = Save anyway, so
  // that tests about saving itself need not answer it.
  QList<ProblemsChoice> problemChoices;
  QStringList problemQuestions;  // "title|question"

  MainDialogs dialogs() {
    MainDialogs d;
    d.openFile = [this](QWidget*, const QString&, const QString&) {
      ++openCalls;
      return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    };
    d.saveFile = [this](QWidget*, const QString& dir, const QString& filter, const QString& name) {
      saveRequests << dir + "|" + filter + "|" + name;
      return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    };
    d.confirm = [this](QWidget*, const QString& title, const QString& question) {
      confirmations << title + "|" + question;
      return confirmAnswer;
    };
    d.message = [this](QWidget*, const QString&, const QString& text) { messages << text; };
    d.chooseFolder = [this](QWidget*, const QString&) {
      return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    };
    d.askToSave = [this](QWidget*, const QString& title, const QString& question) {
      unsavedQuestions << title + "|" + question;
      return saveChoices.isEmpty() ? UnsavedChoice::Cancel : saveChoices.takeFirst();
    };
    d.askAboutProblems = [this](QWidget*, const QString& title, const QString& question) {
      problemQuestions << title + "|" + question;
      return problemChoices.isEmpty() ? ProblemsChoice::SaveAnyway : problemChoices.takeFirst();
    };
    return d;
  }
};

}  // namespace guitest
