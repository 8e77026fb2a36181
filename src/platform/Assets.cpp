/*
 * Resolves asset ids to named libraries held in one process-wide registry and serves their images
 * and sounds. Every call goes through registry(), so libraries, loader, asset root and the sets of
 * ids already reported missing are shared state. resolve() splits an id into library and symbol;
 * the getters then ask that library and call reportMissing() when it yields nothing.
 * registerLibrary() and reset() empty the missing-id sets, so earlier warnings may be given again.
 */
#include "platform/Assets.h"

#include <map>
#include <utility>

#include "platform/Log.h"

namespace platform {
namespace {

// A function-local static is built on first use, so callers in other static initializers still
// find a constructed registry.
Assets::Registry& registry() {
    static Assets::Registry r;
    return r;
}

// "lib:id" names a library; a plain id means the library "default".
std::pair<std::shared_ptr<AssetLibrary>, std::string> resolve(const std::string& id) {
    std::string libName = "default";
    std::string symbol = id;
    // Splits at the first colon only: "ui:icons:big" gives library "ui" and symbol "icons:big";
    // ":x" gives an empty library name.
    if (auto colon = id.find(':'); colon != std::string::npos) {
        libName = id.substr(0, colon);
        symbol = id.substr(colon + 1);
    }
    auto it = registry().libraries.find(libName);
    // An unknown library still yields the symbol, but the caller reports the whole id, library
    // part included.
    if (it == registry().libraries.end()) return {nullptr, symbol};
    return {it->second, symbol};
}

// One warning per id, and none when the library has already said that the asset's file could not
// be loaded.
void reportMissing(std::set<std::string, std::less<>>& reported, bool saidByLibrary, const std::string& id,
                   std::string_view kind) {
    // insert().second is false when the id is already in the set, so every later miss of that id
    // stays silent.
    if (saidByLibrary || !reported.insert(id).second) return;
    warn("Assets", "There is no " + std::string(kind) + " asset with ID \"" + id + "\"");
}

}  // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    registry().libraries[name] = std::move(library);
    // A new or replaced library may now hold ids that were missing before, so those may be
    // reported again.
    registry().missingImages.clear();
    registry().missingSounds.clear();
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = registry().libraries.find(name);
    return it == registry().libraries.end() ? nullptr : it->second;
}

std::shared_ptr<PixelBuffer> Assets::getPixelBuffer(const std::string& id, bool useCache) {
    auto [library, symbol] = resolve(id);
    std::shared_ptr<PixelBuffer> image = library ? library->getImage(symbol) : nullptr;
    if (!image) {
        // True only when the library knows the id and its file already failed, which load() has
        // warned about.
        reportMissing(registry().missingImages, library && library->hasImage(symbol) && library->couldNotLoad(symbol),
                      id, "image");
        return nullptr;
    }
    // The private copy is made from the shared buffer, so changing it leaves every other user's
    // image as it was.
    return useCache ? image : std::make_shared<PixelBuffer>(*image);
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    auto [library, symbol] = resolve(id);
    std::shared_ptr<Sound> sound = library ? library->getSound(symbol) : nullptr;
    if (!sound) {
        reportMissing(registry().missingSounds, library && library->hasSound(symbol) && library->couldNotLoad(symbol),
                      id, "sound");
    }
    return sound;
}

void Assets::setLoader(std::shared_ptr<AssetLoader> loader) {
    registry().loader = std::move(loader);
}

AssetLoader* Assets::loader() {
    return registry().loader.get();
}

void Assets::setAssetRoot(std::string root) {
    // "assets" becomes "assets/", while an empty root stays empty so that relative paths are used
    // as they are.
    if (!root.empty() && root.back() != '/') root += '/';
    registry().root = std::move(root);
}

const std::string& Assets::assetRoot() {
    return registry().root;
}

void Assets::reset() {
    registry().libraries.clear();
    registry().loader.reset();
    registry().root.clear();
    registry().missingImages.clear();
    registry().missingSounds.clear();
}

Assets::Registry Assets::exchangeForTests(Registry next) {
    // After the swap `next` holds the old registry, which is returned for the test to restore.
    std::swap(registry(), next);
    return next;
}

}  // namespace platform
