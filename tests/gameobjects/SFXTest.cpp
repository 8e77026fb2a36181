/*
 * Tests the sound switch and the ambience loop over fake sounds whose log records each play and
 * stop with a play number counted per track and a loop count. The on/off setting lives under the
 * key "sound" in the "settings" local store, and switching writes it at once. The tests read it
 * back the way a later run would, by pointing a fresh store at the same folder. Each test gets its
 * own temporary folder, removed before and after, so stored settings never carry over between
 * tests.
 */
#include "gameobjects/SFX.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>

#include "RulesFixture.h"
#include "support/LogCapture.h"

namespace rules_testing {
namespace {

namespace fs = std::filesystem;

// Sound control over fake sounds; the settings store lives in a folder of its own.
class SFXTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // The process id and test name keep the folder apart from other runs and tests; anything
        // left there from an earlier run is removed first, so each test starts with nothing
        // stored.
        folder =
            fs::temp_directory_path() / ("vael-sfx-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        platform::LocalStore::setFolder(folder.string());
    }
    void TearDown() override {
        RulesTest::TearDown();
        fs::remove_all(folder);
    }
    static platform::Record& stored() { return platform::LocalStore::getLocal("settings")->data(); }
    // What the next run of the program would read (this one's store and sound state are dropped).
    bool onDisk(platform::Value& value) {
        // No folder means no write ever happened, so there is nothing to read.
        if (!fs::exists(folder)) return false;
        // The store is pointed at the folder again before the restart so the fresh store reads
        // what this run wrote there.
        platform::LocalStore::setFolder(folder.string());
        testing_support::ScopedSound::restart();
        value = platform::LocalStore::getLocal("settings")->data().get("sound");
        return true;
    }
    // Returns the sounds logged since the last call and clears the log, so each check sees only
    // what its own step did.
    std::vector<std::string> played() {
        auto e = sounds->events;
        sounds->events.clear();
        return e;
    }

    fs::path folder;
};

TEST_F(SFXTest, WithNothingStoredSoundIsOnAndTheAmbienceLoopsFromTheStart) {
    EXPECT_TRUE(SFX::get_on());
    SFX::ambient("ambience");
    // A loop count of 1000 marks the ambience; single effects play with 0.
    EXPECT_EQ(played(), std::vector<std::string>{"play ambience#1 from 0 loops 1000"});
    SFX::ambient("ambience");
    EXPECT_TRUE(played().empty()) << "the same track is not restarted";
    SFX::play("step");
    EXPECT_EQ(played(), std::vector<std::string>{"play step#1 from 0 loops 0"});
    EXPECT_FALSE(fs::exists(folder)) << "reading writes nothing";
}

TEST_F(SFXTest, SwitchingStoresAtOnceAndStopsOrRestartsTheTrack) {
    SFX::ambient("ambience");
    played();

    // set_on returns the setting now in force; switching off stops the running ambience and
    // silences single effects.
    EXPECT_FALSE(SFX::set_on(false));
    EXPECT_EQ(played(), std::vector<std::string>{"stop ambience#1"});
    EXPECT_FALSE(SFX::ambiencePlaying());
    SFX::play("step");
    EXPECT_TRUE(played().empty());
    platform::Value value;
    ASSERT_TRUE(onDisk(value)) << "written at once, not only at exit";
    EXPECT_EQ(value, platform::Value(false));

    SFX::ambient("ambience");
    EXPECT_TRUE(played().empty()) << "with sound off only the id is kept";
    EXPECT_TRUE(SFX::set_on(true));
    // The number #2 shows the track is started afresh on switching back on, not resumed.
    EXPECT_EQ(played(), std::vector<std::string>{"play ambience#2 from 0 loops 1000"});
    ASSERT_TRUE(onDisk(value));
    EXPECT_EQ(value, platform::Value(true));
}

TEST_F(SFXTest, ASwitchThatCouldNotBeWrittenIsWrittenAtExit) {
    fs::create_directories(folder);
    // A plain file where a folder is needed makes the store's path impossible to create, so the
    // write fails.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    platform::LocalStore::setFolder((folder / "blocker" / "store").string());
    testing_support::LogCapture log;
    EXPECT_FALSE(SFX::set_on(false));
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const std::string& l) { return l.find("Could not write") != std::string::npos; }),
        1)
        << "one warning for the failed write";
    EXPECT_FALSE(SFX::get_on()) << "kept for this run";

    // The disk is writable again by the time the program ends, which writes every store.
    platform::LocalStore::setFolder(folder.string());
    // flushAll writes every store, as the program does when it ends, so the setting kept in memory
    // reaches the disk now.
    platform::LocalStore::flushAll();
    platform::Value value;
    ASSERT_TRUE(onDisk(value));
    EXPECT_EQ(value, platform::Value(false));
}

TEST_F(SFXTest, SwitchingToTheSameSettingDoesNothing) {
    SFX::ambient("ambience");
    played();
    // Switching to the setting already in force returns it, plays nothing and writes nothing, so
    // no folder appears.
    EXPECT_TRUE(SFX::set_on(true));
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(stored().has("sound"));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SFXTest, AnotherTrackReplacesThePlayingOne) {
    SFX::ambient("ambience");
    SFX::ambient("other");
    EXPECT_EQ(played(), (std::vector<std::string>{"play ambience#1 from 0 loops 1000", "stop ambience#1",
                                                  "play other#1 from 0 loops 1000"}));
    // nullopt stops the running track and forgets its id.
    SFX::ambient(std::nullopt);
    EXPECT_EQ(played(), std::vector<std::string>{"stop other#1"});
    EXPECT_FALSE(SFX::ambienceID().has_value());
    EXPECT_TRUE(SFX::set_on(SFX::get_on()));
    EXPECT_TRUE(played().empty());
}

TEST_F(SFXTest, NeverTwoLoopsAtOnce) {
    SFX::ambient("ambience");
    // ambStart while a loop runs stops that loop before starting again, so two loops never
    // overlap.
    SFX::ambStart();
    EXPECT_EQ(played(), (std::vector<std::string>{"play ambience#1 from 0 loops 1000", "stop ambience#1",
                                                  "play ambience#2 from 0 loops 1000"}));
    // started by hand while sound is off, then sound switched on: still one loop
    SFX::set_on(false);
    // With sound off ambStart still starts the loop, and switching on stops that loop before
    // starting a new one.
    SFX::ambStart();
    SFX::set_on(true);
    EXPECT_EQ(played(), (std::vector<std::string>{"stop ambience#2", "play ambience#3 from 0 loops 1000",
                                                  "stop ambience#3", "play ambience#4 from 0 loops 1000"}));
    SFX::ambStop();
    // The second ambStop finds nothing to stop and logs nothing.
    SFX::ambStop();
    EXPECT_EQ(played(), std::vector<std::string>{"stop ambience#4"});
}

TEST_F(SFXTest, OnlyATruthValueOrANumberCountsAsStored) {
    struct Case {
        platform::Value stored;
        bool on;
    };
    // Booleans are taken as they are and numbers are on unless zero; strings and an empty value
    // count as nothing stored, which leaves the default of on.
    const Case cases[] = {
        {true, true},
        {false, false},
        {std::int32_t{0}, false},
        {std::int32_t{1}, true},
        {0.5, true},
        {0.0, false},
        {"yes", true},
        {"false", true},
        {"", true},
        {platform::Value{}, true},
    };
    for (const auto& c : cases) {
        testing_support::ScopedSound::restart();
        stored().set("sound", c.stored);
        EXPECT_EQ(SFX::get_on(), c.on) << c.stored.toString();
    }
    // a damaged value is replaced by the next switch
    testing_support::ScopedSound::restart();
    stored().set("sound", "yes");
    // Switching off replaces the unusable string with a boolean.
    EXPECT_FALSE(SFX::set_on(false));
    EXPECT_EQ(stored().get("sound"), platform::Value(false));
}

TEST_F(SFXTest, AMissingTrackIsOnlyWarnedAbout) {
    testing_support::LogCapture log;
    SFX::ambient("missing");
    // A track that cannot be found leaves no ambience playing and one log line naming it in
    // quotes, and later switching plays nothing.
    EXPECT_FALSE(SFX::ambiencePlaying());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("\"missing\"") != std::string::npos; }),
              1);
    EXPECT_FALSE(SFX::set_on(false));
    EXPECT_TRUE(SFX::set_on(true));
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace rules_testing
