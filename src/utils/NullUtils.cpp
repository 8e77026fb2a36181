/*
 * Reads a loosely typed value as a number, integer, flag, string, array or record. The default is
 * used only when the value is absent; a value of the wrong kind gives NaN, false or a one-element
 * array instead.
 */
#include "utils/NullUtils.h"

#include <cstdlib>
#include <limits>

#include "platform/Numbers.h"

namespace torvane::utils {
namespace {

// Numbers pass through and booleans give 1 or 0. Strings are parsed from their leading number, so
// "12px" gives 12. Anything else, including a string that does not start with a number, gives NaN.
double asFloat(const platform::Value& v) {
    if (v.isNumber()) return v.number();
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        if (end != s->c_str()) return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

double NullUtils::_float(const platform::Value& v, double def) {
    return v.isAbsent() ? def : asFloat(v);
}

std::int32_t NullUtils::_int(const platform::Value& v, std::int32_t def) {
    if (v.isAbsent()) return def;
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    // Any value that is not an int32 goes through asFloat and toInt32, so strings and booleans
    // count as well.
    return platform::toInt32(asFloat(v));
}

bool NullUtils::_bool(const platform::Value& v, bool def) {
    if (v.isAbsent()) return def;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (v.isNumber()) return v.number() != 0;
    // Strings, even "true", give false.
    return false;
}

std::string NullUtils::string(const platform::Value& v, const platform::Value& def) {
    if (!v.isAbsent()) return v.toString();
    return def.toString();
}

platform::ArrayPtr NullUtils::array(const platform::Value& v) {
    if (v.isAbsent()) return std::make_shared<platform::Array>();
    if (auto* a = std::get_if<platform::ArrayPtr>(&v)) {
        if (*a) return *a;
        return std::make_shared<platform::Array>();
    }
    return std::make_shared<platform::Array>(platform::Array{v});
}

platform::RecordPtr NullUtils::orEmpty(const platform::RecordPtr& o) {
    return o ? o : std::make_shared<platform::Record>();
}

}  // namespace torvane::utils
