#include "document/text.h"

#include <QFile>
#include <algorithm>

#include "island/reference.h"

QString displayString(std::string_view bytes) {
  // Straight from the stored bytes, without an intermediate copy: UTF-8 when the bytes are valid
  // UTF-8, else Latin-1 (the rule of isd::displayText).
  const auto size = static_cast<qsizetype>(bytes.size());
  if (isd::isValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
  return QString::fromLatin1(bytes.data(), size);
}

std::string islandBytes(const QString& text, std::string_view replaced) {
  const bool latin1 =
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
  if (latin1 && !replaced.empty() && !isd::isValidUtf8(replaced))
    return text.toLatin1().toStdString();
  return text.toUtf8().toStdString();
}

std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString fromLocalPath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}
