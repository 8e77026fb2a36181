#pragma once

#include <cstdint>
#include <optional>

#include "platform/Container.h"
#include "platform/KeyboardEvent.h"
#include "platform/Signal.h"

namespace torvane::pellam {

// The base of every screen. While active it receives the frame tick (`update`) and the stage's
// keys, which it passes on through `keyEvent(code, down)`.
class Scene : public platform::Container {
public:
    Scene() = default;

    // Runs right after construction, once the scene is owned by a shared_ptr (`utils::make`, which
    // scene factories use): screens build what needs a reference to themselves here.
    virtual void init() {}

    virtual void activate();
    virtual void deactivate();
    // What Escape does; quits by default.
    virtual void onEsc();
    virtual void onKeyDown(platform::KeyboardEvent& event);
    virtual void onKeyUp(platform::KeyboardEvent& event);
    // Stores the logical size, then lays the scene out.
    virtual void setSize(double width, double height);
    virtual void layout() {}
    virtual void update(double /*dt*/) {}
    // Shakes the scene for `duration` seconds, up to half the amplitude in logical pixels either
    // way, fading out. An `ampY` omitted or -1 means `ampX`.
    virtual void shake(double duration = 1, double ampX = 2, std::optional<double> ampY = std::nullopt);

    platform::Signal<std::int32_t, bool> keyEvent;
    double rWidth = 0;
    double rHeight = 0;

    static constexpr std::int32_t ESCAPE = 27;

private:
    [[nodiscard]] std::shared_ptr<Scene> self();
};

}  // namespace torvane::pellam
