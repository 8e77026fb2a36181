#pragma once

#include <memory>

#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"

namespace testing_support {

// The run for one scope: Saga as before the first run (no level, no maze, no entities, no
// listeners on its signals, no boss, the default maze factory) and `views` as the view factory
// (the do-nothing one unless given); the same again at the end.
class ScopedRun {
public:
    explicit ScopedRun(std::shared_ptr<torvane::vael::gameobjects::ViewFactory> views = nullptr) {
        clear();
        torvane::vael::gameobjects::ViewFactory::install(std::move(views));
    }
    ~ScopedRun() {
        clear();
        torvane::vael::gameobjects::ViewFactory::install(nullptr);
    }
    ScopedRun(const ScopedRun&) = delete;
    ScopedRun& operator=(const ScopedRun&) = delete;

    // Back to no run now (between the cases of a table); the view factory stays.
    static void clear() { torvane::vael::gameobjects::Saga::resetForTests(); }
};

}  // namespace testing_support
