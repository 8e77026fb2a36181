/*
 * Checks dumpTree. Each node gives one line, indented two spaces per level, with its type, its
 * quoted name when it has one, position, scale, rotation to six significant figures (33.333333
 * shows as 33.3333) and alpha. "hidden" and the blend mode follow only for nodes that set them.
 */
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Container.h"

namespace {

TEST(TreeDumpTest, OneLinePerNodeIndentedByDepth) {
    auto root = std::make_shared<platform::Container>();
    root->setName("root");
    auto child = root->addChild(std::make_shared<platform::Container>());
    child->setX(-8);
    child->setY(2.5);
    child->setScaleX(-1);
    child->setRotation(33.333333);
    child->setAlpha(0.25);
    child->setBlendMode(platform::BlendMode::Multiply);
    auto leaf = child->addChild(std::make_shared<platform::DisplayObject>());
    leaf->setVisible(false);
    leaf->setBlendMode(platform::BlendMode::Add);

    EXPECT_EQ(testing_support::dumpTree(*root),
              "Container \"root\" x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Container x=-8 y=2.5 sx=-1 sy=1 rot=33.3333 alpha=0.25 multiply\n"
              "    DisplayObject x=0 y=0 sx=1 sy=1 rot=0 alpha=1 hidden add\n");
}

}  // namespace
