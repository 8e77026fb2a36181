#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Float to Int the way the game means it: truncation toward zero, saturating at the 32-bit
// bounds, NaN giving 0 (a plain cast of such values is undefined behaviour).
inline std::int32_t toInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// 32-bit wrapping subtraction (signed overflow would be undefined).
inline std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace platform
