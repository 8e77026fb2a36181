#include "visuals/Fader.h"

#include <utility>

#include "utils/BitmapUtils.h"

namespace torvane::vael::visuals {

Fader::Fader() : blocker(std::make_shared<platform::Image>(nullptr, platform::PixelSnapping::Auto, false)) {
    blocker->setVisible(false);
    addChild(blocker);
}

std::shared_ptr<Fader> Fader::self() {
    return std::static_pointer_cast<Fader>(shared_from_this());
}

void Fader::setSize(double width, double height) {
    rWidth = width;
    rHeight = height;
    if (blocker->buffer()) {
        blocker->setWidth(width);
        blocker->setHeight(height);
    }
}

void Fader::hide() {
    blocker->setVisible(false);
}

void Fader::initFade(std::uint32_t color, Handler newHandler) {
    // A stopped fade never reaches its end, so its handler is dropped unheard.
    if (tweener) tweener->stop();
    handler = std::move(newHandler);
    blocker->setVisible(true);
    blocker->setBuffer(utils::BitmapUtils::getColor(color));
    blocker->setWidth(rWidth);
    blocker->setHeight(rHeight);
}

void Fader::fadeOut(std::uint32_t color, Handler newHandler) {
    initFade(color, std::move(newHandler));
    auto tween = processes::Tweener::run(FADE_TIME, self(), &Fader::onFadeOut);
    tween->onComplete<&Fader::onCompleteFadeOut>(self());
    tweener = std::move(tween);
}

void Fader::onFadeOut(double p) {
    blocker->setAlpha(p);
}

void Fader::onCompleteFadeOut() {
    tweener = nullptr;
    // Every screen passes a handler; without one the cover simply stays up.
    if (!handler) return;
    // The handler usually switches the scene and so drops this fader: call a copy.
    Handler h = handler;
    h();
}

void Fader::fadeIn(std::uint32_t color, Handler newHandler) {
    initFade(color, std::move(newHandler));
    auto tween = processes::Tweener::run(FADE_TIME, self(), &Fader::onFadeIn);
    tween->onComplete<&Fader::onCompleteFadeIn>(self());
    tweener = std::move(tween);
}

void Fader::onFadeIn(double p) {
    blocker->setAlpha(1 - p);
}

void Fader::onCompleteFadeIn() {
    tweener = nullptr;
    if (handler) {
        Handler h = handler;
        h();
    }
    hide();
}

}  // namespace torvane::vael::visuals
