#include "platform/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vael-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::LocalStore::resetForTests();
        platform::LocalStore::setFolder(dir.string());
    }
    void TearDown() override {
        platform::LocalStore::resetForTests();
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    void writeFile(const std::string& text) {
        std::ofstream(dir / "settings.store", std::ios::binary) << text;
    }
    // A fresh process's view of the store.
    std::shared_ptr<platform::LocalStore> reopen() {
        auto folder = dir.string();
        platform::LocalStore::resetForTests();
        platform::LocalStore::setFolder(folder);
        return platform::LocalStore::getLocal("settings");
    }

    fs::path dir;
};

TEST_F(LocalStoreTest, RoundTripKeepsTypesAndTheSameObjectPerName) {
    auto store = platform::LocalStore::getLocal("settings");
    EXPECT_EQ(store, platform::LocalStore::getLocal("settings"));
    store->data().set("sound", false);
    store->data().set("count", 3);
    store->data().set("ratio", 0.25);
    store->data().set("name", "line one\nline=two \\ end");
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(fs::exists(dir / "settings.store.tmp"));

    auto again = reopen();
    EXPECT_EQ(again->data().get("sound"), platform::Value(false));
    EXPECT_EQ(again->data().get("count"), platform::Value(3));
    EXPECT_EQ(again->data().get("ratio"), platform::Value(0.25));
    EXPECT_EQ(again->data().get("name"), platform::Value("line one\nline=two \\ end"));
    EXPECT_TRUE(again->data().get("missing").isAbsent());
}

TEST_F(LocalStoreTest, BadFilesGiveAnEmptyStoreWithOneWarning) {
    const std::string cases[] = {
        "sound=b:maybe\n",         "garbage without equals\n",  "count=i:99999999999\n",
        "name=s:bad escape \\q\n", std::string(70 * 1024, 'x'),  // oversized
    };
    for (const auto& text : cases) {
        writeFile(text);
        testing_support::LogCapture log;
        auto store = reopen();
        EXPECT_TRUE(store->data().fields().empty()) << text.substr(0, 30);
        EXPECT_EQ(log.lines.size(), 1u) << text.substr(0, 30);
    }
}

TEST_F(LocalStoreTest, MissingFileIsAnEmptyStoreWithOneWarning) {
    testing_support::LogCapture log;
    auto store = platform::LocalStore::getLocal("settings");
    EXPECT_TRUE(store->data().fields().empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[LocalStore] WARNING: Nothing stored for \"settings\" yet; starting empty"});
    platform::LocalStore::getLocal("settings");
    EXPECT_EQ(log.lines.size(), 1u) << "read once per run";
}

TEST_F(LocalStoreTest, UnwritableFolderKeepsValuesInMemoryAndWarnsPerFailedWrite) {
    auto store = platform::LocalStore::getLocal("settings");
    if (::geteuid() == 0) {
        // root writes anywhere; make the target path a directory instead so the rename fails
        fs::create_directories(dir / "settings.store" / "blocker");
    } else {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    testing_support::LogCapture log;
    store->data().set("sound", true);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store->data().get("sound"), platform::Value(true));
}

TEST_F(LocalStoreTest, StoreNamesCannotLeaveTheFolder) {
    auto store = platform::LocalStore::getLocal("../../etc/evil");
    EXPECT_EQ(fs::path(store->path()).parent_path(), dir);
}

}  // namespace
