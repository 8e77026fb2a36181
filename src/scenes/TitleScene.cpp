#include "scenes/TitleScene.h"

#include "processes/Tweener.h"
#include "utils/BitmapUtils.h"

namespace torvane::vael::scenes {

void TitleScene::init() {
    cover_ = std::make_shared<platform::Image>(utils::BitmapUtils::getColor(0xA1ADB3));
    addChild(cover_);
    std::weak_ptr<platform::Image> cover = cover_;
    processes::Tweener::run(1, [cover](double p) {
        if (auto c = cover.lock()) c->setAlpha(1 - p);
    });
}

void TitleScene::layout() {
    cover_->setWidth(rWidth);
    cover_->setHeight(rHeight);
}

}  // namespace torvane::vael::scenes
