// Messages for the user, written as whole English sentences with %1, %2 ... placeholders. The
// program that shows them may install a translator once at start; without one (the command-line
// tool, the tests) every message is the English text. A template is translated first and then
// filled with its values, so that names, captions, column titles and quoted cell texts arrive
// unchanged in the translated sentence.
//
// Only messages for the user go through here: never log lines, file contents or texts that name
// things of the file format (captions, column titles, structure names).
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace isd {

// The translation context of every template of the core.
inline constexpr char kMessageContext[] = "isd";

// An English template marked for translation. Write it only through ISD_TRANSLATABLE, which the
// translation tools look for: ISD_TRANSLATABLE("isd", "%1 has no row %2").
struct Translatable {
  const char* context;
  const char* english;
};
#define ISD_TRANSLATABLE(context, english) (::isd::Translatable{context, english})

// Gives the translation of `english` (a template of the context `context`) as UTF-8; it is
// called with string literals and may return the English itself.
using MessageTranslator = std::string (*)(const char* context, const char* english);

// Installs the translator of every later message; nullptr puts back the English. Meant to be set
// once at the program's start, before any other thread builds a message.
void setMessageTranslator(MessageTranslator translator);

// The template as the current translator gives it (the English without one).
std::string translated(Translatable t);

// Fills the placeholders %1..%99 of a template with `values` (%1 the first): one pass, so a value
// that itself holds "%2" stays as it is. A placeholder without a value, and a "%" not followed
// by a digit, stay in the text.
std::string fillPlaceholders(std::string_view templ, const std::string* values, size_t count);

namespace detail {

inline std::string messageValue(std::string_view s) {
  return std::string(s);
}
inline std::string messageValue(const std::string& s) {
  return s;
}
inline std::string messageValue(const char* s) {
  return s;
}
inline std::string messageValue(char c) {
  return std::string(1, c);
}
// Whole numbers as std::to_string writes them.
template <typename T>
requires std::integral<T> &&(!std::same_as<T, char>)&&(!std::same_as<T, bool>)std::string
    messageValue(T v) {
  return std::to_string(v);
}

}  // namespace detail

// The message of template `t` translated and filled with `values` (strings, characters, whole
// numbers): message(ISD_TRANSLATABLE("isd", "table %1 has no row %2"), 12, 7).
template <typename... Values>
std::string message(Translatable t, const Values&... values) {
  if constexpr (sizeof...(Values) == 0) {
    return translated(t);
  } else {
    const std::string filled[] = {detail::messageValue(values)...};
    return fillPlaceholders(translated(t), filled, sizeof...(Values));
  }
}

}  // namespace isd
