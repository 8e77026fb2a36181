#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace torvane::vael::models {

// The outcome of one observation step of the maze generator.
enum class Result : std::int32_t {
    SUCCESS = 0,      // every observable cell is decided
    FAILURE = 1,      // a cell has no allowed pattern left
    IN_PROGRESS = 2,  // one cell was just decided; propagation is due
};

// "Result.SUCCESS", "Result.FAILURE", "Result.IN_PROGRESS".
constexpr std::string_view toString(Result result) {
    switch (result) {
        case Result::SUCCESS:
            return "Result.SUCCESS";
        case Result::FAILURE:
            return "Result.FAILURE";
        case Result::IN_PROGRESS:
            return "Result.IN_PROGRESS";
    }
    return "Result.?";
}

inline std::ostream& operator<<(std::ostream& out, Result result) { return out << toString(result); }

}  // namespace torvane::vael::models
