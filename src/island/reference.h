// The three support files: the GUID names, the texture names and the editor help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace isd {

bool isValidUtf8(std::string_view s);
std::string latin1ToUtf8(std::string_view s);

// Reads a text file as lines (CR, LF or CR LF). Lines that are not valid UTF-8 are taken as
// Latin-1 and converted, so every line comes back as UTF-8. nullopt when it cannot be read.
std::optional<std::vector<std::string>> readTextLines(const std::string& path);

// Splits text into lines at CR, LF or CR LF.
std::vector<std::string> splitLines(const std::string& text);

// The folders searched for a support file, in order: the working folder, the program's
// folder, the installed data folder. Returns the path of the first existing file, or "".
std::string findSupportFile(const std::string& name, const std::vector<std::string>& folders);

// The usual search folders for a program in programFolder: the working folder, the program's
// folder, then the installed data folder (share/tidemark-isd beside the program's bin folder).
std::vector<std::string> supportFolders(const std::string& programFolder);

// One block of the editor help, as the structure choice, the editor list and the data-entry
// window use it. Markers are found as substrings of a line; a search that reaches the end of
// the file finds nothing.
struct EditorHelpBlock {
  static constexpr size_t npos = static_cast<size_t>(-1);

  bool found = false;                    // the line with "<k>"
  bool hasVars = false;                  // its "<vars>" line after it
  size_t typesLine = npos;               // the line of the type string, npos when missing
  std::vector<std::string> description;  // lines between "<k>" and "<vars>"
  std::string types;                     // the column type string (at most 32 characters)
  std::vector<std::string> titles;  // one per character of the type string, as far as the file goes
  std::vector<std::string> strings;   // after "<strings>"
  std::vector<std::string> hints;     // after "<hints>"
  std::vector<std::string> defaults;  // after "<defaults>"
};

struct ReferenceLists;

// GetGUIDString of the GUID list, remembered per number: the list is searched line by line,
// and the objects of an island share few GUIDs.
class GUIDNames {
 public:
  explicit GUIDNames(const ReferenceLists& refs) : refs_(refs) {}
  const std::string& operator()(int32_t guid);

 private:
  const ReferenceLists& refs_;
  std::unordered_map<int32_t, std::string> names_;
};

struct ReferenceLists {
  bool HasGuidList = false;
  bool HasTextureList = false;
  bool HasHelpList = false;
  std::vector<std::string> GuidList;
  std::vector<std::string> TextureList;
  std::vector<std::string> HelpList;

  // Loads the three files from the search folders. Returns false when "EditorHelp.txt" is
  // missing (the caller ends the program).
  bool load(const std::vector<std::string>& folders);

  // The first line (from the second on) that contains I + "="; else I in decimal.
  std::string GetGUIDString(int32_t I, bool GUIDs) const;

  // Block k of the editor help: the first block marked "<k>" at or after line `from`.
  EditorHelpBlock helpBlock(int k, size_t from = 0) const;
};

}  // namespace isd
