// The guards over the asset registry and the settings stores put back what was there before them,
// also when they nest.
#include "support/ScopedAssets.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/LocalStore.h"
#include "platform/PixelBuffer.h"
#include "support/LogCapture.h"
#include "support/ScopedStores.h"

namespace {

// Yields nothing and serves only as an object whose identity the guards must restore.
class NoLoader final : public platform::AssetLoader {
public:
    std::shared_ptr<platform::PixelBuffer> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<platform::Sound> loadSound(const std::string&, bool) override { return nullptr; }
};

TEST(ScopedAssetsTest, PutsBackTheLibrariesLoaderAndFolderFromBefore) {
    auto before = std::make_shared<platform::AssetLibrary>();
    auto loaderBefore = std::make_shared<NoLoader>();
    // The outer guard installs the given library and loader. The argument-less inner guard
    // installs its own fresh library with no loader and an empty asset root.
    testing_support::ScopedAssets outer(before, loaderBefore);
    // The root is read back after the inner scope as "/before/", with a trailing slash added.
    platform::Assets::setAssetRoot("/before");
    {
        testing_support::ScopedAssets inner;
        EXPECT_NE(platform::Assets::getLibrary("default"), before);
        EXPECT_EQ(platform::Assets::getLibrary("default"), inner.library());
        EXPECT_EQ(platform::Assets::loader(), nullptr);
        EXPECT_EQ(platform::Assets::assetRoot(), "");
        // addImage puts the image into the guard's own library, so Assets can find it by name.
        inner.addImage("title", 4, 3);
        EXPECT_EQ(platform::Assets::getPixelBuffer("title")->width(), 4);

        // What the scope registers by itself goes too.
        platform::Assets::registerLibrary("extra", std::make_shared<platform::AssetLibrary>());
        platform::Assets::setLoader(std::make_shared<NoLoader>());
        platform::Assets::setAssetRoot("/inside");
        // use(nullptr) leaves no default library at all. The closing checks show that even this,
        // the extra library, the loader and the root set inside the scope are all undone.
        inner.use(nullptr);
        EXPECT_EQ(platform::Assets::getLibrary("default"), nullptr);
    }
    EXPECT_EQ(platform::Assets::getLibrary("default"), before);
    EXPECT_EQ(platform::Assets::getLibrary("extra"), nullptr);
    EXPECT_EQ(platform::Assets::loader(), loaderBefore.get());
    EXPECT_EQ(platform::Assets::assetRoot(), "/before/");
}

TEST(ScopedStoresTest, PutsBackTheStoresAndFolderFromBefore) {
    testing_support::ScopedStores outer;
    auto before = platform::LocalStore::getLocal("settings");
    before->data().set("sound", false);
    {
        testing_support::LogCapture log;  // nothing stored there yet
        // A guard given a folder points LocalStore there, so getLocal returns a different store
        // object from the outer one.
        testing_support::ScopedStores inner("/nonexistent-vael-store");
        EXPECT_EQ(platform::LocalStore::folder(), "/nonexistent-vael-store");
        auto store = platform::LocalStore::getLocal("settings");
        EXPECT_NE(store, before);
        store->data().set("sound", true);
        // reopen drops the cached stores so the next getLocal reads again, but it keeps the
        // guard's folder.
        inner.reopen();
        EXPECT_NE(platform::LocalStore::getLocal("settings"), store) << "a new run reads the store again";
        EXPECT_EQ(platform::LocalStore::folder(), "/nonexistent-vael-store");
    }
    EXPECT_EQ(platform::LocalStore::folder(), "");
    EXPECT_EQ(platform::LocalStore::getLocal("settings"), before);
    // The value set through the outer store survives; the inner scope's write of true went to a
    // different store.
    EXPECT_EQ(before->data().get("sound"), platform::Value(false));
}

}  // namespace
