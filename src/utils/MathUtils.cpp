/*
 * Clamps doubles and 32-bit integers to a range, and gives the sign of a double.
 */
#include "utils/MathUtils.h"

namespace torvane::utils {

double MathUtils::gate(double x, double min, double max) {
    if (x < min) return min;
    // An x equal to max falls through and returns max, the same value gatei keeps with <=.
    if (x < max) return x;
    return max;
}

std::int32_t MathUtils::gatei(std::int32_t x, std::int32_t min, std::int32_t max) {
    if (x < min) return min;
    if (x <= max) return x;
    return max;
}

std::int32_t MathUtils::sign(double x) {
    if (x == 0) return 0;
    if (x < 0) return -1;
    return 1;
}

}  // namespace torvane::utils
