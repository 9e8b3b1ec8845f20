// The language of the editor's own texts: menus, dialogs, messages and the guide. The captions
// and messages that come with the file format and the game are the same in every language, and no
// file the editor writes depends on the language.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSettings;
class QTranslator;

namespace language {

// The user's choice as remembered: "" follows the system, else a language code ("en", "de").
QString chosen(const QSettings& settings);
void remember(QSettings& settings, const QString& code);

// The language the texts are shown in for a choice: the choice itself, or the system's
// language; "de" or "en" (the texts are written in English).
QString effective(const QString& choice);

// The folders the translations are looked for in: beside the program (a build) and in the
// installed data folder.
QStringList translationFolders(const QString& programFolder);

// Loads and installs the translations of a language ("de"; "en" installs none) from the first
// folder that has them, with Qt's own for its standard buttons, and routes the core's messages
// through them. The translators belong to the application; the list returned is what was
// installed (empty when nothing was found), so that a caller can take them out again.
QList<QTranslator*> install(const QString& code, const QStringList& folders);
void uninstall(const QList<QTranslator*>& translators);

// The language installed at start ("en" when none was).
QString current();

}  // namespace language
