// How the island's bytes and the file system's names meet Qt's text.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Island text as the windows show it: UTF-8 when it is valid UTF-8, else Latin-1.
QString displayString(std::string_view bytes);
// Text typed for a cell as island bytes: Latin-1 when the cell it replaces is not UTF-8 (and the
// text fits Latin-1), else UTF-8.
std::string islandBytes(const QString& text, std::string_view replaced);
// File names go to the core as the local file system's bytes, and come back from it so.
std::string localPath(const QString& path);
QString fromLocalPath(const std::string& path);
