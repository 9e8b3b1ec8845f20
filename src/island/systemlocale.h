// The system's number format, decided in one place for the editor and the tool.
#pragma once

namespace isd {

// The decimal separator of the system's number format, which the editor and the tool hand to
// the island (Island::setDecimalSeparator); the readers and writers never read the locale.
//
// The rule: the locale the C library takes for numbers from the environment, LC_ALL, then
// LC_NUMERIC, then LANG (newlocale with ""), and its radix character (nl_langinfo). A locale
// that is not installed, or a separator that is not one ASCII character, gives '.'. The editor
// asks this function too, not Qt: Qt knows the formats of locales that the system has not
// installed, and the two would then write different files from the same island.
char systemDecimalSeparator();

}  // namespace isd
