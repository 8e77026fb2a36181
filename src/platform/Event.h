#pragma once

#include <string>
#include <string_view>

namespace platform {

class EventDispatcher;

// Something that happened to a dispatcher (a node, the stage, a timer), handed to its listeners.
// The dispatcher fills in `target` (where it was dispatched) and `currentTarget` (whose listeners run
// now; differs from the target while a bubbling event climbs the tree). Both are non-owning and only
// meaningful during the dispatch.
class Event {
public:
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view FULLSCREEN = "fullScreen";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    [[nodiscard]] const std::string& type() const { return type_; }
    [[nodiscard]] bool bubbles() const { return bubbles_; }
    [[nodiscard]] bool cancelable() const { return cancelable_; }
    [[nodiscard]] EventDispatcher* target() const { return target_; }
    [[nodiscard]] EventDispatcher* currentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
