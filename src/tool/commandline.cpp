#include "tool/commandline.h"

#include <algorithm>

#include "island/numbers.h"

namespace isdtool {

namespace {

bool isOptional(const std::string& argument) {
  return !argument.empty() && argument.front() == '[';
}

const Option* findOption(const Command& c, const std::string& name) {
  for (const Option& o : c.options)
    if (o.name == name) return &o;
  return nullptr;
}

// Breaks lines longer than `width` at blanks.
std::string wrapped(const std::string& text, size_t width) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (line.size() > width) {
      size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) break;
      out += line.substr(0, cut) + "\n";
      line = line.substr(cut + 1);
    }
    out += line + (end < text.size() ? "\n" : "");
    start = end + 1;
  }
  return out;
}

std::string optionText(const Option& o) {
  return "--" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
}

}  // namespace

std::string Invocation::value(const std::string& option, const std::string& fallback) const {
  const auto it = options.find(option);
  return it == options.end() ? fallback : it->second;
}

std::string usageLine(const Command& c) {
  std::string line = c.name;
  for (const std::string& a : c.arguments) line += " " + a;
  for (const Option& o : c.options) line += " [" + optionText(o) + "]";
  return line;
}

std::string commandHelp(const Command& c) {
  std::string text = "Usage: isdtool " + usageLine(c) + "\n\n" + c.summary + "\n";
  if (!c.details.empty()) text += "\n" + wrapped(c.details, 80);
  const Option help{"help", "", "show this text"};
  std::vector<const Option*> options;
  for (const Option& o : c.options) options.push_back(&o);
  options.push_back(&help);
  size_t width = 0;
  for (const Option* o : options) width = std::max(width, optionText(*o).size());
  text += "\nOptions:\n";
  for (const Option* o : options) {
    const std::string name = optionText(*o);
    text += "  " + name + std::string(width - name.size() + 2, ' ') + o->help + "\n";
  }
  return text;
}

std::string overallHelp(const std::vector<Command>& commands, const std::string& footer) {
  std::string text =
      "Usage: isdtool COMMAND ARGS\n"
      "       isdtool COMMAND --help   (or: isdtool help COMMAND) the help of one command\n"
      "       isdtool --version\n"
      "\n"
      "Commands:\n";
  for (const Command& c : commands) text += "  " + usageLine(c) + "\n      " + c.summary + "\n";
  return text + "\n" + footer;
}

bool asksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

Invocation parseArguments(const Command& c, const std::vector<std::string>& args) {
  Invocation inv;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 3 || a.compare(0, 2, "--") != 0) {
      if (a == "--" && !optionsEnded) {
        optionsEnded = true;
        continue;
      }
      inv.arguments.push_back(a);
      continue;
    }
    const size_t equals = a.find('=');
    const std::string name =
        a.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const Option* o = findOption(c, name);
    if (!o) throw UsageError("unknown option --" + name + " for " + c.name);
    if (o->valueName.empty()) {
      if (equals != std::string::npos) throw UsageError("--" + name + " takes no value");
      inv.options[name] = std::string();
    } else if (equals != std::string::npos) {
      inv.options[name] = a.substr(equals + 1);
    } else {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value " + o->valueName);
      inv.options[name] = args[++i];
    }
  }
  const size_t required = static_cast<size_t>(std::count_if(
      c.arguments.begin(), c.arguments.end(), [](const std::string& a) { return !isOptional(a); }));
  if (inv.arguments.size() < required || inv.arguments.size() > c.arguments.size()) {
    std::string names;
    for (const std::string& a : c.arguments) names += (names.empty() ? "" : " ") + a;
    throw UsageError(c.name + " needs " + names);
  }
  return inv;
}

int parseNumber(const std::string& text, const std::string& what, int min, int max) {
  const auto n = isd::parseInt32(text);
  if (!n || *n < min || *n > max)
    throw UsageError(what + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + text + "\"");
  return *n;
}

}  // namespace isdtool
