/*
 * Tests how Stage picks the target of a pointer press, how mouse and key events bubble to the
 * stage, and how resize and enter-frame events are sent. The fixture builds a scene at scale 2
 * with overlapping fills, images, a tile map, transparent, hidden, mirrored and squashed nodes.
 * The target is the innermost container of the topmost content under the point, or the stage when
 * nothing is hit. Press and key events go from their target up through each ancestor, with
 * currentTarget changing while target stays fixed. The press path is fixed before any listener
 * runs. Enter frame reaches every listening node that is still alive, on the stage or off it.
 */
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/TileMap.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

std::shared_ptr<Container> named(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

// Draws all the rectangles in one grey fill. A rectangle inside another makes a hole, as the fog
// shows.
void fill(Container& c, std::initializer_list<Rect> rects, double alpha = 1) {
    c.graphics().beginFill(0x808080, alpha);
    for (const Rect& r : rects)
        c.graphics().drawRect(r.x, r.y, r.width, r.height);
    c.graphics().endFill();
}

// Names an event's target or current target, or "?" when it is not a display node.
std::string nameOf(EventDispatcher* d) {
    auto* node = dynamic_cast<DisplayObject*>(d);
    return node ? node->name() : "?";
}

// A scene at scale 2; positions below are in scene pixels (stage pixels are twice as large).
class PointerTargeting : public ::testing::Test {
protected:
    void SetUp() override {
        stage->setName("stage");
        scene->setScaleX(2);
        scene->setScaleY(2);
        stage->addChild(scene);

        // Each child added later lies above the earlier ones: ground, panel, fog, cover, ghost,
        // hidden, backing, mirror, squashed. A press picks the topmost content at the point.
        fill(*scene->addChild(named("ground")), {{0, 0, 50, 50}});
        auto panel = scene->addChild(named("panel"));
        panel->setX(60);
        panel->addChild(std::make_shared<Image>(std::make_shared<PixelBuffer>(10, 10)));
        panel->addChild(std::make_shared<TileMap>(20, 20))->setY(20);
        fill(*scene->addChild(named("fog")), {{0, 0, 50, 50}, {10, 10, 10, 10}});  // a hole over the ground
        fill(*scene->addChild(named("cover")), {{0, 0, 5, 5}}, 0);                 // invisible, still pressed
        auto ghost = scene->addChild(named("ghost"));
        fill(*ghost, {{45, 0, 5, 5}});
        ghost->setAlpha(0);
        auto hidden = scene->addChild(named("hidden"));
        fill(*hidden, {{30, 30, 10, 10}});
        fill(*hidden->addChild(named("hiddenChild")), {{30, 40, 5, 5}});
        hidden->setVisible(false);

        auto backing = scene->addChild(named("backing"));
        fill(*backing, {{100, 0, 40, 40}});  // drawn under its own children
        fill(*backing->addChild(named("button")), {{110, 10, 10, 10}});
        backing->addChild(std::make_shared<Image>(std::make_shared<PixelBuffer>(10, 10)))->setX(125);

        auto mirror = scene->addChild(named("mirror"));
        mirror->setX(200);
        // With scaleX -1 at x 200, the fill's 0..10 covers scene x 190..200. So (195,5) hits the
        // mirror and (205,5) does not.
        mirror->setScaleX(-1);
        fill(*mirror, {{0, 0, 10, 10}});
        auto squashed = scene->addChild(named("squashed"));
        // A zero y scale gives the 300 by 300 fill no area. Points such as (62,45) inside its
        // rectangle therefore fall through to the stage.
        squashed->setScaleY(0);
        fill(*squashed, {{0, 0, 300, 300}});
    }

    // hitTarget takes stage pixels, so scene coordinates are doubled first.
    std::string targetAtScenePoint(double x, double y) { return stage->hitTarget(2 * x, 2 * y)->name(); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> scene = named("scene");
};

TEST_F(PointerTargeting, InnermostContainerOfTheTopMostContent) {
    struct Case {
        double x, y;
        const char* target;
        const char* why;
    };
    for (const Case& c : {
             Case{2, 2, "cover", "a fill at alpha 0 takes the press"},
             Case{47, 2, "ghost", "node alpha is ignored"},
             Case{25, 25, "fog", "the fog's fill is above the ground"},
             Case{15, 15, "ground", "through the fog's even-odd hole to what is below"},
             Case{32, 32, "fog", "an invisible node is skipped"},
             Case{32, 42, "fog", "and so is its subtree"},
             Case{62, 2, "panel", "an image gives its container"},
             Case{62, 25, "panel", "so does a tile map's declared rectangle"},
             Case{62, 45, "stage", "no content"},
             Case{115, 15, "button", "a child above its container's fill"},
             Case{105, 5, "backing", "the container's own fill"},
             Case{130, 5, "backing", "an image in it"},
             Case{195, 5, "mirror", "a mirrored fill"},
             Case{205, 5, "stage", "mirrored away from here"},
             Case{400, 400, "stage", "nothing at all"},
         }) {
        EXPECT_EQ(targetAtScenePoint(c.x, c.y), c.target) << c.why << " at " << c.x << ", " << c.y;
    }
}

TEST_F(PointerTargeting, PressBubblesFromTheTargetToTheStage) {
    Log log;
    // backing is third from the top because only mirror and squashed were added after it.
    auto backing = std::dynamic_pointer_cast<Container>(scene->getChildAt(scene->numChildren() - 3));
    ASSERT_EQ(backing->name(), "backing");
    auto button = backing->getChildAt(0);
    for (DisplayObject* n :
         {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(scene.get()),
          static_cast<DisplayObject*>(backing.get()), button.get()}) {
        n->addEventListener(MouseEvent::MOUSE_DOWN, EventSlot::fn([&](Event& e) {
                                auto& press = static_cast<MouseEvent&>(e);
                                log.push_back(nameOf(e.currentTarget()) + "<" + nameOf(e.target()) + " " +
                                              std::to_string(int(press.stageX())) + "," +
                                              std::to_string(int(press.stageY())));
                            }));
    }
    // Stage point (230,30) is scene point (115,15), the button. stageX and stageY report stage
    // pixels at every step of the bubble.
    stage->pressPointer(230, 30);
    EXPECT_EQ(log, (Log{"button<button 230,30", "backing<button 230,30", "scene<button 230,30",
                        "stage<button 230,30"}));

    log.clear();
    // When nothing is hit, the stage is both target and current target.
    stage->pressPointer(900, 900);
    EXPECT_EQ(log, Log{"stage<stage 900,900"});
}

TEST_F(PointerTargeting, ThePathIsFixedBeforeListenersRun) {
    Log log;
    auto backing = std::dynamic_pointer_cast<Container>(scene->getChildAt(scene->numChildren() - 3));
    std::weak_ptr<DisplayObject> watch = backing;
    auto button = backing->getChildAt(0);
    // The button's listener removes backing from the scene and drops the test's own reference. The
    // path computed before dispatch still goes on to scene and stage.
    button->addEventListener(MouseEvent::MOUSE_DOWN, EventSlot::fn([&](Event&) {
                                 scene->removeChild(watch.lock().get());  // its last owner lets go
                                 backing.reset();
                             }));
    for (DisplayObject* n :
         {static_cast<DisplayObject*>(scene.get()), static_cast<DisplayObject*>(stage.get())})
        n->addEventListener(MouseEvent::MOUSE_DOWN,
                            EventSlot::fn([&](Event& e) { log.push_back(nameOf(e.currentTarget())); }));
    // After this reset, only the display tree and the dispatch hold the button and backing.
    // backing is kept just until the dispatch ends and is freed afterwards.
    button.reset();
    stage->pressPointer(230, 30);
    EXPECT_EQ(log, (Log{"scene", "stage"}));
    EXPECT_TRUE(watch.expired());  // kept only for the dispatch
}

TEST(StageTest, KeysGoToTheFocusAndBubbleToTheStage) {
    Log log;
    auto stage = std::make_shared<Stage>();
    stage->setName("stage");
    auto panel = stage->addChild(named("panel"));
    auto field = panel->addChild(named("field"));
    for (DisplayObject* n :
         {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(field.get())}) {
        auto record = EventSlot::fn([&](Event& e) {
            log.push_back(e.type() + " " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode()) + " " +
                          nameOf(e.currentTarget()) + "<" + nameOf(e.target()));
        });
        n->addEventListener(KeyboardEvent::KEY_DOWN, record);
        n->addEventListener(KeyboardEvent::KEY_UP, record);
    }

    // With no focus set, keys go to the stage itself.
    EXPECT_EQ(stage->focus(), stage.get());
    stage->key(37, true);
    stage->key(37, false);
    EXPECT_EQ(log, (Log{"keyDown 37 stage<stage", "keyUp 37 stage<stage"}));

    log.clear();
    stage->setFocus(field.get());
    stage->key(13, true);
    EXPECT_EQ(log, (Log{"keyDown 13 field<field", "keyDown 13 stage<field"}));

    // Removing an ancestor of the focused node moves focus back to the stage. A later setFocus on
    // a node that is not on this stage is ignored.
    stage->removeChild(panel.get());  // the focused node left the stage
    EXPECT_EQ(stage->focus(), stage.get());
    stage->setFocus(field.get());  // not on this stage
    EXPECT_EQ(stage->focus(), stage.get());
}

TEST(StageTest, ResizeOncePerRealChange) {
    Stage stage;
    Log log;
    stage.addEventListener(Event::RESIZE, EventSlot::fn([&](Event& e) {
                               log.push_back(std::to_string(stage.stageWidth()) + "x" +
                                             std::to_string(stage.stageHeight()) +
                                             (e.bubbles() ? " bubbles" : ""));
                           }));
    // The repeated size sends nothing, and the negative width is stored as 0. The event does not
    // bubble, since no entry ends with " bubbles".
    stage.setSize(480, 480);
    stage.setSize(480, 480);
    stage.setSize(432, 480);
    stage.setSize(-5, 480);
    EXPECT_EQ(log, (Log{"480x480", "432x480", "0x480"}));
}

TEST(StageTest, EnterFrameReachesEveryListeningNode) {
    Log log;
    auto stage = std::make_shared<Stage>();
    auto hear = [&](const std::shared_ptr<Container>& n) {
        // The slot holds only a raw pointer, so it does not keep its node alive. This lets dropped
        // die.
        auto slot = EventSlot::fn([&log, raw = n.get()](Event& e) {
            log.push_back(raw->name() + (e.target() == raw ? "" : " (not its own)"));
        });
        n->addEventListener(Event::ENTER_FRAME, slot);
        // Returns the slot's key so the listener can later be removed.
        return slot.key;
    };
    auto onStage = stage->addChild(named("onStage"));
    auto child = onStage->addChild(named("child"));
    auto offStage = named("offStage");
    auto silenced = named("silenced");
    auto dropped = named("dropped");
    hear(onStage);
    hear(child);
    hear(offStage);
    ListenerKey silencedKey = hear(silenced);
    hear(dropped);
    silenced->removeEventListener(Event::ENTER_FRAME, silencedKey);
    dropped.reset();

    // offStage is heard although it is not on the stage. silenced was removed, and dropped has
    // died. Each node is its event's own target.
    stage->broadcastEnterFrame();
    EXPECT_EQ(log, (Log{"onStage", "child", "offStage"}));

    // A node dropped by an earlier listener in the same broadcast is skipped.
    log.clear();
    // This listener is added after onStage's logging one. It resets offStage during the broadcast,
    // so offStage is skipped when its turn comes.
    onStage->addEventListener(Event::ENTER_FRAME, EventSlot::fn([&](Event&) { offStage.reset(); }));
    stage->broadcastEnterFrame();
    EXPECT_EQ(log, (Log{"onStage", "child"}));
}

}  // namespace
}  // namespace platform
