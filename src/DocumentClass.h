#pragma once

#include <memory>

#include "Main.h"

namespace torvane::vael {

// The game's root object: a child of the stage that holds the current scene.
class DocumentClass final : public Main {
public:
    // Attaches the object to the stage, runs the game's start, then tells it it is on the stage.
    static std::shared_ptr<DocumentClass> create(platform::Container& displayRoot);
};

}  // namespace torvane::vael
