// How messages name a table for the user.
#pragma once

#include <string>

namespace isd {

// Table n (0..21) as messages name it for the user: the caption of its page, and for the three
// tables that share the page "HID" the label beside each; the control name follows in
// parentheses ("BuildBlocker (BuildBlockGrid)", "ObjectNames (NamesGrid)"). A number outside
// 0..21 gives "table N".
std::string tableCaption(int n);

}  // namespace isd
