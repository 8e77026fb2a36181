#pragma once

#include <memory>

#include "platform/Signal.h"

namespace platform {

class Preloader;
class Stage;

// The window's renderer; `onRender` is raised once per frame, after the frame was drawn.
class Renderer {
public:
    virtual ~Renderer() = default;
    Signal<> onRender;
};

class Window {
public:
    virtual ~Window() = default;

    virtual Renderer& renderer() = 0;
    virtual Stage& stage() = 0;
    // Asks the window for a new size (in window pixels); asking for its present size does nothing.
    virtual void resize(int width, int height) = 0;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    [[nodiscard]] virtual bool fullscreen() const = 0;

    Signal<> onActivate;    // focus in
    Signal<> onDeactivate;  // focus out
};

// The running application: its one window, its main loop and its exit.
class Application {
public:
    virtual ~Application() = default;

    // The application now running (there is one per process), or nullptr.
    static Application* current();
    static void setCurrent(Application* app);

    virtual Window& window() = 0;
    // The preloader whose loading the main loop drives until it completes.
    virtual void setPreloader(std::shared_ptr<Preloader> /*preloader*/) {}
    // Runs the main loop until it ends by itself; gives its exit code.
    virtual int exec() = 0;
    // Raises `onExit`, writes the settings stores, flushes output and ends the process with `code`.
    [[noreturn]] virtual void exit(int code) = 0;

    Signal<int> onExit;
};

}  // namespace platform
