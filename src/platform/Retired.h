#pragma once

#include <memory>

namespace platform {

// Objects dropped while one of their own handlers may still be running (a scene switched away from
// inside its fader's completion) are kept here until the main loop has finished the frame.
void retire(std::shared_ptr<const void> object);
void releaseRetired();

}  // namespace platform
