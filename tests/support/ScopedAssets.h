#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/PixelBuffer.h"

namespace testing_support {

// The asset registry for one scope: `library` as "default" (a fresh in-memory one unless given,
// none for nullptr), `loader` as the loader (none unless given), no other library and no asset
// folder. Everything registered before comes back at the end, whatever the scope registered.
class ScopedAssets {
public:
    ScopedAssets() : ScopedAssets(std::make_shared<platform::AssetLibrary>()) {}
    explicit ScopedAssets(std::shared_ptr<platform::AssetLibrary> library,
                          std::shared_ptr<platform::AssetLoader> loader = nullptr)
        : saved_(platform::Assets::exchangeForTests({})) {
        use(std::move(library));
        platform::Assets::setLoader(std::move(loader));
    }
    ~ScopedAssets() { platform::Assets::exchangeForTests(std::move(saved_)); }
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;

    // Another "default" library from now on (none for nullptr).
    void use(std::shared_ptr<platform::AssetLibrary> library) {
        library_ = std::move(library);
        platform::Assets::registerLibrary("default", library_);
    }

    // A picture of w x h pixels of `fill`, under `id` in the "default" library.
    std::shared_ptr<platform::PixelBuffer> addImage(const std::string& id, int w, int h,
                                                    std::uint32_t fill = 0) {
        auto image = std::make_shared<platform::PixelBuffer>(w, h, true, fill);
        library_->addImage(id, image);
        return image;
    }

    [[nodiscard]] const std::shared_ptr<platform::AssetLibrary>& library() const { return library_; }

private:
    platform::Assets::Registry saved_;
    std::shared_ptr<platform::AssetLibrary> library_;
};

}  // namespace testing_support
