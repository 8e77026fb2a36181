#pragma once

#include <cstdint>
#include <memory>

#include "platform/Container.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// A one-second spray of tiny squares of one colour from the burst's origin. It fills itself with
// pooled particles when made; the particle that ends last takes the burst off its parent.
// Made with `utils::make<Burst>(color, count, dir)`; the caller places it and adds it.
class Burst : public platform::Container {
public:
    // The direction that stands for none: the particles fly every way.
    static constexpr std::int32_t MAGIC = 1000;

    // Made, placed at (x, y) and added on top of `parent`; with no parent nothing is made and
    // nothing is drawn from the random source.
    static std::shared_ptr<Burst> into(platform::Container* parent, double x, double y, std::uint32_t color,
                                       std::int32_t count, double dir = MAGIC);

    // Leaves the parent once the last particle has gone.
    virtual void update();

private:
    friend class torvane::utils::Construction;
    Burst(std::uint32_t color, std::int32_t count, double dir = MAGIC)
        : color_(color), count_(count), dir_(dir) {}
    void init();

    // Only what `init` needs to emit the particles.
    std::uint32_t color_;
    std::int32_t count_;
    double dir_;
};

}  // namespace torvane::vael::visuals
