#pragma once

#include <cstdint>

namespace torvane::utils {

class MathUtils {
public:
    // Both clamps test the lower bound first: with min above max, a value below min gives min
    // and any other value gives max. NaN gives max.
    static double gate(double x, double min, double max);
    static std::int32_t gatei(std::int32_t x, std::int32_t min, std::int32_t max);
    // -1, 0 or 1; either zero gives 0, NaN gives 1.
    static std::int32_t sign(double x);
};

}  // namespace torvane::utils
