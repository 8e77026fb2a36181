#include "scenes/TitleScene.h"

#include "processes/Tweener.h"
#include "utils/BitmapUtils.h"

namespace torvane::vael::scenes {

void TitleScene::init() {
    cover_ = std::make_shared<platform::Image>(utils::BitmapUtils::getColor(0xA1ADB3));
    addChild(cover_);
    processes::Tweener::run(1, cover_, [](platform::Image& cover, double p) { cover.setAlpha(1 - p); });
}

void TitleScene::layout() {
    cover_->setWidth(rWidth);
    cover_->setHeight(rHeight);
}

}  // namespace torvane::vael::scenes
