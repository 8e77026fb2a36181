#pragma once

#include <memory>
#include <utility>

#include "platform/Random.h"

namespace platform {

// Installs a random source for one scope and puts the previous one back when it goes.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::shared_ptr<RandomSource> source) : previous_(currentRandomSource()) {
        setRandomSource(std::move(source));
    }
    ~ScopedRandomSource() { setRandomSource(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::shared_ptr<RandomSource> previous_;
};

}  // namespace platform
