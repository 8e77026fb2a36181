#pragma once

#include "utils/BitmapUtils.h"
#include "utils/PoolRegistry.h"
#include "visuals/MonsterSprite.h"
#include "visuals/detail/RuneImage.h"

namespace testing_support {

// What the screens keep from one use to the next, for one scope: every object pool empty, and no
// sprite sheet of runes or monsters and no colour image made yet; the same again at the end.
class ScopedCaches {
public:
    ScopedCaches() { clear(); }
    ~ScopedCaches() { clear(); }
    ScopedCaches(const ScopedCaches&) = delete;
    ScopedCaches& operator=(const ScopedCaches&) = delete;

    // Empties them now (between the cases of a table).
    static void clear() {
        torvane::utils::PoolRegistry::clearAll();
        torvane::vael::visuals::detail::RuneImage::alphabet = nullptr;
        torvane::vael::visuals::MonsterSprite::atlas = nullptr;
        torvane::utils::BitmapUtils::colors.clear();
    }
};

}  // namespace testing_support
