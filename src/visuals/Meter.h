#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/Container.h"
#include "platform/Image.h"
#include "processes/Tweener.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// One bar of the header: two one-pixel lines from the origin to the right, the lower one a pixel
// shorter to bevel the far end. A new value slides there over 0.2 s; the first number after none
// jumps. Made with `utils::make<Meter>(color)`, color as 0xRRGGBB.
class Meter : public platform::Container {
public:
    static constexpr double SLIDE_TIME = 0.2;

    // Sets the length at a value of 1 and shows the current value again at that length.
    virtual void setSize(double width);
    // A fraction from 0 to 1, or NaN for none.
    virtual void set(double v);
    // The end of a slide.
    virtual void onComplete();

    double value = std::numeric_limits<double>::quiet_NaN();
    double rWidth = 0;
    std::shared_ptr<platform::Image> line1;
    std::shared_ptr<platform::Image> line2;
    std::shared_ptr<processes::Tweener> tweener;

private:
    friend class torvane::utils::Construction;
    explicit Meter(std::uint32_t color);
};

}  // namespace torvane::vael::visuals
