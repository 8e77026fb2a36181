#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/AssetLibrary.h"

namespace platform {

// The asset registry: libraries by name; plain ids are looked up in the library "default".
class Assets {
public:
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);

    // The shared, cached buffer of an image asset (a private copy when useCache is false).
    // A missing id gives nothing and one warning.
    static std::shared_ptr<PixelBuffer> getPixelBuffer(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getSound(const std::string& id);

    static void setLoader(std::shared_ptr<AssetLoader> loader);
    static AssetLoader* loader();

    // The folder asset paths are relative to (ends with '/' unless empty); the platform sets it
    // to the "assets" folder next to the program.
    static void setAssetRoot(std::string root);
    static const std::string& assetRoot();

    // Forgets every library and the loader (tests).
    static void reset();

    // Everything registered: the libraries by name, the loader and the asset folder.
    struct Registry {
        std::map<std::string, std::shared_ptr<AssetLibrary>, std::less<>> libraries;
        std::shared_ptr<AssetLoader> loader;
        std::string root;
        // Ids already reported missing: a missing asset is said once, not at every use.
        std::set<std::string, std::less<>> missingImages, missingSounds;
    };
    // Puts `next` in place of everything registered and gives back what was there, so that a
    // test can set it aside and put it back afterwards.
    static Registry exchangeForTests(Registry next);
};

}  // namespace platform
