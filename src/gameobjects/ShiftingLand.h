#pragma once

#include <cstdint>

#include "gameobjects/Land.h"
#include "models/ShiftingModel.h"

namespace torvane::vael::gameobjects {

// The game's maze: the scrolling terrain model learnt from the sample "maze".
class ShiftingLand final : public Land {
public:
    // Throws std::runtime_error when the sample is missing or unusable.
    explicit ShiftingLand(std::int32_t view) : model_(view) {}

    [[nodiscard]] std::int32_t width() const override { return model_.width(); }
    [[nodiscard]] std::int32_t height() const override { return model_.height(); }
    bool start() override { return model_.start(); }
    const Grid& getValues() override { return model_.getValues(); }
    void shiftLeft() override { model_.shiftLeft(); }
    void shiftRight() override { model_.shiftRight(); }
    void shiftUp() override { model_.shiftUp(); }
    void shiftDown() override { model_.shiftDown(); }

    [[nodiscard]] models::ShiftingModel& model() { return model_; }

private:
    models::ShiftingModel model_;
};

}  // namespace torvane::vael::gameobjects
