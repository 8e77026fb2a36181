#pragma once

#include "utils/Updater.h"

namespace testing_support {

// The frame tick for one scope: no listeners and no source at the start; stopped and emptied at
// the end.
class ScopedUpdater {
public:
    ScopedUpdater() { torvane::utils::Updater::resetForTests(); }
    ~ScopedUpdater() { clear(); }
    ScopedUpdater(const ScopedUpdater&) = delete;
    ScopedUpdater& operator=(const ScopedUpdater&) = delete;

    // Stops and empties it now (to start afresh within a test).
    static void clear() {
        torvane::utils::Updater::stop();
        torvane::utils::Updater::resetForTests();
    }
};

}  // namespace testing_support
