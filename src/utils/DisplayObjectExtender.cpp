/*
 * Positions a node by its own size relative to its parent's origin, and turns the two stage events
 * into one boolean callback.
 */
#include "utils/DisplayObjectExtender.h"

#include "platform/Event.h"

namespace torvane::utils {

void DisplayObjectExtender::centerX(platform::DisplayObject& o) {
    o.setX(o.width() * -0.5);
}

void DisplayObjectExtender::centerY(platform::DisplayObject& o) {
    o.setY(o.height() * -0.5);
}

void DisplayObjectExtender::center(platform::DisplayObject& o) {
    o.setX(o.width() * -0.5);
    o.setY(o.height() * -0.5);
}

// The right edge lands on the origin: a node 40 wide goes to x = -40.
void DisplayObjectExtender::right(platform::DisplayObject& o) {
    o.setX(-o.width());
}

void DisplayObjectExtender::bottom(platform::DisplayObject& o) {
    o.setY(-o.height());
}

void DisplayObjectExtender::onActivate(platform::DisplayObject& o, std::function<void(bool)> callback) {
    // One listener for both events.
    auto listener =
        platform::makeClosure<platform::Event&>([callback = std::move(callback)](platform::Event& e) {
            // The flag is true only for the added event, so any other event type reaching this
            // listener reads as removal.
            callback(e.type() == platform::Event::ADDED_TO_STAGE);
        });
    o.addEventListener(platform::Event::ADDED_TO_STAGE, listener);
    o.addEventListener(platform::Event::REMOVED_FROM_STAGE, listener);
}

}  // namespace torvane::utils
