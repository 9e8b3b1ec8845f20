// A locale whose decimal separator is ",": German (de_DE.UTF-8), compiled with localedef from
// the sources of Debian's "locales" package into a folder of the build, so that no locale needs
// to be installed and no root is needed. Point LOCPATH at the folder and LC_ALL at the name.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace isdtest {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// The folder that holds the compiled locale, made on the first call (by any test program: the
// folder is kept in the build); empty when the machine has no locale sources or localedef.
inline std::string commaLocaleFolder() {
  namespace fs = std::filesystem;
  const fs::path folder = ISD_TEST_LOCALE_DIR;
  const fs::path done = folder / kCommaLocale / "LC_NUMERIC";
  std::error_code ec;
  if (fs::exists(done, ec)) return folder.string();
  if (!fs::exists("/usr/share/i18n/locales/de_DE", ec)) return {};
  // Compiled beside the folder and renamed into place, so that test programs that run at the
  // same time never see half a locale.
  const fs::path scratch = folder.string() + ".tmp" + std::to_string(::getpid());
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  const std::string cmd =
      "localedef -i de_DE -f UTF-8 '" + (scratch / kCommaLocale).string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  if (WIFEXITED(status) && fs::exists(scratch / kCommaLocale / "LC_NUMERIC", ec)) {
    fs::create_directories(folder.parent_path(), ec);
    fs::rename(scratch, folder, ec);  // fails when another program was quicker: its is the same
  }
  fs::remove_all(scratch, ec);
  return fs::exists(done, ec) ? folder.string() : std::string();
}

}  // namespace isdtest
