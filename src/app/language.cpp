#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "island/messages.h"

namespace language {

namespace {

// The core writes its messages in English and asks for a translation of each template.
std::string translatedMessage(const char* context, const char* english) {
  return QCoreApplication::translate(context, english).toStdString();
}

const char* const kSettingsKey = "Language";
// One translation file per part of the program, each made from its own folder of sources.
const char* const kParts[] = {"isdedit_core", "isdedit_document", "isdedit_views", "isdedit_app"};

QString installed = QStringLiteral("en");

QTranslator* loaded(const QString& name, const QString& code, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name + '_' + code, folder)) return translator;
  delete translator;
  return nullptr;
}

}  // namespace

QString chosen(const QSettings& settings) {
  return settings.value(kSettingsKey).toString();
}

void remember(QSettings& settings, const QString& code) {
  if (code.isEmpty())
    settings.remove(kSettingsKey);
  else
    settings.setValue(kSettingsKey, code);
}

QString effective(const QString& choice) {
  // The system's first language for messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  const QStringList system = QLocale::system().uiLanguages();
  const QLocale locale(choice.isEmpty() ? system.value(0) : choice);
  return locale.language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
}

QStringList translationFolders(const QString& programFolder) {
  const QDir dir(programFolder);
  return {dir.filePath(QStringLiteral("translations")),
          QDir::cleanPath(dir.filePath(QStringLiteral(ISD_DATA_FROM_BIN "/translations")))};
}

QList<QTranslator*> install(const QString& code, const QStringList& folders) {
  QList<QTranslator*> translators;
  if (code == QLatin1String("en")) return translators;
  for (const QString& folder : folders) {
    for (const char* part : kParts)
      if (QTranslator* t = loaded(QString::fromLatin1(part), code, folder)) translators << t;
    if (!translators.isEmpty()) break;
  }
  if (translators.isEmpty()) return translators;
  // The standard buttons of Qt's own dialogs (Yes, No, Cancel) in the same language.
  if (QTranslator* t = loaded(QStringLiteral("qtbase"), code,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    translators << t;
  for (QTranslator* t : translators) QCoreApplication::installTranslator(t);
  isd::setMessageTranslator(translatedMessage);
  installed = code;
  return translators;
}

void uninstall(const QList<QTranslator*>& translators) {
  for (QTranslator* t : translators) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  isd::setMessageTranslator(nullptr);
  installed = QStringLiteral("en");
}

QString current() {
  return installed;
}

}  // namespace language
