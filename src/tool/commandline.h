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
#include <vector>

namespace isdtool {

struct Session;

struct Option {
  std::string name;       // without the dashes: "size"
  std::string valueName;  // "N"; empty for a switch such as --xml
  std::string help;
};

// One command's arguments after parsing.
struct Invocation {
  std::vector<std::string> arguments;          // the positional arguments, in order
  std::map<std::string, std::string> options;  // given options by name; switches map to ""

  bool has(const std::string& option) const { return options.count(option) != 0; }
  // The option's value, or `fallback` when it was not given.
  std::string value(const std::string& option, const std::string& fallback = {}) const;
};

struct Command {
  std::string name;
  // The positional arguments as the usage line shows them; optional ones in brackets:
  // {"SEED", "OUT", "[OBJECTS]"}.
  std::vector<std::string> arguments;
  std::vector<Option> options;
  std::string summary;  // one line for the list of commands
  std::string details;  // the rest of the command's help, lines ending in "\n"
  std::function<int(Session&, const Invocation&)> run;
};

// A command line that does not fit the command: the message says why; the caller shows it with
// the command's usage.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// "render ISLAND OUT.png [--size N] [--layers LIST|all]"
std::string usageLine(const Command& c);
// The usage line, the summary, the details and one line per option.
std::string commandHelp(const Command& c);
// "Usage: isdtool COMMAND ARGS", one usage line with its summary per command, and `footer`.
std::string overallHelp(const std::vector<Command>& commands, const std::string& footer);

// Whether the arguments ask for the command's help ("--help" or "-h" among them, before "--").
bool asksForHelp(const std::vector<std::string>& args);

// Parses the arguments after the command name: "--name VALUE", "--name=VALUE", switches
// "--name", and positional arguments in any order around them ("--" ends the options).
// Throws UsageError for an unknown option, a missing or unexpected value, or a wrong number of
// positional arguments.
Invocation parseArguments(const Command& c, const std::vector<std::string>& args);

// A whole number from an option or argument, within [min, max]; a UsageError naming `what`
// otherwise.
int parseNumber(const std::string& text, const std::string& what, int min, int max);

}  // namespace isdtool
