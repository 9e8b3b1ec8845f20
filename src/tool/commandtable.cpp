// The table of isdtool's commands: names, arguments, options, help and what runs them.
#include <string>
#include <vector>

#include "island/naturebrush.h"
#include "island/newisland.h"
#include "island/structures.h"
#include "tool/commands.h"

namespace isdtool {

// Every command, in the order the help lists them. A command is added by adding its entry.
std::vector<Command> commandTable() {
  // Built once for the help of "new": the --size range reads "MIN to MAX" from the same limits
  // that runNew passes to parseNumber, so the help and the check cannot disagree.
  const std::string sizes =
      std::to_string(isd::kNewIslandMinSize) + " to " + std::to_string(isd::kNewIslandMaxSize);
  return {
      {"export",
       {"ISLAND", "OUTDIR"},
       {{"xml", "", "write <table>.xml instead of <table>.csv"}},
       "load ISLAND and write every section table into OUTDIR",
       "Writes <table>.csv (or <table>.xml with --xml) for every section table, "
       "ZustandGrid.csv, log.txt and summary.txt.\n"
       "\n"
       "A file that is empty, holds none of the island's section tags or is cut off is "
       "exported as far as it could be read, with a warning on the error output.\n",
       runExport},
      {"rewrite",
       {"ISLAND", "OUT"},
       {},
       "load ISLAND, generate the island file anew and save it as OUT",
       "The file is written as the editor's \"Test Insel schreiben\" writes it.\n",
       runRewrite},
      {"import",
       {"ISLAND", "CSVDIR", "OUT"},
       {},
       "load ISLAND, replace its tables by the CSV files of CSVDIR and save it as OUT",
       "For each section table 0 to 20 whose file <table>.csv (as \"export\" names it) is in "
       "CSVDIR, the table's rows are replaced by the file's: the first record holds the "
       "column titles, then one record per row, fields separated by \",\" (quoted as the "
       "export quotes them), fractions with the system's decimal separator.\n"
       "\n"
       "Every cell is checked as an edit in the editor is; cells computed from others are not "
       "read but computed anew. A table without a file keeps its rows; HIDGrid.csv, "
       "ZustandGrid.csv and other files are ignored.\n"
       "\n"
       "A refused cell or file is reported with the file, the record and the column title, and "
       "OUT is not written. OUT is written as \"rewrite\" writes it.\n",
       runImport},
      {"paint-nature",
       {"ISLAND", "OUT"},
       {{"guids", "G[:W],...", "the GUIDs to plant, each with its weight W (default 1)", 1, true},
        {"rect", "LEFT TOP RIGHT BOTTOM", "the area in whole tiles", 4, true},
        {"density", "D",
         "objects per 100 tiles, 0 to " + std::to_string(int(isd::kMostNatureDensity)), 1, true},
        {"spacing", "S", "the least distance between two objects in tiles (default 0)"},
        {"seed", "N", "the seed of the random numbers (default 1)"},
        {"grass", "", "plant grass objects (GrassGrid) instead of nature objects"},
        {"avoid-water", "", "plant nothing where the ground lies below height 0"},
        {"avoid-blockers", "", "plant nothing inside a build-blocker shape"}},
       "load ISLAND, plant nature objects in an area and save it as OUT",
       "Fills the rectangle LEFT (west x) to RIGHT (east x), BOTTOM (south y) to TOP (north y) "
       "with nature objects (NatureGrid) up to the density, counting those already there, as "
       "the editor's nature brush plants them: each object gets a GUID of the list drawn by "
       "the weights, the next free HID, a random turn about the vertical axis and the ground's "
       "height under it, and its other values from the editor help's defaults. Objects go only "
       "onto the island, and no closer to another object of the table than the spacing. The "
       "same seed plants the same objects.\n"
       "\n"
       "Numbers are written with \".\". OUT is written as \"rewrite\" writes it.\n",
       runPaintNature},
      {"clear-nature",
       {"ISLAND", "OUT"},
       {{"rect", "LEFT TOP RIGHT BOTTOM", "the area in whole tiles", 4, true},
        {"guids", "G,...", "remove only objects of these GUIDs"},
        {"grass", "", "remove grass objects (GrassGrid) instead of nature objects"}},
       "load ISLAND, remove the nature objects in an area and save it as OUT",
       "Removes the nature objects (NatureGrid) whose position lies in the rectangle LEFT (west "
       "x) to RIGHT (east x), BOTTOM (south y) to TOP (north y), edges included, and their "
       "entries of the HID list. OUT is written as \"rewrite\" writes it.\n",
       runClearNature},
      {"new",
       {"OUT"},
       {{"size", "W",
         "the island's side in tiles, " + sizes + " (default " +
             std::to_string(isd::kNewIslandDefaultSize) + ")"},
        {"climate", "0|1", "0 Okzident, 1 Orient (default 0)"},
        {"difficulty", "0..2", "the difficulty (default 0)"}},
       "write a new, empty island of W by W tiles as OUT",
       "The file is the one the editor writes with \"Test Insel schreiben\" right after "
       "starting a new island from a picture with these values.\n",
       runNew},
      {"render",
       {"ISLAND", "OUT.png"},
       {{"size", "N",
         "the picture's side in pixels, 1 to " + std::to_string(kMaxPictureSide) +
             " (default: the background's width)"},
        {"layers", "LIST|all", "the layers to draw over the background, comma-separated"}},
       "draw the map of ISLAND as a PNG picture",
       "The background is the minimap beside ISLAND (ISLAND without \".isd\", followed by "
       "\"_minimap.png\"), or the island drawn from its heights when there is no readable "
       "one. The layers are drawn over it as the map window draws them with every switch "
       "at its default; without --layers the picture shows the background alone.\n"
       "\n"
       "Layers: " +
           layerNames() + ".\n",
       runRenderProgram},
      {"zoom-area save",
       {"ISLAND", "STRUCTURE", "LEFT", "TOP", "RIGHT", "BOTTOM", "OUT.txt"},
       {},
       "write the zoom-area file of STRUCTURE in an area of ISLAND as OUT.txt",
       "The file is the one the zoom window's save writes after STRUCTURE (1 to 20) was "
       "chosen on the page \"Editor\" and the zoom area is LEFT (west x), TOP (north y), "
       "RIGHT (east x), BOTTOM (south y) in tiles.\n",
       runZoomAreaSave},
      {"zoom-area add",
       {"ISLAND", "AREA.txt", "LEFT", "TOP", "OUT.isd"},
       {},
       "add the elements of a zoom-area file to ISLAND and save it as OUT.isd",
       "The elements go to the structure the file names, shifted so that the file's zoom "
       "area lands with its west and north edge on LEFT and TOP (in tiles), as the zoom "
       "window's \"Elemente aus einer Datei hinzuf\xC3\xBCgen\" adds them. Elements the shift "
       "puts outside the island are left out; the lines printed say how many.\n",
       runZoomAreaAdd},
      {"check",
       {"ISLAND"},
       {{"json", "", "print the findings as one JSON array of objects"},
        {"errors-only", "", "leave the warnings out"}},
       "check ISLAND for what would trip the game or is probably a mistake",
       "Prints one line per finding, TABLE:ROW: error|warning CODE: MESSAGE (the\n"
       "header and the rasters are the part \"Island\", without a row), then a summary\n"
       "line. With --json the findings are one array of objects with the fields\n"
       "severity, part, table, row, element, column, columnTitle, code and message.\n"
       "Exit code 0 when there is no error, 1 when there are errors, 2 when ISLAND\n"
       "cannot be loaded. Errors: the written file would not be what the tables show\n"
       "or would not hang together. Warnings: probably a mistake. The rules:\n" +
           checkRulesHelp(),
       runCheck},
      {"diff",
       {"A", "B"},
       {{"tables", "LIST", "compare only these parts, comma-separated"},
        {"json", "", "print the differences as one JSON array of objects"}},
       "show what changed between the islands A and B",
       "Prints the header values, the elements of each table added, removed and\n"
       "changed (TABLE: element N changed: column \"TITLE\" OLD -> NEW), the rasters'\n"
       "changed cells and the texture records that differ. Objects are matched by\n"
       "their HID, other elements by their content. Values that differ only in how a\n"
       "number is written (the decimal separator) and the file format are listed as\n"
       "format differences, which leave the islands equal. Exit code 0 when the islands\n"
       "are equal, 1 when they differ, 2 when one cannot be loaded.\n"
       "Parts: " +
           diffPartsHelp() + ".\n",
       runDiff},
      {"generate-large",
       {"SEED", "OUT", "[OBJECTS]"},
       {{"copies", "N", "repeat the elements of the other sections N times (default 40)"}},
       "make a 256 by 256 island with about OBJECTS objects from the elements of SEED",
       "For timing export and rewrite on a large file (OBJECTS: 100000 by default). With\n"
       "fewer objects and more --copies the island holds every section in a more even mix.\n",
       runGenerateLarge},
  };
}

// Used in render's details and wherever layers are listed for messages. It asks the palette for
// each caption, so a new layer shows up in the help without editing this table.
std::string layerNames() {
  // The result stays empty when kLayerCount is 0.
  std::string names;
  // Layer 0 gets no leading separator, so three layers with captions A, B and C give "A, B, C".
  // Wrapping the caption in std::string makes the + a string concatenation: the conditional yields
  // a const char*, and two character pointers cannot be added.
  for (int layer = 0; layer < isd::kLayerCount; ++layer)
    names += (layer ? ", " : "") + std::string(isd::layerCaption(layer));
  // The list holds no trailing separator; render's details add the closing period themselves.
  return names;
}

}  // namespace isdtool
