/*
 * Converts dynamic values to numbers and text, and keeps record fields in a list searched by key.
 * Text is built recursively: arrays become comma-joined elements in brackets, and records become
 * "key: value" pairs in braces. A null array or record pointer gives "null".
 */
#include "platform/Value.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace platform {

double Value::number() const {
    // An int widens exactly to double; bool, string and containers give NaN, not 0 or a parsed
    // value.
    if (auto* i = std::get_if<std::int32_t>(this)) return *i;
    if (auto* d = std::get_if<double>(this)) return *d;
    return std::numeric_limits<double>::quiet_NaN();
}

std::string Value::toString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            std::ostringstream out;
            // Seventeen significant digits let the text read back as the same double, so 0.1
            // prints as 0.10000000000000001.
            out.precision(17);
            out << d;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const ArrayPtr& a) const {
            if (!a) return "null";
            std::string out = "[";
            for (std::size_t i = 0; i < a->size(); ++i) {
                if (i) out += ",";
                out += (*a)[i].toString();
            }
            return out + "]";
        }
        std::string operator()(const RecordPtr& r) const {
            if (!r) return "null";
            std::string out = "{";
            bool first = true;
            for (const auto& [k, v] : r->fields()) {
                if (!first) out += ", ";
                first = false;
                out += k + ": " + v.toString();
            }
            return out + "}";
        }
    };
    // The cast to the variant base makes std::visit work on the variant itself rather than on the
    // derived Value.
    return std::visit(Visitor{}, static_cast<const variant&>(*this));
}

void Record::set(std::string_view key, Value value) {
    // A linear search keeps first-set order: an existing key is overwritten in place and does not
    // move to the end.
    for (auto& [k, v] : fields_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(key), std::move(value));
}

Value Record::get(std::string_view key) const {
    for (const auto& [k, v] : fields_)
        if (k == key) return v;
    // An unknown key gives a monostate, which isAbsent reports as absent.
    return {};
}

bool Record::has(std::string_view key) const {
    for (const auto& [k, v] : fields_)
        if (k == key) return true;
    return false;
}

void Record::erase(std::string_view key) {
    // Removes every field with this key; a key that is not there leaves the list unchanged.
    std::erase_if(fields_, [&](const auto& f) { return f.first == key; });
}

}  // namespace platform
