#pragma once

#include <cstdint>
#include <memory>

#include "platform/Container.h"
#include "platform/Image.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// Hides the play screen outside the square the hero can see: a fill of the fog colour with a
// hole that the clearing picture "fog3" covers, and above it a layer of swirls that keep coming
// along the edges of the visible square while the fog is on the stage. Owned by the play screen.
class Fog : public platform::Container {
public:
    static constexpr std::uint32_t COLOR = 0xA1ADB3;
    // How far the fill reaches beyond each edge of the screen.
    static constexpr int PADDING = 4;

    // Remembers the size, centres the clearing and redraws the fill around it.
    virtual void setSize(double width, double height);
    // Adds one swirl and arms the next call; does nothing off the stage, which ends the chain.
    virtual void swirl();
    // Drifts and fades the swirl layer over 0.3 s, then puts an empty layer in its place.
    virtual void scroll(double dx, double dy);

    std::shared_ptr<platform::Image> clearance;
    std::shared_ptr<platform::Container> wind;
    // Radius of the visible square, in cells.
    int view;
    double rWidth = 0;
    double rHeight = 0;

protected:
    explicit Fog(int viewRadius);
    void init();

private:
    friend class torvane::utils::Construction;

    [[nodiscard]] std::shared_ptr<Fog> self();
};

}  // namespace torvane::vael::visuals
