/*
 * Fills the game's asset library from an asset manifest, preferring an embedded one and otherwise
 * reading the file `manifest` in the prefix folder under the asset root.
 */
#include "DefaultAssetLibrary.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Manifest.h"

namespace torvane::vael {
namespace {

// Nothing is embedded in this program; a build that embeds a manifest would return it here.
std::optional<std::string_view> embeddedResource(std::string_view /*name*/) {
    return std::nullopt;
}

}  // namespace

DefaultAssetLibrary::DefaultAssetLibrary(std::string prefix) : rootPath(std::move(prefix)) {
    loadManifest();
}

void DefaultAssetLibrary::loadManifest() {
    if (auto embedded = embeddedResource("__ASSET_MANIFEST__")) {
        auto manifest = platform::Manifest::parse(*embedded);
        // An embedded manifest gets only the prefix as its root, not the asset root.
        manifest.rootPath = rootPath;
        addFromManifest(manifest);
        return;
    }
    const std::string root = platform::Assets::assetRoot() + rootPath;
    // With an empty prefix this reads `manifest` directly under the asset root.
    auto manifest = platform::Manifest::fromFile(root + "manifest");
    if (!manifest) {
        // The library stays empty, and checkMazeSample then skips its check.
        platform::warn("DefaultAssetLibrary", "Could not load asset manifest (bytes was null)");
        return;
    }
    manifest->rootPath = root;
    addFromManifest(*manifest);
}

}  // namespace torvane::vael
