#pragma once

#include <memory>

#include "pellam/Atlas.h"
#include "pellam/MovieClip.h"

namespace torvane::vael::visuals::detail {

// One rune picture of the sheet "runes" (a row of cells 7 pixels wide): a rune sprite's own
// picture and its flicker copies, which come from `RuneSprite::pool`. Private to the rune
// sprite; defined in RuneSprite.cpp.
class RuneImage : public pellam::MovieClip {
public:
    RuneImage();

    // Cut once, by the first rune image made.
    static inline std::shared_ptr<pellam::Atlas> alphabet;
};

}  // namespace torvane::vael::visuals::detail
