#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Random.h"

namespace torvane::utils {

class ArrayExtender {
public:
    // A new array in random order, built by inserting each element at one of the k + 1 positions
    // around the k already placed, chosen uniformly: one draw per element, in order.
    template <class T>
    static std::vector<T> shuffle(const std::vector<T>& a) {
        std::vector<T> result;
        result.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            double r = platform::random();
            auto k = result.size();
            auto pos = static_cast<std::size_t>(platform::toInt32(r * static_cast<double>(k + 1)));
            if (pos > k) pos = k;
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(pos), a[i]);
        }
        return result;
    }

    // One element chosen at random; nothing for an empty array (the number is drawn all the same).
    template <class T>
    static std::optional<T> random(const std::vector<T>& a) {
        double r = platform::random();
        auto index = platform::toInt32(r * static_cast<double>(a.size()));
        if (index < 0 || static_cast<std::size_t>(index) >= a.size()) return std::nullopt;
        return a[static_cast<std::size_t>(index)];
    }
};

}  // namespace torvane::utils
