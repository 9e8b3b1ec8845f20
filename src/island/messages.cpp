/*
 * Keeps the installed translator in an atomic pointer, and fills a translated template's numbered
 * placeholders in one left-to-right pass.
 */
#include "island/messages.h"

#include <atomic>

namespace isd {

namespace {

std::atomic<MessageTranslator> currentTranslator{nullptr};

}  // namespace

void setMessageTranslator(MessageTranslator translator) {
  // Release pairs with the acquire in translated(), so a reader that sees the new pointer also
  // sees the writes made before it was stored.
  currentTranslator.store(translator, std::memory_order_release);
}

std::string translated(Translatable t) {
  const MessageTranslator translator = currentTranslator.load(std::memory_order_acquire);
  return translator ? translator(t.context, t.english) : std::string(t.english);
}

std::string fillPlaceholders(std::string_view templ, const std::string* values, size_t count) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(templ.size() + 16 * count);
  for (size_t i = 0; i < templ.size();) {
    if (templ[i] == '%' && i + 1 < templ.size() && digit(templ[i + 1])) {
      size_t end = i + 2;
      size_t n = static_cast<size_t>(templ[i + 1] - '0');
      // A second digit makes the number two digits long: with five values, "%12" names no value
      // and is copied whole, not read as %1 then "2".
      if (end < templ.size() && digit(templ[end]))
        n = n * 10 + static_cast<size_t>(templ[end++] - '0');
      if (n >= 1 && n <= count) {
        out += values[n - 1];
        i = end;
        continue;
      }
      out.append(templ, i, end - i);
      i = end;
      continue;
    }
    out += templ[i++];
  }
  return out;
}

}  // namespace isd
