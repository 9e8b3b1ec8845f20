// Messages for the user: templates are translated by the installed translator and then filled
// with their values; without a translator every message is the English text.
#include "island/messages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/editrules.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/tablecaption.h"
#include "support/every_section.h"

namespace isd {
namespace {

TEST(Messages, PlaceholdersAreFilledInOnePass) {
  struct Case {
    const char* name;
    std::string templ;
    std::vector<std::string> values;
    std::string filled;
  };
  const std::vector<Case> cases = {
      {"in order", "table %1 has no row %2", {"12", "7"}, "table 12 has no row 7"},
      {"reordered by a translation",
       "Zeile %2 fehlt in Tabelle %1",
       {"12", "7"},
       "Zeile 7 fehlt in Tabelle 12"},
      {"a value that looks like a placeholder", "%1 and %2", {"\"%2\"", "x"}, "\"%2\" and x"},
      {"a placeholder twice", "%1, %1", {"a"}, "a, a"},
      {"a placeholder without a value", "%1 %2", {"a"}, "a %2"},
      {"a percent sign that is no placeholder", "100% of %1%", {"x"}, "100% of x%"},
      {"two digits", "%10/%1", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "j/a"},
      {"nothing to fill", "plain", {}, "plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fillPlaceholders(c.templ, c.values.data(), c.values.size()), c.filled) << c.name;
}

// A translator as the editor installs one: it knows a few templates, the rest stay English.
std::string markedGerman(const char* context, const char* english) {
  static const std::map<std::string, std::string> german = {
      {"%1, row %2, column %3 \"%4\"", "%1, Zeile %2, Spalte %3 \"%4\""},
      {"%1 is not a whole number from %2 to %3", "[de] %1 ist keine ganze Zahl von %2 bis %3"},
      {"Edit cell", "[de] Zelle bearbeiten"},
  };
  if (std::string(context) != kMessageContext) return "[wrong context] " + std::string(english);
  const auto it = german.find(english);
  return it != german.end() ? it->second : english;
}

// Installs a translator for one test and takes it away again, also when the test fails.
class TranslatorFor {
 public:
  explicit TranslatorFor(MessageTranslator t) { setMessageTranslator(t); }
  ~TranslatorFor() { setMessageTranslator(nullptr); }
};

std::string refusalOf(Island& isl, std::string_view text) {
  try {
    setCell(isl, AIPointGrid, 1, AIPointCol::ID, text);
  } catch (const EditError& e) {
    return e.what();
  }
  ADD_FAILURE() << text << " accepted";
  return {};
}

TEST(Messages, ARefusalIsTranslatedAndFilledWhileATranslatorIsInstalled) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  const std::string place =
      tableCaption(AIPointGrid) + ", row 1, column 0 \"" + columnTitle(AIPointGrid, 0) + "\"";
  const std::string english =
      place + ": \"%2\" is not a whole number from -2147483648 to 2147483647";
  EXPECT_EQ(refusalOf(isl, "%2"), english);
  {
    const TranslatorFor german(markedGerman);
    // The caption and the column title arrive unchanged, the quoted text as it was typed.
    EXPECT_EQ(refusalOf(isl, "%2"),
              tableCaption(AIPointGrid) + ", Zeile 1, Spalte 0 \"" + columnTitle(AIPointGrid, 0) +
                  "\": [de] \"%2\" ist keine ganze Zahl von -2147483648 bis 2147483647");
    EXPECT_EQ(setCell(isl, AIPointGrid, 1, AIPointCol::X, "7").name, "[de] Zelle bearbeiten");
  }
  EXPECT_EQ(refusalOf(isl, "%2"), english);
  EXPECT_EQ(setCell(isl, AIPointGrid, 1, AIPointCol::X, "8").name, "Edit cell");
}

}  // namespace
}  // namespace isd
