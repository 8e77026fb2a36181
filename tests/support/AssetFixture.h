#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"

namespace testing_support {

// An in-memory "default" asset library for one test.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_shared<platform::AssetLibrary>();
        platform::Assets::registerLibrary("default", library);
    }
    void TearDown() override { platform::Assets::reset(); }

    std::shared_ptr<platform::PixelBuffer> addImage(const std::string& id, int w, int h,
                                                    std::uint32_t fill = 0) {
        auto image = std::make_shared<platform::PixelBuffer>(w, h, true, fill);
        library->addImage(id, image);
        return image;
    }

    std::shared_ptr<platform::AssetLibrary> library;
};

}  // namespace testing_support
