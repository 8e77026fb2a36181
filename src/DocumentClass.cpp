#include "DocumentClass.h"

#include "platform/Event.h"

namespace torvane::vael {

std::shared_ptr<DocumentClass> DocumentClass::create(platform::Container& displayRoot) {
    auto root = std::make_shared<DocumentClass>();
    // The game's start reads the stage, which the object reaches only once it is in the tree.
    displayRoot.addChild(root);
    root->init();
    platform::Event added(platform::Event::ADDED_TO_STAGE);
    root->dispatchEvent(added);
    return root;
}

}  // namespace torvane::vael
