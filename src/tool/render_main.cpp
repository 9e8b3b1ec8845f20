// isdtool-render: the "render" command of isdtool, which starts this program for it (the
// picture libraries it needs would slow down the start of every other command).
// Called as: isdtool-render [--size N] [--layers LIST] -- ISLAND OUT.png
#include <string>
#include <vector>

#include "tool/commandline.h"
#include "tool/commands.h"

using namespace isdtool;

int main(int argc, char** argv) {
  Command render;
  for (const Command& c : commandTable())
    if (c.name == "render") render = c;
  render.run = runRender;
  return runCommandLine(render, std::vector<std::string>(argv + 1, argv + argc),
                        programFolder(argv[0]));
}
