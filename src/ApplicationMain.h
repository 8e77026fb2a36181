#pragma once

#include <functional>
#include <memory>

#include "platform/AppSettings.h"
#include "platform/Application.h"
#include "platform/Preloader.h"
#include "platform/Value.h"

namespace torvane::vael {

// The program's entry: builds the start-up settings and their record, makes the application and its
// window, loads the assets, runs the main loop and ends the process with its result.
class ApplicationMain {
public:
    ApplicationMain() = delete;

    static void main();
    // Does not return: the process ends inside it.
    [[noreturn]] static void create();
    // Runs once, when the preloader has loaded the assets.
    static void start();
    // Stops the program with an error naming the maze sample unless a level can be made from it:
    // the sample is learnt and one level start's mazes are tried, on a random source of their own
    // so that the game's draws stay what they would be without the check. Without a manifest
    // nothing was loaded and there is nothing to check: that case only warns.
    static void checkMazeSample();

    // The start-up settings, exactly as the program builds them.
    static platform::AppSettings makeSettings();
    // The same as the settings record.
    static platform::RecordPtr makeConfig();

    static inline platform::AppSettings settings;
    static inline platform::RecordPtr config;
    static inline std::shared_ptr<platform::Preloader> preloader;

    // Makes the platform application and opens its window from the settings (the SDL one unless a
    // test puts another here).
    static inline std::function<std::shared_ptr<platform::Application>(const platform::AppSettings&)>
        makeApplication;

    static void resetForTests();

private:
    static inline std::shared_ptr<platform::Application> application;
};

}  // namespace torvane::vael
