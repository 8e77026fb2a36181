/*
 * Tests Container's child list and its stage membership events. Children are ordered bottom to
 * top, and re-adding a node moves it. Bad indices throw std::out_of_range, while null children,
 * cycles and a Stage as a child throw std::invalid_argument. The Membership fixture logs each
 * ADDED_TO_STAGE and REMOVED_FROM_STAGE with what the node could see at that moment. Its onAdded
 * and onRemoved hooks let a listener change the tree mid-dispatch, to check pre-order delivery and
 * the skipping of nodes removed before their turn.
 */
#include "platform/Container.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Stage.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

std::shared_ptr<Container> node(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

std::vector<std::string> names(const Container& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children())
        out.push_back(child->name());
    return out;
}

TEST(ContainerTest, ChildListOperations) {
    auto box = node("box");
    auto a = box->addChild(node("a"));
    auto b = box->addChild(node("b"));
    box->addChildAt(node("c"), 0);
    EXPECT_EQ(names(*box), (Log{"c", "a", "b"}));
    EXPECT_EQ(box->numChildren(), 3);
    EXPECT_EQ(box->getChildAt(1), a);
    EXPECT_EQ(box->getChildIndex(b.get()), 2);
    EXPECT_EQ(a->parent(), box.get());

    box->addChild(a);  // re-adding moves it to the top
    EXPECT_EQ(names(*box), (Log{"c", "b", "a"}));
    // addChildAt with a node already in the list moves it to that index instead of adding it
    // twice.
    box->addChildAt(a, 0);
    EXPECT_EQ(names(*box), (Log{"a", "c", "b"}));

    // The order is now a, c, b, so index 1 is c.
    EXPECT_EQ(box->removeChildAt(1)->name(), "c");
    EXPECT_EQ(box->removeChild(b.get()), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(box->removeChild(b.get()), nullptr);  // not a child any more
    EXPECT_EQ(box->getChildIndex(b.get()), -1);
    EXPECT_EQ(names(*box), Log{"a"});
}

TEST(ContainerTest, AddingANodeWithAParentTakesItFromThere) {
    auto first = node("first"), second = node("second");
    auto child = first->addChild(node("child"));
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

TEST(ContainerTest, BadIndicesAndCyclesAreRefused) {
    auto box = node("box");
    auto inner = box->addChild(node("inner"));
    EXPECT_THROW(box->addChildAt(node("x"), 2), std::out_of_range);
    EXPECT_THROW(box->addChildAt(node("x"), -1), std::out_of_range);
    EXPECT_THROW(box->addChildAt(inner, 1), std::out_of_range);  // already here: 0 is the only place
    EXPECT_THROW(box->removeChildAt(1), std::out_of_range);
    EXPECT_THROW((void)box->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(box->addChild(box), std::invalid_argument);
    EXPECT_THROW(inner->addChild(box), std::invalid_argument);
    EXPECT_THROW(box->addChild(std::shared_ptr<Container>()), std::invalid_argument);
    // A Stage cannot be placed inside a container.
    EXPECT_THROW(box->addChild(std::make_shared<Stage>()), std::invalid_argument);
    EXPECT_EQ(names(*box), Log{"inner"});
    EXPECT_TRUE(box->contains(box.get()));
    EXPECT_TRUE(box->contains(inner.get()));
    EXPECT_FALSE(inner->contains(box.get()));
}

// box is destroyed while kept survives through its own pointer; kept's parent is cleared, and its
// subtree no longer reaches the stage.
TEST(ContainerTest, ChildrenOutlivingTheirContainerAreDetached) {
    auto stage = std::make_shared<Stage>();
    auto box = stage->addChild(node("box"));
    auto kept = box->addChild(node("kept"));
    auto grandchild = kept->addChild(node("grandchild"));
    stage->removeChild(box.get());
    box.reset();
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(grandchild->stage(), nullptr);
}

// Records stage membership events with what each node could see at that moment.
class Membership : public ::testing::Test {
protected:
    std::shared_ptr<Container> watched(const std::string& name) {
        auto c = node(name);
        // The listener captures the raw pointer, so it does not keep its own node alive.
        c->addEventListener(Event::ADDED_TO_STAGE, EventSlot::fn([this, raw = c.get()](Event& e) {
                                log.push_back("added " + raw->name() + state(raw, e));
                                if (onAdded) onAdded(raw);
                            }));
        c->addEventListener(Event::REMOVED_FROM_STAGE, EventSlot::fn([this, raw = c.get()](Event& e) {
                                log.push_back("removed " + raw->name() + state(raw, e));
                                if (onRemoved) onRemoved(raw);
                            }));
        return c;
    }
    // "" when the node is on the stage, its parent is set and the event is its own; else what is off.
    std::string state(const DisplayObject* n, const Event& e) const {
        std::string s;
        if (n->stage() != stage.get()) s += " off-stage";
        if (!n->parent()) s += " parentless";
        if (e.target() != n || e.bubbles()) s += " not-own";
        return s;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    Log log;
    std::function<void(DisplayObject*)> onAdded, onRemoved;
};

// The order a, b, d, c is pre-order. An empty suffix in each entry shows that added is sent after
// the node is attached, and removed before it is detached.
TEST_F(Membership, SubtreeEventsInPreOrderAfterAttachAndBeforeDetach) {
    auto a = watched("a");
    auto b = a->addChild(watched("b"));
    b->addChild(watched("d"));
    a->addChild(watched("c"));
    EXPECT_TRUE(log.empty());  // off the stage: nothing

    stage->addChild(a);
    EXPECT_EQ(log, (Log{"added a", "added b", "added d", "added c"}));

    log.clear();
    stage->removeChild(a.get());
    EXPECT_EQ(log, (Log{"removed a", "removed b", "removed d", "removed c"}));
    EXPECT_EQ(b->getChildAt(0)->stage(), nullptr);
}

TEST_F(Membership, JoiningThroughAnAncestor) {
    auto holder = node("holder");
    auto a = holder->addChild(watched("a"));
    stage->addChild(holder);
    EXPECT_EQ(log, Log{"added a"});
    log.clear();
    stage->removeChildAt(0);
    EXPECT_EQ(log, Log{"removed a"});
}

// b's listener takes d and c off before their turn. Each then hears only its own removal and never
// an added event.
TEST_F(Membership, NodesTakenOffByAListenerBeforeTheirTurnAreSkipped) {
    auto a = watched("a");
    auto b = a->addChild(watched("b"));
    auto d = b->addChild(watched("d"));
    auto c = a->addChild(watched("c"));
    onAdded = [&](DisplayObject* n) {
        if (n == b.get()) {
            b->removeChild(d.get());  // d was listed but is off the stage when its turn comes
            a->removeChild(c.get());
        }
    };
    stage->addChild(a);
    EXPECT_EQ(log, (Log{"added a", "added b", "removed d", "removed c"}));
}

TEST_F(Membership, RemovalByAListenerDuringRemovalIsNotRepeated) {
    auto a = watched("a");
    auto b = a->addChild(watched("b"));
    auto d = b->addChild(watched("d"));
    stage->addChild(a);
    log.clear();
    onRemoved = [&](DisplayObject* n) {
        if (n == a.get()) b->removeChild(d.get());
    };
    stage->removeChild(a.get());
    // d hears it once, from its own removal inside a's listener, and is then skipped.
    EXPECT_EQ(log, (Log{"removed a", "removed d", "removed b"}));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(d->parent(), nullptr);
}

// Moving within the same parent raises no events. Moving between two parents on the stage gives
// removed then added, moving to a parent off the stage gives only removed, and moving back gives
// only added.
TEST_F(Membership, MovesAndReparenting) {
    auto left = stage->addChild(node("left"));
    auto right = stage->addChild(node("right"));
    auto offStage = node("offStage");
    auto x = left->addChild(watched("x"));
    left->addChild(node("y"));
    log.clear();

    left->addChild(x);  // to the top of the same parent
    left->addChildAt(x, 0);
    EXPECT_TRUE(log.empty());

    right->addChild(x);
    EXPECT_EQ(log, (Log{"removed x", "added x"}));
    log.clear();
    offStage->addChild(x);
    EXPECT_EQ(log, Log{"removed x"});
    log.clear();
    left->addChild(x);
    EXPECT_EQ(log, Log{"added x"});
}

// parent's listener does not hear its child's added event.
TEST_F(Membership, EventsDoNotBubble) {
    auto parent = stage->addChild(watched("parent"));
    log.clear();
    parent->addChild(watched("child"));
    EXPECT_EQ(log, Log{"added child"});
}

}  // namespace
}  // namespace platform
