#include "island/systemlocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/comma_locale.h"
#include "support/island_bytes.h"
#include "support/tool_runner.h"

// glibc's newlocale keeps the list of folders it makes from LOCPATH (a few bytes a call); only
// these tests set LOCPATH. The leak checker of the sanitizer build is told so, here for this
// program and through kLeakSuppressions for the tool it runs.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:argz_add_sep\n";
}

namespace {

constexpr const char* kLeakSuppressions = "leak:argz_add_sep\n";

// The folder of the "," locale; fails the test where the machine has the locale sources and
// the locale still cannot be made.
std::string commaLocaleOrSkip() {
  const std::string folder = isdtest::commaLocaleFolder();
  if (folder.empty() && std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
    ADD_FAILURE() << "localedef could not make " << isdtest::kCommaLocale;
  return folder;
}

// Sets environment variables for the scope of a test and puts the old values back.
class Environment {
 public:
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The rule: LC_ALL, then LC_NUMERIC, then LANG, as the C library takes them; a locale that is
// not there gives ".".
TEST(SystemDecimalSeparator, IsTheRadixOfTheLocaleTheCLibraryTakesForNumbers) {
  const std::string folder = commaLocaleOrSkip();
  if (folder.empty()) GTEST_SKIP() << "no locale sources (Debian package \"locales\")";
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char separator;
  };
  const char* comma = isdtest::kCommaLocale;
  const Case cases[] = {
      {nullptr, nullptr, nullptr, '.'},
      {"C", nullptr, nullptr, '.'},
      {comma, nullptr, nullptr, ','},
      {nullptr, comma, nullptr, ','},
      {nullptr, nullptr, comma, ','},
      {"C", comma, comma, '.'},
      {nullptr, "C", comma, '.'},
      {nullptr, nullptr, "xx_NOWHERE.UTF-8", '.'},
      {"xx_NOWHERE.UTF-8", comma, comma, '.'},
  };
  for (const Case& c : cases) {
    Environment env;
    env.set("LOCPATH", folder.c_str());
    env.set("LC_ALL", c.lcAll);
    env.set("LC_NUMERIC", c.lcNumeric);
    env.set("LANG", c.lang);
    EXPECT_EQ(isd::systemDecimalSeparator(), c.separator)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

class CommaLocaleTool : public isdtest::ToolFolderTest {};

// Cells hold fractions with the system's separator; the files do not: the tool writes the same
// bytes under "," as under ".".
TEST_F(CommaLocaleTool, WritesTheSameBytesUnderACommaLocale) {
  const std::string folder = commaLocaleOrSkip();
  if (folder.empty()) GTEST_SKIP() << "no locale sources (Debian package \"locales\")";
  const std::string commaEnv =
      "LOCPATH='" + folder + "' LC_ALL=" + std::string(isdtest::kCommaLocale) +
      " LSAN_OPTIONS=suppressions='" + write("lsan.supp", kLeakSuppressions).string() + "'";
  const std::string demo = isdtest::demoIslandBytes();
  ASSERT_FALSE(demo.empty());
  write("demo.isd", demo);
  for (const auto& [env, name] :
       {std::pair<std::string, std::string>{"LC_ALL=C", "point"}, {commaEnv, "comma"}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run("rewrite demo.isd " + name + ".isd", env), 0) << err();
    EXPECT_EQ(read(dir / (name + ".isd")), demo);
    // The export writes the cells as they are, with the separator; the import reads them back.
    ASSERT_EQ(run("export demo.isd " + name + "-tables", env), 0) << err();
    ASSERT_EQ(run("import demo.isd " + name + "-tables " + name + "-imported.isd", env), 0)
        << err();
    EXPECT_EQ(read(dir / (name + "-imported.isd")), demo);
    ASSERT_EQ(run("new " + name + "-new.isd --size 192 --climate 1", env), 0) << err();
  }
  EXPECT_EQ(read(dir / "comma-new.isd"), read(dir / "point-new.isd"));
  // The export under "," holds the fractions with ",", so the separator was really ",".
  EXPECT_NE(read(dir / "comma-tables" / "NatureGrid.csv"),
            read(dir / "point-tables" / "NatureGrid.csv"));
}

}  // namespace
