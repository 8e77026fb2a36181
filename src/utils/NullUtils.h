#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace torvane::utils {

// A possibly absent value in a fixed type, or a default.
class NullUtils {
public:
    static double _float(const platform::Value& v, double def = 0);
    static std::int32_t _int(const platform::Value& v, std::int32_t def = 0);
    // When present: true for true or a non-zero number, false otherwise.
    static bool _bool(const platform::Value& v, bool def = false);
    static std::string string(const platform::Value& v, const platform::Value& def = {});
    // Absent: a new empty array; an array: that same array; anything else: a new array of it alone.
    static platform::ArrayPtr array(const platform::Value& v);
    static platform::RecordPtr orEmpty(const platform::RecordPtr& o);
};

}  // namespace torvane::utils
