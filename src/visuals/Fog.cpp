/*
 * Builds the fog over the play screen and keeps its swirl layer busy. The constructor adds the
 * clearing picture and then an empty swirl layer above it, and setSize draws the fill with its
 * hole around the clearing. init has to run after the fog is held by a shared pointer, because
 * self() needs one; from then on, each time the fog is added to the stage, a swirl chain starts
 * that re-arms itself through Updater::wait. scroll fades the current layer away and swaps in a
 * fresh one, so later swirls land in the new layer.
 */
#include "visuals/Fog.h"

#include "gameobjects/Saga.h"
#include "platform/Random.h"
#include "processes/Tweener.h"
#include "utils/BitmapUtils.h"
#include "utils/DisplayObjectExtender.h"
#include "utils/Updater.h"
#include "visuals/Swirl.h"

namespace torvane::vael::visuals {

Fog::Fog(int viewRadius) : view(viewRadius) {
    clearance = utils::BitmapUtils::create("fog3");
    clearance->setSmoothing(true);
    // Added before the wind layer, so the swirls draw over the clearing.
    addChild(clearance);
    wind = std::make_shared<platform::Container>();
    addChild(wind);
}

void Fog::init() {
    utils::DisplayObjectExtender::onActivate(*this, self(), [](Fog& fog, bool added) {
        if (added) fog.swirl();
    });
}

std::shared_ptr<Fog> Fog::self() {
    return std::static_pointer_cast<Fog>(shared_from_this());
}

void Fog::setSize(double width, double height) {
    rWidth = width;
    rHeight = height;
    const double cw = clearance->width();
    const double ch = clearance->height();
    // Centres the clearing; a 320 wide screen and a 200 wide picture give x = 60.
    clearance->setX((width - cw) * 0.5);
    clearance->setY((height - ch) * 0.5);

    // Even-odd: the inner rectangle is a hole, one pixel inside the clearing so that its
    // soft edge overlaps the fill.
    auto& g = graphics();
    g.clear();
    g.beginFill(COLOR, 1);
    // With PADDING 4, a 320 wide screen is filled from -4 to 324.
    g.drawRect(-PADDING, -PADDING, width + 2 * PADDING, height + 2 * PADDING);
    g.drawRect(clearance->x() + 1, clearance->y() + 1, cw - 2, ch - 2);
    g.endFill();
}

void Fog::swirl() {
    if (!stage()) return;

    auto s = Swirl::pool.get();
    s->run();

    // d is the side of the visible square in pixels and g is half of it: view 3 gives d = 112 and
    // g = 56.
    const double d = view * 32 + 16;
    const double g = d * 0.5;
    double x = 0;
    double y = 0;
    // While the hero lives, each swirl sits on one edge of that square, centred on the screen;
    // side picks the edge from 0 to 3 and r1 places the swirl along it.
    if (gameobjects::Saga::isAlive()) {
        const double r1 = platform::random();
        const int side = static_cast<int>(platform::random() * 4);
        switch (side) {
            case 0:
                // Top edge: with rWidth 320 and g 56, x falls in [104, 216).
                x = r1 * d + (rWidth * 0.5 - g);
                y = rHeight * 0.5 - g;
                break;
            case 1:
                x = r1 * d + (rWidth * 0.5 - g);
                // Bottom edge, pulled 4 pixels inward.
                y = rHeight * 0.5 + g - 4;
                break;
            case 2:
                // Left edge, 2 pixels inside.
                x = rWidth * 0.5 - g + 2;
                y = r1 * d + (rHeight * 0.5 - g);
                break;
            default:
                // Right edge, 2 pixels inside.
                x = rWidth * 0.5 + g - 2;
                y = r1 * d + (rHeight * 0.5 - g);
                break;
        }
    } else {
        // After death, a swirl may appear anywhere inside the square.
        x = (platform::random() - 0.5) * d + rWidth * 0.5;
        y = (platform::random() - 0.5) * d + rHeight * 0.5;
    }
    s->setX(x);
    s->setY(y);
    wind->addChild(s);

    // The fuller the layer, the longer the wait: it settles at a density instead of growing.
    const double delay = platform::random() * wind->numChildren() * 0.05;
    // With 20 swirls in the layer the wait is at most 20 × 0.05 = 1 s.
    utils::Updater::wait(delay, self(), &Fog::swirl);
}

void Fog::scroll(double dx, double dy) {
    // The offsets are absolute, counted from 0, and each layer starts at the origin because it is
    // a new container.
    processes::Tweener::run(0.3, self(), [dx, dy](Fog& fog, double p) {
        fog.wind->setX(dx * p);
        fog.wind->setY(dy * p);
        fog.wind->setAlpha(1 - p);
    })->onComplete(self(), [](Fog& fog) {
        // The old layer's swirls play on off the display and return to their pool themselves.
        fog.removeChild(fog.wind);
        // The running swirl chain adds to this new layer from now on.
        fog.wind = std::make_shared<platform::Container>();
        fog.addChild(fog.wind);
    });
}

}  // namespace torvane::vael::visuals
