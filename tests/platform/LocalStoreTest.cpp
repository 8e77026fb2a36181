/*
 * Checks LocalStore, a named key/value store kept as "<name>.store" in the folder that
 * ScopedStores points at, with lines such as "sound=b:false". The fixture gives each test its own
 * temporary folder, and reopen imitates a new process reading the file again. The tests cover
 * typed round trips with escaped strings and the rejection of malformed or oversized files. They
 * check that files that cannot be read or written are never replaced and that a symlink at a
 * temporary name is not followed. They also check one warning per failed load or write, no write
 * when nothing changed, and store names kept inside the folder.
 */
#include "platform/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/ScopedStores.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after the process id and the test, so runs and tests do not share
// files.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Some tests remove write or read permission from the folder or file. Permissions are
        // restored first so that remove_all can delete everything.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    void writeFile(const std::string& text) {
        std::ofstream(dir / "settings.store", std::ios::binary) << text;
    }
    // A fresh process's view of the store.
    std::shared_ptr<platform::LocalStore> reopen() {
        stores.reopen();
        return platform::LocalStore::getLocal("settings");
    }

    // dir is declared before stores, so it is already set when stores is built from it; swapping
    // these two members would break the fixture.
    fs::path dir =
        fs::temp_directory_path() / ("vael-store-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    testing_support::ScopedStores stores{dir.string()};
};

TEST_F(LocalStoreTest, RoundTripKeepsTypesAndTheSameObjectPerName) {
    auto store = platform::LocalStore::getLocal("settings");
    // Asking twice for the same name gives the same shared object within one run.
    EXPECT_EQ(store, platform::LocalStore::getLocal("settings"));
    store->data().set("sound", false);
    store->data().set("count", 3);
    store->data().set("ratio", 0.25);
    // A newline, an '=' and a backslash in a string value must all survive the round trip.
    store->data().set("name", "line one\nline=two \\ end");
    ASSERT_TRUE(store->flush());
    // A second flush with nothing new must also report success.
    ASSERT_TRUE(store->flush());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"settings.store"}) << "no temporary file is left behind";

    auto again = reopen();
    EXPECT_EQ(again->data().get("sound"), platform::Value(false));
    EXPECT_EQ(again->data().get("count"), platform::Value(3));
    EXPECT_EQ(again->data().get("ratio"), platform::Value(0.25));
    EXPECT_EQ(again->data().get("name"), platform::Value("line one\nline=two \\ end"));
    EXPECT_TRUE(again->data().get("missing").isAbsent());
}

TEST_F(LocalStoreTest, BadFilesGiveAnEmptyStoreWithOneWarning) {
    // Each case rejects the whole file. 99999999999 is larger than 2147483647, the largest 32-bit
    // int, so it is refused as an integer.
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

TEST_F(LocalStoreTest, GoodLinesSurviveBadOnesAndCrlfEndings) {
    // The CRLF and LF lines are both read, and the string value keeps its trailing space. Three
    // fields survive, and the two malformed lines are reported together in one warning.
    writeFile("volume=i:3\r\nsound=b:false \nsound=b:false\r\ngarbage\x1b[2J\nname=s:two words \n\r\n");
    testing_support::LogCapture log;
    auto store = reopen();
    EXPECT_EQ(store->data().get("volume"), platform::Value(3));
    EXPECT_EQ(store->data().get("sound"), platform::Value(false));
    EXPECT_EQ(store->data().get("name"), platform::Value("two words "));
    EXPECT_EQ(store->data().fields().size(), 3u);
    ASSERT_EQ(log.lines.size(), 1u) << "one warning for all the bad lines";
    EXPECT_NE(log.lines[0].find("2 malformed lines"), std::string::npos) << log.lines[0];

    // The exit write keeps what was read.
    ASSERT_TRUE(store->flush());
    // The flush after a load with bad lines keeps the values that were read.
    EXPECT_EQ(reopen()->data().get("sound"), platform::Value(false));
}

// A stored file that cannot be read, or is read-only, is never replaced: the values set in this
// run stay in memory.
TEST_F(LocalStoreTest, FilesThatCannotBeReadOrWrittenAreLeftAsTheyAre) {
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string cause;  // in the load warning; empty when the load is silent
    };
    const fs::path file = dir / "settings.store";
    const std::string kept = "sound=b:false\n";
    const std::vector<Case> cases = {
        {"oversized", [&] { writeFile(kept + std::string(70 * 1024, '#')); }, "too large"},
        {"a folder", [&] { fs::create_directories(file / "inside"); }, "not a regular file"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"no permission",
         [&] {
             writeFile(kept);
             fs::permissions(file, fs::perms::none);
         },
         "Permission denied"},
        {"read-only",
         [&] {
             writeFile(kept);
             fs::permissions(file, fs::perms::owner_read);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
        fs::remove_all(file);
        c.make();
        // The type is recorded so the test can check that the flush did not replace a folder or
        // pipe with a regular file.
        const auto before = fs::status(file).type();
        // The old content is read only when the test can read it; in the "no permission" case the
        // read would fail.
        const std::string beforeText =
            fs::is_regular_file(file) && c.cause != "Permission denied"
                ? std::string(std::istreambuf_iterator<char>(std::ifstream(file).rdbuf()), {})
                : std::string();
        testing_support::LogCapture log;
        auto store = reopen();
        // A read-only file loads without a warning and its value is used.
        if (c.cause.empty()) {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_EQ(store->data().get("sound"), platform::Value(false));
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.cause), std::string::npos) << log.lines[0];
            // The warning names the I/O cause and does not call the file corrupt.
            EXPECT_EQ(log.lines[0].find("corrupt"), std::string::npos) << log.lines[0];
        }
        store->data().set("sound", true);
        // The flush fails, but the value set in this run stays in memory.
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->data().get("sound"), platform::Value(true));
        EXPECT_EQ(fs::status(file).type(), before);
        if (!beforeText.empty()) {
            // Read access is restored so the old content can be compared byte for byte.
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(file).rdbuf()), {}),
                      beforeText);
        }
        // Full access is restored so that remove_all in the next case and TearDown can delete the
        // file.
        fs::permissions(file, fs::perms::owner_all);
    }
}

// Symlinks at two likely temporary names point at "victim". The flush must leave victim unchanged
// and end with settings.store as a regular file, not a link.
TEST_F(LocalStoreTest, TheWriteFollowsNoLinkLeftAtATemporaryName) {
    std::ofstream(dir / "victim") << "precious\n";
    for (const char* name : {"settings.store.tmp", "settings.store.XXXXXX"})
        fs::create_symlink(dir / "victim", dir / name);
    auto store = platform::LocalStore::getLocal("settings");
    store->data().set("sound", true);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(dir / "victim").rdbuf()), {}),
              "precious\n");
    EXPECT_FALSE(fs::is_symlink(dir / "settings.store"));
    EXPECT_EQ(reopen()->data().get("sound"), platform::Value(true));
}

TEST_F(LocalStoreTest, MissingFileIsAnEmptyStoreWithOneWarning) {
    testing_support::LogCapture log;
    auto store = platform::LocalStore::getLocal("settings");
    EXPECT_TRUE(store->data().fields().empty());
    // This is the exact warning text for a store with no file yet.
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[LocalStore] WARNING: Nothing stored for \"settings\" yet; starting empty"});
    // A second getLocal in the same run reads nothing, so no second warning appears.
    platform::LocalStore::getLocal("settings");
    EXPECT_EQ(log.lines.size(), 1u) << "read once per run";
}

TEST_F(LocalStoreTest, UnwritableFolderKeepsValuesInMemoryAndWarnsPerFailedWrite) {
    auto store = platform::LocalStore::getLocal("settings");
    if (::geteuid() == 0) {
        // root writes anywhere; make the target path a directory instead so the rename fails
        fs::create_directories(dir / "settings.store" / "blocker");
    } else {
        // With read and execute only, no file can be created in the folder, so every flush fails.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    testing_support::LogCapture log;
    store->data().set("sound", true);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    // Each failed flush warns again, unlike a load, which warns once.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store->data().get("sound"), platform::Value(true));
}

// Two programs on one file: what one of them changed survives the other one's quit, as long as
// the other changed nothing.
TEST_F(LocalStoreTest, AStoreWithNothingChangedLeavesTheFileAlone) {
    // Program b loads first and program a is reopened after it, so they are separate objects. a
    // writes sound=false, then b flushes. In every case b has no net change, so its flush succeeds
    // without overwriting a's value.
    struct Case {
        std::string name;
        std::string before;                          // the file both programs start from; "" = none
        std::function<void(platform::LocalStore&)> b;  // what the second program does
    };
    const std::vector<Case> cases = {
        {"no file, nothing set", "", [](platform::LocalStore&) {}},
        {"no file, a value read", "", [](platform::LocalStore& s) { (void)s.data().get("sound"); }},
        {"sound on, set on again", "sound=b:true\n", [](platform::LocalStore& s) { s.data().set("sound", true); }},
        {"sound on, turned off and on", "sound=b:true\n",
         [](platform::LocalStore& s) {
             s.data().set("sound", false);
             s.data().set("sound", true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "settings.store");
        if (!c.before.empty()) writeFile(c.before);
        auto b = reopen();
        c.b(*b);
        auto a = reopen();
        a->data().set("sound", false);
        ASSERT_TRUE(a->flush());
        EXPECT_TRUE(b->flush());
        EXPECT_EQ(reopen()->data().get("sound"), platform::Value(false));
    }
}

// What is written is what was changed: a later change is written again, an unchanged store is not.
TEST_F(LocalStoreTest, OnlyAChangeSinceTheLastReadOrWriteIsWritten) {
    // The second line is one that cannot be read as a value. An unchanged store leaves the file
    // exactly as it was, that line included.
    writeFile("sound=b:true\n# a line this version does not know\n");
    auto store = reopen();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(dir / "settings.store").rdbuf()), {}),
              "sound=b:true\n# a line this version does not know\n")
        << "nothing changed: the file is not rewritten, the line it could not read included";

    store->data().set("sound", false);
    ASSERT_TRUE(store->flush());
    // The second flush has no change since the first one, so this outside write survives.
    writeFile("sound=b:true\n");  // another program's write after ours
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reopen()->data().get("sound"), platform::Value(true)) << "written once per change";
}

TEST_F(LocalStoreTest, StoreNamesCannotLeaveTheFolder) {
    auto store = platform::LocalStore::getLocal("../../etc/evil");
    // The "../" parts do not move the file out of the store folder.
    EXPECT_EQ(fs::path(store->path()).parent_path(), dir);
}

}  // namespace
