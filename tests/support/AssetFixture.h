/*
 * Gives each test a scoped asset registry, whose "default" library holds the pictures added here;
 * the registry from before returns afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "support/ScopedAssets.h"

namespace testing_support {

// An in-memory "default" asset library for one test.
class AssetFixture : public ::testing::Test {
protected:
    std::shared_ptr<platform::PixelBuffer> addImage(const std::string& id, int w, int h,
                                                    std::uint32_t fill = 0) {
        return assets.addImage(id, w, h, fill);
    }

    ScopedAssets assets;
    // Declared after assets, so it starts as the library that assets has just registered.
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
};

}  // namespace testing_support
