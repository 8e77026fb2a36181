/*
 * Recording sprites and a view factory turn every call the rules make on the view side into one
 * line of text in a shared ViewLog. The factory logs each entity as it looks when its sprite is
 * made: position, hp, boss status, shown card and whether it exists. It then returns a recording
 * view that logs later calls under the same label. Tests compare the log with expected strings.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/HeroView.h"
#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"

namespace rules_testing {

namespace go = torvane::vael::gameobjects;

// %g keeps the text short: -16 prints as -16 and 0.5 as 0.5, with no trailing zeros.
inline std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

inline const char* name(go::RuneType t) {
    switch (t) {
        case go::RuneType::FIRE:
            return "FIRE";
        case go::RuneType::BLOOD:
            return "BLOOD";
        case go::RuneType::ROAD:
            return "ROAD";
    }
    // This is reached only for a value outside the listed enumerators.
    return "?";
}

inline const char* name(go::Card c) {
    switch (c) {
        case go::Card::WEAK:
            return "WEAK";
        case go::Card::NORMAL:
            return "NORMAL";
        case go::Card::STRONG:
            return "STRONG";
    }
    return "?";
}

// Every call the rules make on sprites, in order, as text. Each sprite notes what its entity looked
// like when the sprite was made, which shows the entity was complete by then.
struct ViewLog {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

class RecordingRuneView : public go::EntityView {
public:
    RecordingRuneView(std::shared_ptr<ViewLog> log, std::string label)
        : log_(std::move(log)), label_(std::move(label)) {}
    // Rune sprites record only detach.
    void detach() override { log_->add(label_ + " detach"); }

private:
    std::shared_ptr<ViewLog> log_;
    std::string label_;
};

class RecordingMonsterView : public go::MonsterView {
public:
    // The monster is held weakly, so the sprite does not keep its entity alive. respawn reads the
    // monster's position and hp at the time of the call, not at creation.
    RecordingMonsterView(std::shared_ptr<ViewLog> log, std::string label, std::weak_ptr<go::Monster> monster)
        : log_(std::move(log)), label_(std::move(label)), monster_(std::move(monster)) {}
    void detach() override { log_->add(label_ + " detach"); }
    void offset(double dx, double dy) override { log_->add(label_ + " offset " + num(dx) + "," + num(dy)); }
    void turn() override { log_->add(label_ + " turn"); }
    void respawn() override {
        auto m = monster_.lock();
        log_->add(label_ + " respawn at " + std::to_string(m->x) + "," + std::to_string(m->y) + " hp " +
                  std::to_string(m->hp));
    }
    // The amount and direction are logged as given, for example "M1 damage 2 0.5".
    void damage(std::int32_t n, double dir) override {
        log_->add(label_ + " damage " + std::to_string(n) + " " + num(dir));
    }

private:
    std::shared_ptr<ViewLog> log_;
    std::string label_;
    std::weak_ptr<go::Monster> monster_;
};

class RecordingHeroView : public go::HeroView {
public:
    explicit RecordingHeroView(std::shared_ptr<ViewLog> log) : log_(std::move(log)) {}
    void damage(std::int32_t n, double dir) override {
        log_->add("hero damage " + std::to_string(n) + " " + num(dir));
    }

private:
    std::shared_ptr<ViewLog> log_;
};

// Labels sprites R1, R2, ... and M1, M2, ... in the order they are made.
class RecordingViewFactory : public go::ViewFactory {
public:
    explicit RecordingViewFactory(std::shared_ptr<ViewLog> log) : log_(std::move(log)) {}

    std::shared_ptr<go::EntityView> makeRuneView(const std::shared_ptr<go::Rune>& rune) override {
        // Counters belong to one factory and count each kind separately, so the first rune and the
        // first monster are R1 and M1. Installing a new factory restarts the numbering.
        std::string label = "R" + std::to_string(++runes_);
        log_->add(label + " made " + name(rune->type) + " at " + std::to_string(rune->x) + "," +
                  std::to_string(rune->y) + (rune->exists ? " existing" : " not existing"));
        return std::make_shared<RecordingRuneView>(log_, label);
    }
    std::shared_ptr<go::MonsterView> makeMonsterView(const std::shared_ptr<go::Monster>& monster) override {
        std::string label = "M" + std::to_string(++monsters_);
        // The boss tag compares Monster::boss with this monster when the sprite is made. It
        // appears only if the boss was set before the sprite was requested.
        log_->add(label + " made at " + std::to_string(monster->x) + "," + std::to_string(monster->y) +
                  " hp " + std::to_string(monster->hp) + (go::Monster::boss == monster ? " boss" : "") +
                  " shows " + name(monster->deck.hand) + (monster->exists ? " existing" : " not existing"));
        return std::make_shared<RecordingMonsterView>(log_, label, monster);
    }

private:
    std::shared_ptr<ViewLog> log_;
    int runes_ = 0;
    int monsters_ = 0;
};

}  // namespace rules_testing
