/*
 * Stores an animation's tile indices, per-frame durations and optional labels. create gives every
 * frame the same duration, and the labels grow on demand when one is set past their end.
 */
#include "pellam/Animation.h"

namespace torvane::pellam {

Animation::Animation(std::vector<std::int32_t> frames_, std::vector<double> timings_)
    : frames(std::move(frames_)), timings(std::move(timings_)), marks(frames.size()) {}

std::shared_ptr<Animation> Animation::create(std::vector<std::int32_t> frames, double time) {
    std::vector<double> timings(frames.size(), time);
    return std::make_shared<Animation>(std::move(frames), std::move(timings));
}

void Animation::markFrame(int index, std::string mark) {
    if (index < 0) return;
    auto i = static_cast<std::size_t>(index);
    // For example, index 5 on 3 marks resizes to 6, leaving the labels in between empty.
    if (i >= marks.size()) marks.resize(i + 1);
    marks[i] = std::move(mark);
}

std::optional<std::string> Animation::getMark(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= marks.size()) return std::nullopt;
    return marks[static_cast<std::size_t>(index)];
}

}  // namespace torvane::pellam
