#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Container.h"
#include "platform/Image.h"
#include "processes/Tweener.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// The full-screen colour cover every screen opens and leaves with. A scene makes one as its
// top-most child; the scene owns it. While the cover is visible it takes the pointer presses over
// its area, whatever its alpha.
class Fader : public platform::Container {
public:
    using Handler = std::function<void()>;

    static constexpr double FADE_TIME = 1;

    virtual void setSize(double width, double height);
    virtual void hide();
    virtual void initFade(std::uint32_t color, Handler handler);
    // Alpha 0 to 1, then the handler; the cover stays up.
    virtual void fadeOut(std::uint32_t color, Handler handler);
    virtual void onFadeOut(double p);
    virtual void onCompleteFadeOut();
    // Alpha 1 to 0, then the handler if any, then the cover hides.
    virtual void fadeIn(std::uint32_t color, Handler handler = nullptr);
    virtual void onFadeIn(double p);
    virtual void onCompleteFadeIn();

    double rWidth = 0;
    double rHeight = 0;
    std::shared_ptr<platform::Image> blocker;
    std::shared_ptr<processes::Tweener> tweener;
    Handler handler;

protected:
    Fader();

private:
    friend class torvane::utils::Construction;

    [[nodiscard]] std::shared_ptr<Fader> self();
};

}  // namespace torvane::vael::visuals
