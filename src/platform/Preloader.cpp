/*
 * Drives asset preloading across frames. load gathers the preload ids of every added library into
 * a pending list once and puts a bar on the stage. Each update then loads from next_ until the
 * time budget is spent and redraws the bar. Once the list is exhausted, it removes the bar and
 * dispatches onComplete.
 */
#include "platform/Preloader.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/Stage.h"

namespace platform {

Preloader::Preloader() = default;

Preloader::~Preloader() {
    // Takes the bar off the stage if the preloader is destroyed mid-load, so no bar is left
    // showing.
    if (bar_ && bar_->parent()) bar_->parent()->removeChild(bar_.get());
}

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) libraries_.push_back(std::move(library));
}

void Preloader::load(Stage* stage) {
    // A second call is ignored, so ids are never queued twice.
    if (started_) return;
    started_ = true;
    for (const auto& library : libraries_)
        for (const auto& id : library->preloadIds())
            pending_.push_back({library, id});
    stage_ = stage;
    if (stage_) {
        bar_ = std::make_shared<Container>();
        stage_->addChild(bar_);
        drawBar();
    }
}

double Preloader::progress() const {
    // An empty list means there is nothing to wait for: 1 once started, 0 before. Otherwise 3 of
    // 12 loaded gives 0.25.
    if (pending_.empty()) return started_ ? 1.0 : 0.0;
    return static_cast<double>(next_) / static_cast<double>(pending_.size());
}

void Preloader::update() {
    if (!started_ || done_) return;
    const std::int64_t start = getTimer();
    // The first update gets 100 ms and later ones 8 ms. The budget is checked after each load, so
    // every update loads at least one asset even if that one overruns.
    const std::int64_t budget = frames_++ == 0 ? FIRST_FRAME_BUDGET_MS : FRAME_BUDGET_MS;
    while (next_ < pending_.size()) {
        pending_[next_].library->load(pending_[next_].id);
        ++next_;
        if (getTimer() - start >= budget) break;
    }
    drawBar();
    if (next_ < pending_.size()) return;

    // Also reached by the first update when nothing was pending. done_ stops later updates, so
    // onComplete fires only once.
    done_ = true;
    if (bar_ && bar_->parent()) bar_->parent()->removeChild(bar_.get());
    bar_.reset();
    onComplete.dispatch();
}

void Preloader::drawBar() {
    if (!bar_ || !stage_) return;
    const double w = stage_->stageWidth(), h = stage_->stageHeight();
    // Half the stage wide, 4 high and centred: on an 800x600 stage it spans x 200 to 600 at y 298.
    // The light fill grows with progress over the grey track.
    const double barWidth = std::max(0.0, w * 0.5), barHeight = 4;
    const double x = (w - barWidth) / 2, y = (h - barHeight) / 2;
    auto& g = bar_->graphics();
    g.clear();
    g.beginFill(0x6B777D, 1);
    g.drawRect(x, y, barWidth, barHeight);
    g.endFill();
    g.beginFill(0xEDF1F2, 1);
    g.drawRect(x, y, barWidth * progress(), barHeight);
    g.endFill();
}

}  // namespace platform
