#pragma once

#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Timer.h"

namespace torvane::vael {

// The game's asset library, filled from the manifest at the asset root (plus the settings
// record's "assetsPrefix", when it has one).
class DefaultAssetLibrary final : public platform::AssetLibrary {
public:
    DefaultAssetLibrary();

    void loadManifest();

    double lastModified = 0;
    std::string rootPath;
    std::shared_ptr<platform::Timer> timer;
};

}  // namespace torvane::vael
