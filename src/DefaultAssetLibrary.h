#pragma once

#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Timer.h"

namespace torvane::vael {

// The game's asset library, filled from the manifest in the folder `prefix` below the asset root.
class DefaultAssetLibrary final : public platform::AssetLibrary {
public:
    explicit DefaultAssetLibrary(std::string prefix);

    void loadManifest();

    double lastModified = 0;
    std::string rootPath;
    std::shared_ptr<platform::Timer> timer;
};

}  // namespace torvane::vael
