#pragma once

#include <string>

namespace platform {
class DisplayObject;
}

namespace testing_support {

// The display tree below `root` as text, one line per node in drawing order, indented by depth:
//   Class "name" x=.. y=.. sx=.. sy=.. rot=.. alpha=.. [hidden] [add|multiply]
// Numbers are printed with up to 4 decimals, without trailing zeros; the class is the node's own
// class without its namespace. Layout tests compare these lines with expected tables.
std::string dumpTree(const platform::DisplayObject& root);

// One node's line, without indentation.
std::string describeNode(const platform::DisplayObject& node);

}  // namespace testing_support
