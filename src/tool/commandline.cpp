/*
 * Parses an isdtool command line against a Command's description of its arguments and options, and
 * lays out the help texts to the width of the terminal. parseArguments walks the words once and
 * fills an Invocation; value and values read the Invocation back, and every misuse is thrown as a
 * UsageError. helpWidth picks the width that the help builders commandHelp, overallHelp and
 * groupHelp hand down to wrapLine. That width also reaches flowText, which groups detail text into
 * paragraphs, list items and indented lines and wraps each through wrapLine.
 */
#include "tool/commandline.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "island/numbers.h"

namespace isdtool {

namespace {

bool isOptional(const std::string& argument) {
  // A command argument written starting with '[' counts as optional when checking for missing
  // arguments.
  return !argument.empty() && argument.front() == '[';
}

const Option* findOption(const Command& c, const std::string& name) {
  for (const Option& o : c.options)
    if (o.name == name) return &o;
  return nullptr;
}

std::string optionText(const Option& o) {
  // For example "--size W" for an option with a value name, and "--help" for one without.
  return "--" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
}

// Narrower than this, the help's columns no longer fit beside each other.
constexpr size_t kNarrowestHelp = 40;
constexpr size_t kHelpWidthWithoutTerminal = 80;

size_t leadingBlanks(std::string_view line) {
  const size_t n = line.find_first_not_of(' ');
  // A line made only of blanks counts as all indentation.
  return n == std::string_view::npos ? line.size() : n;
}

// "  render ISLAND OUT.png ...\n      draw the map ...\n" for each command.
std::string commandList(const std::vector<const Command*>& commands, size_t width) {
  // Usage lines wrap with a hanging indent of 4 and summaries with 6, so that wrapped parts stay
  // indented under their own line.
  std::string text;
  for (const Command* c : commands)
    text += wrapLine("  " + usageLine(*c), width, 4) + "\n" +
            wrapLine("      " + c->summary, width, 6) + "\n";
  return text;
}

std::vector<std::string> quoted(const std::vector<std::string>& args) {
  std::vector<std::string> q;
  for (const std::string& a : args) q.push_back("\"" + a + "\"");
  return q;
}

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// "A", "A and B", "A, B and C"
std::string listed(const std::vector<std::string>& items) {
  std::string s;
  for (size_t k = 0; k < items.size(); ++k)
    s += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  return s;
}

// "the options of new are --size W, --climate 0|1 and --difficulty 0..2"
std::string optionsOf(const Command& c) {
  if (c.options.empty()) return c.name + " has no options";
  std::vector<std::string> names;
  for (const Option& o : c.options) names.push_back(optionText(o));
  return "the options of " + c.name + " are " + listed(names);
}

// An argument that is meant as an option: "-s", "-size", "--size"; not "-", "-5" or "--".
bool looksLikeOption(const std::string& a) {
  // Single-dash words such as "-s" count as options here, but findOption only looks up "--" names,
  // so they end up as unknown options. "-5" stays an argument because the second character is a
  // digit.
  return a.size() >= 2 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9') && a != "--";
}

}  // namespace

size_t helpWidth() {
  // A positive COLUMNS value wins, then the width of stdout when it is a terminal, and 80
  // otherwise. Both measured widths are raised to at least 40, so COLUMNS=30 gives 40.
  if (const char* columns = std::getenv("COLUMNS")) {
    if (const auto n = isd::parseInt32(columns); n && *n > 0)
      return std::max(static_cast<size_t>(*n), kNarrowestHelp);
  }
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return std::max(static_cast<size_t>(size.ws_col), kNarrowestHelp);
  return kHelpWidthWithoutTerminal;
}

std::string wrapLine(std::string_view line, size_t width, size_t hanging) {
  // The blanks a line may break at (not in the indentation, not inside "[--size N]"), and the
  // characters before each byte (UTF-8: a byte that continues a character adds none).
  std::vector<bool> breaks(line.size(), false);
  std::vector<size_t> column(line.size() + 1, 0);
  const size_t indentation = leadingBlanks(line);
  int depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    // Only bytes of the form 10xxxxxx are UTF-8 continuation bytes, so for example "é" (two bytes)
    // counts as one column.
    column[i + 1] = column[i] + ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80);
    // depth counts open brackets; a ']' at depth 0 is ignored, so an unmatched one cannot make
    // depth negative.
    depth += line[i] == '[' ? 1 : line[i] == ']' && depth > 0 ? -1 : 0;
    breaks[i] = line[i] == ' ' && depth == 0 && i > indentation;
  }
  std::string out;
  size_t from = 0;    // where the rest of the line begins
  size_t indent = 0;  // blanks before it
  // The loop goes on while the rest of the line, with its indent, is wider than the width.
  while (indent + column[line.size()] - column[from] > width) {
    // The last break that leaves the part before it within the width; else the first one.
    const size_t room = width > indent ? width - indent : 0;
    size_t cut = std::string_view::npos;
    // The scan keeps the last break that still fits. If the first break already does not fit, it
    // is taken anyway, so an overlong word stays whole on a line of its own.
    for (size_t i = from + 1; i < line.size(); ++i) {
      if (!breaks[i]) continue;
      const bool fits = column[i] - column[from] <= room;
      if (fits || cut == std::string_view::npos) cut = i;
      if (!fits) break;
    }
    // With no break left, the rest is written as one line even if it is too wide.
    if (cut == std::string_view::npos) break;
    const size_t next = line.find_first_not_of(' ', cut);
    if (next == std::string_view::npos) break;  // only blanks follow
    // The blanks before the cut are dropped from the end of the written part, and the blanks after
    // it are skipped by next.
    const size_t partEnd = line.find_last_not_of(' ', cut) + 1;
    out.append(indent, ' ').append(line.substr(from, partEnd - from)).append("\n");
    from = next;
    // Every line after the first starts with the hanging indent.
    indent = hanging;
  }
  out.append(indent, ' ').append(line.substr(from));
  return out;
}

std::string flowText(std::string_view text, size_t width) {
  // Lines are gathered into blocks, and each block is wrapped as one line. A blank line ends the
  // block and is written as an empty line. A line starting with "- " begins a list item whose
  // wrapped lines hang two blanks past its indentation. An indented line begins a block of its
  // own, unless it continues an item at that item's hanging indent. An unindented line joins the
  // current paragraph or item, or else begins a new paragraph.
  enum class Block { None, Paragraph, Item, Indented };
  std::string out;
  std::string block;
  Block kind = Block::None;
  size_t hanging = 0;
  auto flush = [&] {
    if (kind != Block::None) out += wrapLine(block, width, hanging) + "\n";
    block.clear();
    kind = Block::None;
  };
  auto begin = [&](std::string_view line, Block k, size_t h) {
    flush();
    block = line;
    kind = k;
    hanging = h;
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    const size_t indentation = leadingBlanks(line);
    const std::string_view words = line.substr(indentation);
    if (words.empty()) {
      flush();
      out += "\n";
    } else if (words.substr(0, 2) == "- ") {
      begin(line, Block::Item, indentation + 2);
    } else if (indentation > 0 && !(kind == Block::Item && indentation == hanging)) {
      begin(line, Block::Indented, indentation);
    } else if (kind == Block::Paragraph || kind == Block::Item) {
      // A continuation line is joined with one blank and without its own indentation.
      block += ' ';
      block += words;
    } else {
      begin(line, Block::Paragraph, 0);
    }
  }
  flush();
  return out;
}

std::string Invocation::value(const std::string& option, const std::string& fallback) const {
  const auto it = options.find(option);
  // A flag that is present has an empty string as its value; the fallback is only returned when
  // the option is absent.
  return it == options.end() ? fallback : it->second;
}

std::vector<std::string> Invocation::values(const std::string& option) const {
  // parseArguments keeps the values of such an option apart by line breaks.
  std::vector<std::string> list;
  const auto it = options.find(option);
  // An absent option gives an empty list; a present one gives at least one entry.
  if (it == options.end()) return list;
  size_t from = 0;
  for (size_t end; (end = it->second.find('\n', from)) != std::string::npos; from = end + 1)
    list.push_back(it->second.substr(from, end - from));
  list.push_back(it->second.substr(from));
  return list;
}

std::string usageLine(const Command& c) {
  std::string line = c.name;
  for (const std::string& a : c.arguments) line += " " + a;
  for (const Option& o : c.options)
    line += o.required ? " " + optionText(o) : " [" + optionText(o) + "]";
  return line;
}

std::string commandHelp(const Command& c, size_t width) {
  const std::string usage = "Usage: isdtool ";
  // The wrapped usage hangs under the end of "Usage: isdtool ", so continuation lines start below
  // the command name.
  std::string text = wrapLine(usage + usageLine(c), width, usage.size()) + "\n\n" +
                     wrapLine(c.summary, width, 0) + "\n";
  if (!c.details.empty()) text += "\n" + flowText(c.details, width);
  // Every command's option list ends with a --help entry.
  const Option help{"help", "", "show this text"};
  std::vector<const Option*> options;
  for (const Option& o : c.options) options.push_back(&o);
  options.push_back(&help);
  size_t nameWidth = 0;
  for (const Option* o : options) nameWidth = std::max(nameWidth, optionText(*o).size());
  text += "\nOptions:\n";
  for (const Option* o : options) {
    const std::string name = optionText(*o);
    // Names are padded to the widest name plus 2. The hanging indent of nameWidth + 4 (2 leading
    // blanks, the name column and the 2-blank gap) puts wrapped help text under its first line.
    text += wrapLine("  " + name + std::string(nameWidth - name.size() + 2, ' ') + o->help, width,
                     nameWidth + 4) +
            "\n";
  }
  return text;
}

std::string overallHelp(const std::vector<Command>& commands, const std::string& footer,
                        size_t width) {
  std::vector<const Command*> all;
  for (const Command& c : commands) all.push_back(&c);
  return "Usage: isdtool COMMAND ARGUMENTS\n"
         "       isdtool help COMMAND\n"
         "       isdtool --version\n"
         "\n"
         "Commands:\n" +
         commandList(all, width) + "\n" +
         flowText("\"isdtool help COMMAND\" or \"isdtool COMMAND --help\" explains a command.\n\n" +
                      footer,
                  width);
}

std::string groupHelp(const std::string& name, const std::vector<const Command*>& group,
                      size_t width) {
  std::string names;
  for (const Command* c : group) {
    // The group's name and the one character after it are cut from each command's name, so the
    // usage line lists only the last words, joined by '|'.
    const std::string word = c->name.substr(name.size() + 1);
    names += (names.empty() ? "" : "|") + word;
  }
  return "Usage: isdtool " + name + " " + names + " ARGUMENTS\n\nCommands:\n" +
         commandList(group, width) + "\n" +
         flowText("\"isdtool help " + name + " COMMAND\" or \"isdtool " + name +
                      " COMMAND --help\" explains one of them.\n",
                  width);
}

bool asksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // A --help or -h after "--" is an argument, not a request for help.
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
    // Only the first "--" ends the options; any later "--" is kept as an argument.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !looksLikeOption(a)) {
      inv.arguments.push_back(a);
      continue;
    }
    // "--size=5" is split at the '=' into the option name and its value.
    const size_t equals = a.find('=');
    const std::string given = a.substr(0, equals);  // "--size", or "-s"
    const Option* o = given.compare(0, 2, "--") == 0 ? findOption(c, given.substr(2)) : nullptr;
    if (!o) throw UsageError("unknown option " + given + " for " + c.name + "; " + optionsOf(c));
    // An option may be given once only; a second use is an error, whatever its value.
    if (inv.has(o->name)) throw UsageError(given + " is given twice");
    if (o->valueName.empty()) {
      // A flag given as "--flag=x" is rejected.
      if (equals != std::string::npos) throw UsageError(given + " takes no value");
      inv.options[o->name] = std::string();
    } else if (o->values > 1) {
      // "--rect 1 2 3 4": the values are the arguments after it.
      if (equals != std::string::npos)
        throw UsageError(given + " takes its " + std::to_string(o->values) +
                         " values as the arguments after it: " + given + " " + o->valueName);
      // The values are joined by '\n' for values() to split again; for example "--rect 1 2 3 4"
      // stores "1\n2\n3\n4". A following word that starts with "--" and is longer than two
      // characters cannot be a value, but "--" itself or "-5" can.
      std::string joined;
      for (int k = 0; k < o->values; ++k) {
        if (i + 1 >= args.size() ||
            (args[i + 1].size() > 2 && args[i + 1].compare(0, 2, "--") == 0))
          throw UsageError(given + " needs " + std::to_string(o->values) + " values " +
                           o->valueName);
        joined += (k ? "\n" : "") + args[++i];
      }
      inv.options[o->name] = joined;
    } else if (equals != std::string::npos) {
      inv.options[o->name] = a.substr(equals + 1);
    } else {
      // "--size --climate 1": the next option is no value.
      if (i + 1 >= args.size() || (args[i + 1].size() > 2 && args[i + 1].compare(0, 2, "--") == 0))
        throw UsageError(given + " needs a value " + o->valueName);
      inv.options[o->name] = args[++i];
    }
  }
  std::vector<std::string> missing;
  // Arguments are matched by position, so any command argument past the given count that is not
  // marked optional is reported as missing.
  for (size_t k = inv.arguments.size(); k < c.arguments.size(); ++k)
    if (!isOptional(c.arguments[k])) missing.push_back(c.arguments[k]);
  if (!missing.empty())
    throw UsageError((missing.size() == 1 ? "missing argument " : "missing arguments ") +
                     listed(missing));
  std::vector<std::string> missingOptions;
  for (const Option& o : c.options)
    if (o.required && !inv.has(o.name)) missingOptions.push_back("--" + o.name);
  if (!missingOptions.empty())
    throw UsageError((missingOptions.size() == 1 ? "missing option " : "missing options ") +
                     listed(missingOptions));
  // Words beyond the command's argument list are reported in quotes, together with the arguments
  // the command does take.
  if (inv.arguments.size() > c.arguments.size()) {
    const std::vector<std::string> extra(
        inv.arguments.begin() + static_cast<std::ptrdiff_t>(c.arguments.size()),
        inv.arguments.end());
    throw UsageError((extra.size() == 1 ? "unexpected argument " : "unexpected arguments ") +
                     listed(quoted(extra)) + " (" + c.name + " takes " +
                     (c.arguments.empty() ? "no arguments" : joined(c.arguments)) + ")");
  }
  return inv;
}

int parseNumber(const std::string& text, const std::string& what, int min, int max) {
  const auto n = isd::parseInt32(text);
  // Both ends of the range are allowed; text that is not a number fails with the same message as a
  // number out of range.
  if (!n || *n < min || *n > max)
    throw UsageError(what + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + text + "\"");
  return *n;
}

}  // namespace isdtool
