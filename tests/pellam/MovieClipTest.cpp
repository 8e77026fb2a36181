/*
 * Tests of MovieClip, which steps through an Animation's tile ids on update(dt) and emits a frame
 * signal per step and a complete signal at the end. The fixture cuts a 60 x 10 sheet into six 10 x
 * 10 tiles and logs both signals in order into events. shownTile reads the id of the tile on
 * display.
 */
#include "pellam/MovieClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssetFixture.h"

using torvane::pellam::Animation;
using torvane::pellam::Atlas;
using torvane::pellam::MovieClip;

namespace {

class MovieClipTest : public testing_support::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        addImage("sheet", 60, 10);
        clip = std::make_shared<MovieClip>(Atlas::grid("sheet", 10, 10));
        clip->frame.add(platform::Slot<std::int32_t>::fn(
            [this](std::int32_t f) { events.push_back("frame" + std::to_string(f)); }));
        clip->complete.add(platform::Slot<>::fn([this] { events.push_back("complete"); }));
    }
    int shownTile() const { return clip->tile->id; }

    std::shared_ptr<MovieClip> clip;
    std::vector<std::string> events;
};

TEST_F(MovieClipTest, StartsOnTileZeroAtTheCellSize) {
    EXPECT_EQ(clip->declaredWidth(), 10);
    EXPECT_EQ(clip->declaredHeight(), 10);
    EXPECT_EQ(clip->numTiles(), 1);
    EXPECT_EQ(shownTile(), 0);
}

// With 0.1-second frames, 0.25 passes frame 0 at 0.1 and frame 1 at 0.2, so frame1 and frame2 are
// emitted. Frame 2 (tile 3) is shown, and 0.05 carries over in time.
TEST_F(MovieClipTest, OneUpdateMayStepSeveralFramesButShowsTheLast) {
    clip->play(Animation::create({1, 2, 3}, 0.1));
    clip->update(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"frame1", "frame2"}));
    EXPECT_EQ(shownTile(), 3);
    EXPECT_NEAR(clip->time, 0.05, 1e-9);
}

// Exactly 0.1 does not advance, because elapsed time must strictly exceed the duration.
TEST_F(MovieClipTest, TimeMustExceedTheFrameDuration) {
    clip->play(Animation::create({1, 2, 3}, 0.1));
    clip->update(0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clip->curFrame, 0);
}

// time 0.5 plus 1 gives 1.5, which passes the last frame's duration of 1. When looping, complete
// fires before frame0 and 0.5 carries over. With looped false, the clip stays on frame 1 (tile 5)
// and emits only complete.
TEST_F(MovieClipTest, PassingTheLastFrameLoopsOrStays) {
    auto anim = Animation::create({4, 5}, 1);
    clip->play(anim);
    clip->setFrame(1);
    clip->time = 0.5;
    clip->update(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "frame0"}));
    EXPECT_EQ(shownTile(), 4);
    EXPECT_NEAR(clip->time, 0.5, 1e-9);

    events.clear();
    clip->looped = false;
    clip->setFrame(1);
    clip->time = 0.5;
    clip->update(1);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(clip->curFrame, 1);
    EXPECT_EQ(shownTile(), 5);
    // A non-looping clip left on its last frame emits complete again on a later update that passes
    // the frame's duration.
    clip->update(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
}

// Replaying the same Animation object keeps curFrame and time. A different animation resets time
// to 0 and shows its first tile.
TEST_F(MovieClipTest, PlayShowsTheFirstFrameUnlessAlreadyPlaying) {
    auto walk = Animation::create({2, 3}, 0.1);
    clip->play(walk);
    clip->update(0.15);
    clip->play(walk);
    EXPECT_EQ(clip->curFrame, 1);
    EXPECT_NEAR(clip->time, 0.05, 1e-9);
    clip->play(Animation::create({5}, 0.1));
    EXPECT_EQ(shownTile(), 5);
    EXPECT_EQ(clip->time, 0);
}

// With no animation, the frame index is taken as the tile id. With a one-frame animation, index 7
// is out of range, so tile 0 is shown while curFrame keeps 7.
TEST_F(MovieClipTest, FramesOutsideTheAnimationShowTileZero) {
    clip->setFrame(4);
    EXPECT_EQ(shownTile(), 4) << "without an animation the index is the tile";
    clip->update(10);
    clip->play(Animation::create({3}, 0.1));
    clip->setFrame(7);
    EXPECT_EQ(shownTile(), 0);
    EXPECT_EQ(clip->curFrame, 7);
}

// An empty animation, zero and negative durations, and huge or infinite steps must all return; the
// test passes simply by finishing.
TEST_F(MovieClipTest, AnimationsThatCannotAdvanceDoNotHang) {
    for (auto anim : {std::make_shared<Animation>(std::vector<std::int32_t>{}, std::vector<double>{}),
                      Animation::create({1, 2}, 0), Animation::create({1, 2}, -1)}) {
        clip->play(anim);
        clip->update(0.5);
        clip->update(1e300);
        clip->update(std::numeric_limits<double>::infinity());
    }
    SUCCEED();
}

// Atlas::create makes no grid cells, so the clip's declared size is 0 x 0.
TEST_F(MovieClipTest, AtlasWithoutAGridMakesAnEmptyClip) {
    MovieClip empty(Atlas::create("sheet"));
    EXPECT_EQ(empty.declaredWidth(), 0);
    EXPECT_EQ(empty.declaredHeight(), 0);
}

TEST(AnimationTest, Marks) {
    Animation a({1, 2}, {0.1, 0.1});
    // A negative index is ignored. Index 4 grows marks to 5 entries, and the unmarked and
    // out-of-range lookups give an empty optional.
    a.markFrame(-1, "no");
    a.markFrame(4, "far");
    EXPECT_EQ(a.marks.size(), 5u);
    EXPECT_EQ(a.getMark(4), "far");
    EXPECT_FALSE(a.getMark(2).has_value());
    EXPECT_FALSE(a.getMark(9).has_value());
}

}  // namespace
