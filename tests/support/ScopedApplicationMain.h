#pragma once

#include "ApplicationMain.h"

namespace testing_support {

// The entry's statics for one scope: no settings, no application, no preloader, the default way
// of making the application; the same again at the end.
class ScopedApplicationMain {
public:
    ScopedApplicationMain() { torvane::vael::ApplicationMain::resetForTests(); }
    ~ScopedApplicationMain() { torvane::vael::ApplicationMain::resetForTests(); }
    ScopedApplicationMain(const ScopedApplicationMain&) = delete;
    ScopedApplicationMain& operator=(const ScopedApplicationMain&) = delete;
};

}  // namespace testing_support
