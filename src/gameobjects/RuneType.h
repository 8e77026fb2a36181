#pragma once

#include <cstdint>

namespace torvane::vael::gameobjects {

// What a rune gives when stepped on. The ordinal is also the rune's frame in its sheet.
enum class RuneType : std::int32_t {
    FIRE = 0,   // torch + 20
    BLOOD = 1,  // health + 5
    ROAD = 2,   // way runes + 1
};

}  // namespace torvane::vael::gameobjects
