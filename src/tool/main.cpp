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
    "Support files (GuidListe.txt, Texturen.txt, EditorHelp.txt) are looked up in the working "
    "folder, then beside the program, then in the installed data folder.\n"
    "\n"
    "The user guide tells more about islands, the editor and this tool: Help > User guide in the "
    "editor, or share/doc/tidemark-isd/guide/index.html in the installation.\n";

const Command* findCommand(const std::vector<Command>& commands, const std::string& name) {
  for (const Command& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

// The commands whose names begin with the word `name` ("zoom-area save", "zoom-area add").
std::vector<const Command*> commandsOfGroup(const std::vector<Command>& commands,
                                            const std::string& name) {
  std::vector<const Command*> group;
  for (const Command& c : commands)
    if (c.name.size() > name.size() && c.name.compare(0, name.size(), name) == 0 &&
        c.name[name.size()] == ' ')
      group.push_back(&c);
  return group;
}

// Tells the user that `what` names no command, with the help of the commands that come closest.
int unknown(const std::string& kind, const std::string& what, const std::string& help) {
  std::cerr << "isdtool: unknown " << kind << " \"" << what << "\"\n\n" << help;
  return 2;
}

// "isdtool help NAME...": the help of the command the words name, or of its group.
int showHelp(const std::vector<Command>& commands, const std::vector<std::string>& words,
             const std::string& overall, size_t width) {
  std::string name;
  for (const std::string& w : words) name += (name.empty() ? "" : " ") + w;
  if (const Command* c = findCommand(commands, name)) {
    std::cout << commandHelp(*c, width);
    return 0;
  }
  if (const auto group = commandsOfGroup(commands, name); !group.empty()) {
    std::cout << groupHelp(name, group, width);
    return 0;
  }
  const auto group = commandsOfGroup(commands, words[0]);
  return unknown("command", name, group.empty() ? overall : groupHelp(words[0], group, width));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<Command> commands = commandTable();
  const size_t width = helpWidth();
  const std::string overall = overallHelp(commands, kFooter, width);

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
  if (first == "help")
    return showHelp(commands, std::vector<std::string>(args.begin() + 1, args.end()), overall,
                    width);
  if (first.size() > 1 && first[0] == '-') return unknown("option", first, overall);

  // A command of one word ("new"), or of two ("zoom-area save").
  size_t words = 1;
  const Command* c = findCommand(commands, first);
  if (!c) {
    const std::vector<const Command*> group = commandsOfGroup(commands, first);
    if (group.empty()) return unknown("command", first, overall);
    const std::string help = groupHelp(first, group, width);
    if (args.size() == 1) {
      std::cerr << "isdtool: " << first << " needs one of its commands\n\n" << help;
      return 2;
    }
    if (asksForHelp({args[1]})) {
      std::cout << help;
      return 0;
    }
    c = findCommand(commands, first + " " + args[1]);
    if (!c) return unknown("command", first + " " + args[1], help);
    words = 2;
  }
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(words),
                                      args.end());
  if (asksForHelp(rest)) {
    std::cout << commandHelp(*c, width);
    return 0;
  }
  return runCommandLine(*c, rest, programFolder(argv[0]));
}
