// The command line of isdtool: a table of commands, each with its arguments, its options and
// its help, from which the parser and every usage text are made, so that a command documents
// itself by being in the table.
//
// The arguments stay bytes (std::string) from argv to the file system: island files from older
// systems carry names that are not UTF-8, and a round trip through QString (as
// QCommandLineParser would make) replaces their bytes.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace isdtool {

struct Session;

struct Option {
  std::string name;       // without the dashes: "size"
  std::string valueName;  // "N"; empty for a switch such as --xml; "LEFT TOP RIGHT BOTTOM"
  std::string help;
  int values = 1;         // how many arguments after the option are its values (valueName set)
  bool required = false;  // a command line without it is a usage error; its usage shows no []
};

// One command's arguments after parsing.
struct Invocation {
  std::vector<std::string> arguments;          // the positional arguments, in order
  std::map<std::string, std::string> options;  // given options by name; switches map to ""

  bool has(const std::string& option) const { return options.count(option) != 0; }
  // The option's value, or `fallback` when it was not given.
  std::string value(const std::string& option, const std::string& fallback = {}) const;
  // The values of an option of several values, in order (none when it was not given).
  std::vector<std::string> values(const std::string& option) const;
};

struct Command {
  std::string name;
  // The positional arguments as the usage line shows them; optional ones in brackets:
  // {"SEED", "OUT", "[OBJECTS]"}.
  std::vector<std::string> arguments;
  std::vector<Option> options;
  std::string summary;  // one line for the list of commands
  // The rest of the command's help as flowText takes it: one line per paragraph (lines that
  // follow each other are joined all the same), "\n\n" between paragraphs, "- " before an item
  // of a list.
  std::string details;
  std::function<int(Session&, const Invocation&)> run;
};

// A command line that does not fit the command: the message says why; the caller shows it with
// the command's usage.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The width the help is wrapped to: $COLUMNS when it holds a width (as a user sets it for
// other programs too), else the width of the terminal that standard output goes to, else 80.
size_t helpWidth();

// Breaks one line of text at blanks into lines of at most `width` characters (a word longer
// than that stands alone on its line); the lines after the first begin with `hanging` blanks.
std::string wrapLine(std::string_view line, size_t width, size_t hanging);

// Text for the terminal: lines that follow each other form one paragraph, flowed to `width`;
// an empty line separates paragraphs and stays. A line that begins with "- " (after any
// indentation) begins a list item, whose further lines keep its text's indentation; any other
// indented line begins a block of its own, flowed at its indentation.
std::string flowText(std::string_view text, size_t width);

// "render ISLAND OUT.png [--size N] [--layers LIST|all]"
std::string usageLine(const Command& c);
// The usage line, the summary, the details and one line per option, wrapped to `width`.
std::string commandHelp(const Command& c, size_t width);
// The usage of isdtool, one usage line with its summary per command, and `footer` (flowed).
std::string overallHelp(const std::vector<Command>& commands, const std::string& footer,
                        size_t width);
// The help of a command name that stands for several commands ("zoom-area"): the usage line
// and summary of each of `group`, and how to ask for one of them.
std::string groupHelp(const std::string& name, const std::vector<const Command*>& group,
                      size_t width);

// Whether the arguments ask for the command's help ("--help" or "-h" among them, before "--").
bool asksForHelp(const std::vector<std::string>& args);

// Parses the arguments after the command name: "--name VALUE", "--name=VALUE", switches
// "--name", an option of several values as "--name V1 V2 ...", and positional arguments in any
// order around them ("--" ends the options; "-" and negative numbers such as "-5" are
// positional arguments and values). Throws a UsageError that names what is wrong: an unknown
// option (also a short one such as "-s"), an option given twice, a missing or unexpected value,
// a required option that is missing, the missing arguments or the extra ones.
Invocation parseArguments(const Command& c, const std::vector<std::string>& args);

// A whole number from an option or argument, within [min, max]; a UsageError naming `what`
// otherwise.
int parseNumber(const std::string& text, const std::string& what, int min, int max);

}  // namespace isdtool
