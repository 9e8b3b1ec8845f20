// A look at the structure of a loaded file, apart from the section readers (which search for
// their tags and never check that the file is whole): whether it holds any of the island's
// section tags at all, and whether it ends inside an element or a blob, as a cut-off copy does.
// Writing such a file will not give back what the file held.
#pragma once

#include <string>
#include <string_view>

namespace isd {

struct FileCheck {
  // One of the island's top-level tags ("<Width>", "<BuildBlockerShapes>", "<Streets>", ...)
  // stands outside every other element.
  bool hasSectionTags = false;
  // The file ends inside an element, a tag or a blob.
  bool endsInsideSection = false;
  // The outermost element open at the end, with its brackets ("<Streets>"), when known.
  std::string openSection;

  bool intact() const { return hasSectionTags && !endsInsideSection; }
  // The log line that says what is wrong; empty when the file is intact.
  std::string warning() const;
};

// Walks the file's tags: "<name>" opens an element, "</name>" or "</>" closes one, and a blob
// ("CDATA[", a 4-byte length, the payload, "]") is stepped over by its length.
FileCheck checkIslandFile(std::string_view bytes);

}  // namespace isd
