/*
 * Builds the text lines that dumpTree and describeNode produce. describeNode formats one node from
 * its dynamic class, name, transform, alpha, visibility and blend mode. The recursive walk indents
 * each line by two spaces per depth and descends only into nodes that are Containers, taking
 * children in the order children() gives them.
 */
#include "support/TreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Container.h"
#include "platform/DisplayObject.h"

namespace testing_support {
namespace {

// Takes the node's dynamic type through typeid and demangles it; if demangling fails, the mangled
// name is used as it is.
std::string className(const platform::DisplayObject& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces, but keep template arguments readable.
    auto cut = name.rfind("::", name.find('<'));
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// For example, 2.5 prints as "2.5000" and is trimmed to "2.5", and 3 ends as "3" once the dot
// goes; a tiny negative that rounds to "-0.0000" ends as "-0", which is shown as "0".
std::string number(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void dump(const platform::DisplayObject& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeNode(node);
    out += '\n';
    if (auto* c = dynamic_cast<const platform::Container*>(&node))
        for (const auto& child : c->children())
            dump(*child, depth + 1, out);
}

}  // namespace

std::string describeNode(const platform::DisplayObject& node) {
    std::string line = className(node);
    if (!node.name().empty()) line += " \"" + node.name() + "\"";
    line += " x=" + number(node.x()) + " y=" + number(node.y());
    line += " sx=" + number(node.scaleX()) + " sy=" + number(node.scaleY());
    line += " rot=" + number(node.rotation()) + " alpha=" + number(node.alpha());
    if (!node.visible()) line += " hidden";
    // Normal adds nothing, so a line names only the non-default blend modes.
    switch (node.blendMode()) {
        case platform::BlendMode::Add:
            line += " add";
            break;
        case platform::BlendMode::Multiply:
            line += " multiply";
            break;
        case platform::BlendMode::Normal:
            break;
    }
    return line;
}

std::string dumpTree(const platform::DisplayObject& root) {
    std::string out;
    dump(root, 0, out);
    return out;
}

}  // namespace testing_support
