#pragma once

#include <string>
#include <utility>

#include "gameobjects/SFX.h"
#include "support/ScopedStores.h"

namespace testing_support {

// The sound control for one scope, with the settings store it reads: no track, no store opened,
// nothing stored (the store's file in `folder`, memory only when it is empty); the same again
// at the end.
class ScopedSound {
public:
    explicit ScopedSound(std::string folder = {}) : stores_(std::move(folder)) {
        torvane::vael::SFX::resetForTests();
    }
    ~ScopedSound() { torvane::vael::SFX::resetForTests(); }
    ScopedSound(const ScopedSound&) = delete;
    ScopedSound& operator=(const ScopedSound&) = delete;

    // What the next run of the program starts with: the sound control forgets its track and its
    // store, and the stores made so far are forgotten; their folder stays.
    static void restart() {
        torvane::vael::SFX::resetForTests();
        ScopedStores::reopen();
    }

private:
    ScopedStores stores_;
};

}  // namespace testing_support
