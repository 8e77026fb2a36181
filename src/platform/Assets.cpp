#include "platform/Assets.h"

#include <map>
#include <utility>

#include "platform/Log.h"

namespace platform {
namespace {

Assets::Registry& registry() {
    static Assets::Registry r;
    return r;
}

// "lib:id" names a library; a plain id means the library "default".
std::pair<std::shared_ptr<AssetLibrary>, std::string> resolve(const std::string& id) {
    std::string libName = "default";
    std::string symbol = id;
    if (auto colon = id.find(':'); colon != std::string::npos) {
        libName = id.substr(0, colon);
        symbol = id.substr(colon + 1);
    }
    auto it = registry().libraries.find(libName);
    if (it == registry().libraries.end()) return {nullptr, symbol};
    return {it->second, symbol};
}

}  // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    registry().libraries[name] = std::move(library);
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = registry().libraries.find(name);
    return it == registry().libraries.end() ? nullptr : it->second;
}

std::shared_ptr<PixelBuffer> Assets::getPixelBuffer(const std::string& id, bool useCache) {
    auto [library, symbol] = resolve(id);
    std::shared_ptr<PixelBuffer> image = library ? library->getImage(symbol) : nullptr;
    if (!image) {
        warn("Assets", "There is no image asset with ID \"" + id + "\"");
        return nullptr;
    }
    return useCache ? image : std::make_shared<PixelBuffer>(*image);
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    auto [library, symbol] = resolve(id);
    std::shared_ptr<Sound> sound = library ? library->getSound(symbol) : nullptr;
    if (!sound) warn("Assets", "There is no sound asset with ID \"" + id + "\"");
    return sound;
}

void Assets::setLoader(std::shared_ptr<AssetLoader> loader) {
    registry().loader = std::move(loader);
}

AssetLoader* Assets::loader() {
    return registry().loader.get();
}

void Assets::setAssetRoot(std::string root) {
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
}

Assets::Registry Assets::exchangeForTests(Registry next) {
    std::swap(registry(), next);
    return next;
}

}  // namespace platform
