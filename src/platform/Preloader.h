#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Signal.h"

namespace platform {

class Container;
class Stage;

// Loads the assets of its libraries that are marked for preloading, as many per frame as fit in a
// frame's time (at least one), showing a thin progress bar on the stage meanwhile; then removes the bar and
// raises `onComplete` once. The first frame may take longer: a load that ends within it shows no loading
// frame at all, and the first screen is the first frame shown. An asset that cannot be loaded is reported
// by its library and skipped: loading always completes.
class Preloader {
public:
    Preloader();
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    // Shows the bar on `stage` (optional) and starts loading with the next `update`.
    void load(Stage* stage = nullptr);
    // One frame of loading; the application's loop calls it every frame.
    void update();

    [[nodiscard]] bool loading() const { return started_ && !done_; }
    [[nodiscard]] bool done() const { return done_; }
    // Loaded so far, 0 to 1.
    [[nodiscard]] double progress() const;

    Signal<> onComplete;

    // Milliseconds of loading one frame starts assets within, so that a slow load still moves the
    // bar every frame.
    static constexpr std::int64_t FRAME_BUDGET_MS = 8;
    // The same for the first frame. Nothing is on the screen yet, and showing a bar costs a frame
    // (the first one drawn is the dearest): a load that ends within about a tenth of a second goes
    // straight to the first screen.
    static constexpr std::int64_t FIRST_FRAME_BUDGET_MS = 100;

private:
    void drawBar();

    struct Pending {
        std::shared_ptr<AssetLibrary> library;
        std::string id;
    };
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::vector<Pending> pending_;
    std::size_t next_ = 0;
    int frames_ = 0;
    bool started_ = false;
    bool done_ = false;
    Stage* stage_ = nullptr;
    std::shared_ptr<Container> bar_;
};

}  // namespace platform
