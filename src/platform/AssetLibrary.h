#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Manifest.h"
#include "platform/PixelBuffer.h"
#include "platform/Sound.h"

namespace platform {

// Turns asset files into pixels and sounds. The SDL layer installs the real one; without one,
// only assets added in memory exist.
class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    virtual std::shared_ptr<PixelBuffer> loadImage(const std::string& path) = 0;
    virtual std::shared_ptr<Sound> loadSound(const std::string& path, bool music) = 0;
};

// A named collection of assets served by id, filled from a manifest or in memory.
class AssetLibrary {
public:
    virtual ~AssetLibrary() = default;

    void addFromManifest(const Manifest& manifest);
    void addImage(const std::string& id, std::shared_ptr<PixelBuffer> image);
    void addSound(const std::string& id, std::shared_ptr<Sound> sound);

    [[nodiscard]] bool hasImage(const std::string& id) const;
    [[nodiscard]] bool hasSound(const std::string& id) const;
    // Loaded on first use (or by the preloader); nothing when unknown or unreadable.
    std::shared_ptr<PixelBuffer> getImage(const std::string& id);
    std::shared_ptr<Sound> getSound(const std::string& id);

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] std::vector<std::string> preloadIds() const;
    // Loads one asset now; false (with a warning) when it cannot be read.
    bool load(const std::string& id);
    // Whether `id` names a file that could not be loaded, which load() has reported already.
    [[nodiscard]] bool couldNotLoad(const std::string& id) const;

private:
    struct Entry {
        ManifestEntry info;
        std::string fullPath;
        bool tried = false;
        std::shared_ptr<PixelBuffer> image;
        std::shared_ptr<Sound> sound;
        bool reported = false;
    };
    // What one file gave, for every other line naming it.
    struct Decoded {
        std::weak_ptr<PixelBuffer> image;
        std::weak_ptr<Sound> sound;
        bool failed = false;
    };
    void put(Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::pair<ManifestEntry::Type, std::string>, Decoded> decoded_;
    std::vector<std::string> order_;
};

}  // namespace platform
