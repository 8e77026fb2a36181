#pragma once

#include <cstdint>

namespace torvane::vael::gameobjects {

// The card a monster shows; it decides the next exchange of blows. The ordinal picks the frame.
enum class Card : std::int32_t {
    WEAK = 0,
    NORMAL = 1,
    STRONG = 2,
};

}  // namespace torvane::vael::gameobjects
