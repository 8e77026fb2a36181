#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvane::pellam {

// Tile indices of an atlas with the seconds each one shows, and an optional label per frame.
class Animation {
public:
    Animation(std::vector<std::int32_t> frames, std::vector<double> timings);
    virtual ~Animation() = default;

    static std::shared_ptr<Animation> create(std::vector<std::int32_t> frames, double time);

    // A negative index does nothing; one past the end lengthens `marks`.
    virtual void markFrame(int index, std::string mark);
    [[nodiscard]] virtual std::optional<std::string> getMark(int index) const;

    std::vector<std::int32_t> frames;
    std::vector<double> timings;
    std::vector<std::optional<std::string>> marks;
};

}  // namespace torvane::pellam
