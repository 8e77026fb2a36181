/*
 * Keeps one process-wide view factory. By default it hands out views that do nothing, so entities
 * can run without a display; `install` replaces it and `installed` returns the current one.
 */
#include "gameobjects/ViewFactory.h"

namespace torvane::vael::gameobjects {
namespace {

// Rune view used before a real factory is installed; detaching does nothing.
class NullEntityView final : public EntityView {
public:
    void detach() override {}
};

class NullMonsterView final : public MonsterView {
public:
    void detach() override {}
    void offset(double, double) override {}
    void turn() override {}
    void respawn() override {}
    void damage(std::int32_t, double) override {}
};

class NullViewFactory final : public ViewFactory {
public:
    std::shared_ptr<EntityView> makeRuneView(const std::shared_ptr<Rune>&) override {
        return std::make_shared<NullEntityView>();
    }
    std::shared_ptr<MonsterView> makeMonsterView(const std::shared_ptr<Monster>&) override {
        return std::make_shared<NullMonsterView>();
    }
};

// Created on first use, so a lookup before any install gets the do-nothing factory.
std::shared_ptr<ViewFactory>& current() {
    static std::shared_ptr<ViewFactory> factory = std::make_shared<NullViewFactory>();
    return factory;
}

}  // namespace

void ViewFactory::install(std::shared_ptr<ViewFactory> factory) {
    // An empty pointer restores a fresh do-nothing factory rather than leaving no factory.
    current() = factory ? std::move(factory) : std::make_shared<NullViewFactory>();
}

// The reference lives only as long as the installed factory; a later `install` can release it.
ViewFactory& ViewFactory::installed() {
    return *current();
}

}  // namespace torvane::vael::gameobjects
