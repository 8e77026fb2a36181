/*
 * Keeps asset entries by id, in the order they were first added, and loads them lazily. load tries
 * each entry once, shares one decode per type and path through weak pointers, and warns on
 * failure. Entries added with an already decoded image or sound count as tried.
 */
#include "platform/AssetLibrary.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

void AssetLibrary::put(Entry entry) {
    const std::string id = entry.info.id;
    // Replacing an id keeps its first position in order_, so the preload order does not change.
    if (!entries_.count(id)) order_.push_back(id);
    entries_[id] = std::move(entry);
}

void AssetLibrary::addFromManifest(const Manifest& manifest) {
    for (const auto& info : manifest.entries)
        put({info, manifest.rootPath + info.path, false, nullptr, nullptr});
}

void AssetLibrary::addImage(const std::string& id, std::shared_ptr<PixelBuffer> image) {
    put({{ManifestEntry::Type::Image, id, "", false}, "", true, std::move(image), nullptr});
}

void AssetLibrary::addSound(const std::string& id, std::shared_ptr<Sound> sound) {
    put({{ManifestEntry::Type::Sound, id, "", false}, "", true, nullptr, std::move(sound)});
}

bool AssetLibrary::hasImage(const std::string& id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && it->second.info.type == ManifestEntry::Type::Image;
}

bool AssetLibrary::hasSound(const std::string& id) const {
    auto it = entries_.find(id);
    // Every type other than Image counts as sound, music included.
    return it != entries_.end() && it->second.info.type != ManifestEntry::Type::Image;
}

bool AssetLibrary::load(const std::string& id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    Entry& e = it->second;
    // Later calls return the first outcome without retrying or warning again.
    if (e.tried) return e.image || e.sound;
    e.tried = true;
    // Lines naming the same file share one decode, and one failure: each decode takes memory.
    Decoded& shared = decoded_[{e.info.type, e.fullPath}];
    // These links are weak: a decode lives only while some entry or caller holds it, and once all
    // let go the next entry decodes again.
    e.image = shared.image.lock();
    e.sound = shared.sound.lock();
    AssetLoader* loader = Assets::loader();
    // Without a loader nothing is decoded, and the entry fails below. A path already marked failed
    // is not tried again.
    if (loader && !shared.failed && !e.image && !e.sound) {
        if (e.info.type == ManifestEntry::Type::Image) {
            e.image = loader->loadImage(e.fullPath);
        } else {
            e.sound = loader->loadSound(e.fullPath, e.info.type == ManifestEntry::Type::Music);
        }
        // Stores the result, or failure when both are null, for later entries that name the same
        // type and path.
        shared = {e.image, e.sound, !e.image && !e.sound};
    }
    if (!e.image && !e.sound) {
        warn("AssetLibrary",
             "Could not load \"" + printable(e.fullPath) + "\" for asset \"" + printable(id) + "\"");
        e.reported = true;
        return false;
    }
    return true;
}

bool AssetLibrary::couldNotLoad(const std::string& id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && it->second.reported;
}

std::shared_ptr<PixelBuffer> AssetLibrary::getImage(const std::string& id) {
    if (!hasImage(id)) return nullptr;
    load(id);
    // The result of load is ignored; after a failure image is null, and null is returned.
    return entries_[id].image;
}

std::shared_ptr<Sound> AssetLibrary::getSound(const std::string& id) {
    if (!hasSound(id)) return nullptr;
    load(id);
    return entries_[id].sound;
}

std::vector<std::string> AssetLibrary::preloadIds() const {
    std::vector<std::string> ids;
    for (const auto& id : order_) {
        auto it = entries_.find(id);
        // Only entries flagged preload are returned, in the order of first addition.
        if (it != entries_.end() && it->second.info.preload) ids.push_back(id);
    }
    return ids;
}

}  // namespace platform
