/*
 * Checks Fader, which covers its area with a one-colour image, blocker, and tweens that image's
 * alpha over one second: fadeIn goes from 1 to 0 and then hides it, fadeOut goes from 0 to 1 and
 * leaves it shown, and either calls its handler, if given, at the end. setSize stores rWidth and
 * rHeight and stretches the cover once a fade has coloured it. The tests also cover a fade
 * restarted midway, presses caught by the cover, and a fader dropped during its fade or by its own
 * handler.
 */
#include "visuals/Fader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Stage.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/BitmapUtils.h"
#include "utils/Make.h"

namespace {

using torvane::utils::BitmapUtils;
using torvane::utils::Updater;
using torvane::vael::visuals::Fader;

// Opaque background colour; the cover's pixel reads it back with full alpha, 0xFFA1ADB3.
constexpr std::uint32_t BACKGROUND = 0xA1ADB3;

class FaderTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        TickFixture::SetUp();
        fader = torvane::utils::make<Fader>();
    }

    // The handler captures calls by reference, so the counter must outlive the fade.
    Fader::Handler counter(int& calls) {
        return [&calls] { ++calls; };
    }
    void fade(bool out, Fader::Handler handler) {
        if (out)
            fader->fadeOut(BACKGROUND, std::move(handler));
        else
            fader->fadeIn(BACKGROUND, std::move(handler));
    }
    [[nodiscard]] double alpha() const { return fader->blocker->alpha(); }
    [[nodiscard]] bool shown() const { return fader->blocker->visible(); }

    std::shared_ptr<Fader> fader;
};

TEST_F(FaderTest, AScreenOpensCoveredAndClearsAfterOneSecond) {
    for (bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "with a handler" : "without a handler");
        fader = torvane::utils::make<Fader>();
        EXPECT_EQ(testing_support::dumpTree(*fader),
                  "Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
                  "  Image x=0 y=0 sx=1 sy=1 rot=0 alpha=1 hidden\n");
        int calls = 0;
        // As every scene does: fade in while still unsized, then lay out.
        fader->fadeIn(BACKGROUND, withHandler ? counter(calls) : nullptr);
        // Still unsized, the cover has width 0; setSize(160, 160) then scales its single pixel to
        // 160 by 160 and shows it.
        EXPECT_EQ(fader->blocker->width(), 0);
        fader->setSize(160, 160);
        EXPECT_EQ(testing_support::dumpTree(*fader),
                  "Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
                  "  Image x=0 y=0 sx=160 sy=160 rot=0 alpha=1\n");
        EXPECT_EQ(fader->blocker->buffer(), BitmapUtils::getColor(BACKGROUND));
        EXPECT_EQ(fader->blocker->buffer()->getPixel32(0, 0), 0xFFA1ADB3u);

        // Alpha falls linearly, 0.25 s giving 0.75 and 0.75 s giving 0.25; only the full second
        // hides the cover, drops the tweener and runs the handler.
        tick(0.25);
        EXPECT_DOUBLE_EQ(alpha(), 0.75);
        tick(0.5);
        EXPECT_DOUBLE_EQ(alpha(), 0.25);
        EXPECT_TRUE(shown());
        EXPECT_EQ(calls, 0);
        tick(0.25);
        EXPECT_FALSE(shown());
        EXPECT_EQ(fader->tweener, nullptr);
        EXPECT_EQ(calls, withHandler ? 1 : 0);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
    }
}

// A new fade stops the running one, whose end and handler never come, and starts from its own
// beginning; the new handler runs once, a full second later.
TEST_F(FaderTest, ANewFadeRestartsFromItsOwnStart) {
    struct Case {
        const char* name;
        bool firstOut;
        bool secondOut;
    };
    const Case cases[] = {
        {"fade-out half-way through a fade-in", false, true},
        {"two fade-outs 0.5 s apart", true, true},
        {"fade-in half-way through a fade-out", true, false},
        {"two fade-ins 0.5 s apart", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fader = torvane::utils::make<Fader>();
        fader->setSize(160, 160);
        int first = 0;
        int second = 0;
        fade(c.firstOut, counter(first));
        tick(0.5);
        EXPECT_DOUBLE_EQ(alpha(), 0.5);

        // The second fade ignores the 0.5 reached so far and starts at its own start, 0 for a
        // fade-out or 1 for a fade-in, so half a second later it is again at 0.5.
        fade(c.secondOut, counter(second));
        EXPECT_EQ(alpha(), c.secondOut ? 0 : 1);
        tick(0.5);
        EXPECT_DOUBLE_EQ(alpha(), 0.5);
        EXPECT_EQ(first + second, 0) << "the first fade's end has passed unheard";
        tick(0.5);
        EXPECT_EQ(second, 1) << "1.5 s after the first call";
        EXPECT_EQ(alpha(), c.secondOut ? 1 : 0);
        EXPECT_EQ(shown(), c.secondOut) << "a fade-out leaves the cover up, a fade-in hides it";
        tick(2);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(shown(), c.secondOut);
    }
}

TEST_F(FaderTest, SetSizeStretchesTheCoverOnceAFadeHasGivenItAColour) {
    fader->setSize(200, 100);
    EXPECT_EQ(fader->blocker->scaleX(), 1) << "before any fade the size is only stored";
    EXPECT_EQ(fader->rWidth, 200);
    EXPECT_EQ(fader->rHeight, 100);

    fader->fadeOut(0x112233, [] {});
    EXPECT_EQ(fader->blocker->width(), 200);
    EXPECT_EQ(fader->blocker->height(), 100);
    // getPixel reads the colour without alpha, so the fade's colour comes back as 0x112233.
    EXPECT_EQ(fader->blocker->buffer()->getPixel(0, 0), 0x112233u);

    tick(0.5);
    fader->setSize(320, 240);
    EXPECT_EQ(fader->blocker->width(), 320) << "a visible cover follows at once";
    EXPECT_EQ(fader->blocker->height(), 240);
}

TEST_F(FaderTest, AFadeOutWithoutAHandlerEndsCovered) {
    fader->setSize(160, 160);
    fader->fadeOut(BACKGROUND, nullptr);
    tick(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(fader->tweener, nullptr);
}

TEST_F(FaderTest, TheVisibleCoverTakesPressesAtAnyAlpha) {
    auto stage = std::make_shared<platform::Stage>();
    auto scene = stage->addChild(std::make_shared<platform::Container>());
    auto hotArea = scene->addChild(std::make_shared<platform::Container>());
    hotArea->graphics().beginFill(0xFFFFFF);
    hotArea->graphics().drawRect(0, 0, 50, 50);
    scene->addChild(fader);
    fader->setSize(160, 160);

    // hitTarget at (10, 10) finds the fader whenever the cover is visible, even at alpha 0 right
    // after fadeOut or at 0.25 after 0.75 s of fadeIn.
    EXPECT_EQ(stage->hitTarget(10, 10), hotArea.get()) << "no fade yet: the cover is hidden";
    fader->fadeOut(BACKGROUND, [] {});
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(stage->hitTarget(10, 10), fader.get());
    fader->fadeIn(BACKGROUND, nullptr);
    tick(0.75);
    EXPECT_EQ(stage->hitTarget(10, 10), fader.get());
    tick(0.25);
    EXPECT_EQ(stage->hitTarget(10, 10), hotArea.get()) << "the fade-in's end hides the cover";
}

TEST_F(FaderTest, AFaderDroppedMidFadeIsFreedAndItsFadeEnds) {
    int calls = 0;
    std::weak_ptr<Fader> weak = fader;
    fader->fadeOut(BACKGROUND, counter(calls));
    tick(0.5);
    // The fade holds no strong link to the fader, so dropping the last pointer frees it; its
    // handler never runs and the tick is empty after another second.
    fader.reset();
    EXPECT_TRUE(weak.expired());
    tick(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

TEST_F(FaderTest, AHandlerMayDropTheFader) {
    int calls = 0;
    std::weak_ptr<Fader> weak = fader;
    fader->fadeOut(BACKGROUND, [this, &calls] {
        ++calls;
        fader.reset();  // as a scene switch does
    });
    // The handler runs at the fade's end, and the fade must finish without the fader it belonged
    // to, leaving nothing on the tick.
    tick(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

}  // namespace
