/*
 * Stands in for the platform's application and window in tests. The window owns a renderer and a
 * stage sized 480 x 480, and it never reports fullscreen. The application makes itself current on
 * construction and clears that on destruction only if it still holds it, so a newer instance stays
 * in place.
 */
#pragma once

#include <memory>

#include "platform/Application.h"
#include "platform/Stage.h"
#include "support/TestExit.h"

namespace testing_support {

class FakeWindow final : public platform::Window {
public:
    FakeWindow() : stage_(std::make_shared<platform::Stage>(this)) { stage_->setSize(480, 480); }
    // Detaches the stage from this window first, since stagePtr lets the stage outlive it.
    ~FakeWindow() override { stage_->setWindow(nullptr); }

    platform::Renderer& renderer() override { return renderer_; }
    platform::Stage& stage() override { return *stage_; }
    const std::shared_ptr<platform::Stage>& stagePtr() const { return stage_; }
    void resize(int width, int height) override {
        // Counted so tests can tell how often a new size was asked for; the stage takes the new
        // size at once.
        ++resizeRequests;
        width_ = width;
        height_ = height;
        stage_->setSize(width, height);
    }
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    [[nodiscard]] bool fullscreen() const override { return false; }

    int resizeRequests = 0;

private:
    platform::Renderer renderer_;
    std::shared_ptr<platform::Stage> stage_;
    int width_ = 480;
    int height_ = 480;
};

// The current application while it lives; `exit` raises the exit event, then throws TestExit.
class FakeApplication final : public platform::Application {
public:
    FakeApplication() { setCurrent(this); }
    ~FakeApplication() override {
        if (current() == this) setCurrent(nullptr);
    }
    platform::Window& window() override { return window_; }
    FakeWindow& fakeWindow() { return window_; }
    int exec() override { return 0; }
    [[noreturn]] void exit(int code) override {
        onExit.dispatch(code);
        throw TestExit{code};
    }

private:
    FakeWindow window_;
};

}  // namespace testing_support
