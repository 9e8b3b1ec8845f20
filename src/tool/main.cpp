// isdtool: the island core without a screen, for batch export, round-trip checks, new islands,
// map pictures and zoom-area files.
#include <iostream>
#include <string>
#include <vector>

#include "island/version.h"
#include "tool/commandline.h"
#include "tool/commands.h"

using namespace isdtool;

namespace {

const char* const kFooter =
    "Support files (GuidListe.txt, Texturen.txt, EditorHelp.txt) are looked up in the working\n"
    "folder, then beside the program, then in the installed data folder.\n";

const Command* findCommand(const std::vector<Command>& commands, const std::string& name) {
  for (const Command& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

// The command the arguments name from `at` on: one word ("new"), or two for a command with
// subcommands ("zoom-area save"). `words` says how many arguments the name took.
const Command* commandNamed(const std::vector<Command>& commands,
                            const std::vector<std::string>& args, size_t at, size_t& words) {
  words = 1;
  if (const Command* c = findCommand(commands, args[at])) return c;
  if (at + 1 >= args.size()) return nullptr;
  words = 2;
  return findCommand(commands, args[at] + " " + args[at + 1]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<Command> commands = commandTable();
  const std::string overall = overallHelp(commands, kFooter);

  if (args.empty()) {
    std::cout << overall;
    return 2;
  }
  const std::string& first = args[0];
  if (first == "--version") {
    std::cout << "isdtool " << isd::programVersion() << "\n";
    return 0;
  }
  if (first == "--help" || first == "-h" || (first == "help" && args.size() == 1)) {
    std::cout << overall;
    return 0;
  }
  size_t words = 1;
  if (first == "help") {
    const Command* c = commandNamed(commands, args, 1, words);
    if (!c) {
      std::cerr << "isdtool: unknown command \"" << args[1] << "\"\n\n" << overall;
      return 2;
    }
    std::cout << commandHelp(*c);
    return 0;
  }
  const Command* c = commandNamed(commands, args, 0, words);
  if (!c) {
    std::cerr << "isdtool: unknown command \"" << first << "\"\n\n" << overall;
    return 2;
  }
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(words),
                                      args.end());
  if (asksForHelp(rest)) {
    std::cout << commandHelp(*c);
    return 0;
  }
  return runCommandLine(*c, rest, programFolder(argv[0]));
}
