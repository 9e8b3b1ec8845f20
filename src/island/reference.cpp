/*
 * Reads the support files as UTF-8 lines and answers lookups in them. A file is taken from the
 * first search folder that holds it, read whole and split at CR, LF or CR LF, and any line that
 * fails the UTF-8 check is converted from Latin-1. ReferenceLists::load fills the GUID, texture
 * and help lists, and GetGUIDString searches the first two for a "number=" substring, with
 * GUIDNames caching its answers per number. helpBlock walks the help lines from a "<k>" marker
 * through "<vars>", the type string and its titles, then the optional strings, hints and defaults
 * parts.
 */
#include "island/reference.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace isd {

// Checks only the lead byte of each sequence, which allows 0 to 3 continuation bytes, and that
// each continuation byte has the form 10xxxxxx. For "\xC3\xA9", 0xC3 & 0xE0 is 0xC0, so one byte
// follows, and 0xA9 & 0xC0 is 0x80, so the text is valid.
bool isValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (c < 0x80)
      extra = 0;
    else if ((c & 0xE0) == 0xC0)
      extra = 1;
    else if ((c & 0xF0) == 0xE0)
      extra = 2;
    else if ((c & 0xF8) == 0xF0)
      extra = 3;
    else
      return false;
    // A lead byte whose continuation bytes would run past the end of the text makes it invalid.
    if (i + extra >= n && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

std::string latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A Latin-1 byte is its own code point, below 0x100, so it always takes two UTF-8 bytes:
      // 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

bool contains(const std::string& line, const std::string& marker) {
  return line.find(marker) != std::string::npos;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      // CR LF counts as one break, while a lone CR or LF each ends a line, so "a\n\nb" gives "a",
      // "", "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // Text after the last break is kept as a line, but a final break adds no empty line.
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

std::optional<std::vector<std::string>> readTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> lines = splitLines(ss.str());
  for (auto& l : lines)
    if (!isValidUtf8(l)) l = latin1ToUtf8(l);
  return lines;
}

std::string findSupportFile(const std::string& name, const std::vector<std::string>& folders) {
  std::error_code ec;
  for (const auto& folder : folders) {
    std::filesystem::path p = std::filesystem::path(folder) / name;
    // The error_code overload makes a folder that cannot be examined count as not holding the
    // file, instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::vector<std::string> supportFolders(const std::string& programFolder) {
  std::error_code ec;
  std::vector<std::string> folders{std::filesystem::current_path(ec).string()};
  if (!programFolder.empty()) {
    folders.push_back(programFolder);
    // The installed data folder, relative to the installed program (bin/../share/...).
    folders.push_back(
        (std::filesystem::path(programFolder) / ISD_DATA_FROM_BIN).lexically_normal().string());
  }
  return folders;
}

bool ReferenceLists::load(const std::vector<std::string>& folders) {
  auto loadOne = [&](const char* name, bool& has, std::vector<std::string>& list) {
    list.clear();
    std::string path = findSupportFile(name, folders);
    has = !path.empty();
    if (has) {
      if (auto lines = readTextLines(path)) list = std::move(*lines);
    }
  };
  loadOne("GuidListe.txt", HasGuidList, GuidList);
  loadOne("Texturen.txt", HasTextureList, TextureList);
  loadOne("EditorHelp.txt", HasHelpList, HelpList);
  // Only a missing help file fails the load. A file that is found but cannot be read leaves its
  // list empty while its Has flag stays true.
  return HasHelpList;
}

std::string ReferenceLists::GetGUIDString(int32_t I, bool GUIDs) const {
  const bool has = GUIDs ? HasGuidList : HasTextureList;
  const auto& list = GUIDs ? GuidList : TextureList;
  std::string plain = std::to_string(I);
  if (!has) return plain;
  std::string key = plain + "=";
  // The search starts at the second line. The key is matched as a substring anywhere in the line.
  for (size_t k = 1; k < list.size(); ++k)
    if (contains(list[k], key)) return list[k];
  return plain;
}

const std::string& GUIDNames::operator()(int32_t guid) {
  auto it = names_.find(guid);
  // Each number is looked up in the list once. The returned reference stays valid because
  // insertions into an unordered_map do not move its elements.
  if (it == names_.end()) it = names_.emplace(guid, refs_.GetGUIDString(guid, true)).first;
  return it->second;
}

EditorHelpBlock ReferenceLists::helpBlock(int k, size_t from) const {
  EditorHelpBlock b;
  const auto& h = HelpList;
  const std::string start = "<" + std::to_string(k) + ">";
  size_t i = from;
  while (i < h.size() && !contains(h[i], start)) ++i;
  if (i >= h.size()) return b;
  b.found = true;
  for (++i; i < h.size() && !contains(h[i], "<vars>"); ++i) b.description.push_back(h[i]);
  // hasVars is false when the description ran to the end of the file without a "<vars>" line.
  b.hasVars = i < h.size();
  if (++i >= h.size()) return b;
  b.typesLine = i;
  b.types = h[i].substr(0, 32);
  // One title line is taken per character of the type string, stopping early at the end of the
  // file.
  for (size_t c = 0; c < b.types.size() && ++i < h.size(); ++c) b.titles.push_back(h[i]);
  // The search for a marker gives up at a "</" line, leaving i unchanged. Otherwise it collects
  // lines up to the first stop marker and moves i there, so hints are searched after strings and
  // defaults after hints.
  auto collect = [&](const char* marker, std::vector<std::string>& out,
                     const std::vector<const char*>& stops) {
    size_t j = i;
    while (j < h.size() && !contains(h[j], marker)) {
      if (contains(h[j], "</")) return;  // end of block: no such part
      ++j;
    }
    if (j >= h.size()) return;
    for (++j; j < h.size(); ++j) {
      bool stop = false;
      for (const char* s : stops) stop = stop || contains(h[j], s);
      if (stop) break;
      out.push_back(h[j]);
    }
    i = j;
  };
  collect("<strings>", b.strings, {"<hints>", "<defaults>", "</"});
  collect("<hints>", b.hints, {"<defaults>", "</"});
  collect("<defaults>", b.defaults, {"</"});
  return b;
}

}  // namespace isd
