#pragma once

#include <cstdint>
#include <memory>

#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/Signal.h"
#include "utils/Make.h"
#include "visuals/Meter.h"

namespace torvane::vael::visuals {

// The strip at the top of the play screen: health as a bar to the left of the origin, the torch
// to the right, the way runes as a glowing strip below, all under the picture "pattern"; a burst
// whenever a counter grows. It follows the run's counters for as long as it exists, and its
// subscriptions end with it. Made with `utils::make<Header>()` once a level has begun.
class Header : public platform::Container {
public:
    static constexpr std::uint32_t HEALTH_COLOR = 0x996B6B;
    static constexpr std::uint32_t TORCH_COLOR = 0xD9D9C3;
    static constexpr std::uint32_t STRIP_COLOR = 0xFF266280;
    static constexpr std::uint32_t RUNE_BURST_COLOR = 0xC3FFFF;
    static constexpr double BAR_LENGTH = 68;

    virtual void onHealthChanged(std::int32_t value, std::int32_t delta = 0);
    virtual void onTorchChanged(std::int32_t value, std::int32_t delta = 0);
    virtual void onWayRunesChanged(std::int32_t n);

    std::shared_ptr<Meter> health;
    std::shared_ptr<Meter> torch;
    std::shared_ptr<platform::Image> shine;

private:
    friend class torvane::utils::Construction;
    Header() = default;
    void init();

    platform::Connections subscriptions_;
};

}  // namespace torvane::vael::visuals
