/*
 * Fake sound objects write plays and stops into one shared SoundLog, so tests can check the order
 * of audio calls as text. installFakeSounds registers one FakeSound per game sound id in a new
 * AssetLibrary. Each play creates a FakeChannel labelled with the id and a per-sound play number.
 * That channel is also kept in channels, so a test can reach it later and see whether it was
 * stopped.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Sound.h"
#include "support/ScopedAssets.h"

namespace rules_testing {

// What was played and stopped, in order: "play step 0 0", "stop ambience#1".
struct SoundLog {
    std::vector<std::string> events;
};

class FakeChannel : public platform::SoundChannel {
public:
    FakeChannel(std::shared_ptr<SoundLog> log, std::string label)
        : log_(std::move(log)), label_(std::move(label)) {}
    void stop() override {
        // Only the first stop is logged. Later calls return early, so a channel appears stopped
        // once.
        if (stopped_) return;
        stopped_ = true;
        log_->events.push_back("stop " + label_);
    }
    bool stopped_ = false;

private:
    std::shared_ptr<SoundLog> log_;
    std::string label_;
};

class FakeSound : public platform::Sound {
public:
    FakeSound(std::shared_ptr<SoundLog> log, std::string id) : log_(std::move(log)), id_(std::move(id)) {}
    std::shared_ptr<platform::SoundChannel> play(double startMs, int loops) override {
        // Plays are numbered from 1 for each sound separately, so the second play of "step" is
        // labelled step#2 whatever other sounds played in between.
        std::string label = id_ + "#" + std::to_string(++plays_);
        // The start time is cut to whole milliseconds in the log, so 250.9 is written as 250.
        log_->events.push_back("play " + label + " from " + std::to_string(static_cast<int>(startMs)) +
                               " loops " + std::to_string(loops));
        auto channel = std::make_shared<FakeChannel>(log_, label);
        channels.push_back(channel);
        return channel;
    }
    std::vector<std::shared_ptr<FakeChannel>> channels;

private:
    std::shared_ptr<SoundLog> log_;
    std::string id_;
    int plays_ = 0;
};

// The game's sounds as fakes in a fresh "default" library, for the rest of the assets' scope.
inline std::shared_ptr<SoundLog> installFakeSounds(testing_support::ScopedAssets& assets) {
    auto log = std::make_shared<SoundLog>();
    auto library = std::make_shared<platform::AssetLibrary>();
    for (const char* id : {"ambience", "other", "step", "attack", "rune_fire", "rune_blood", "rune_way"}) {
        library->addSound(id, std::make_shared<FakeSound>(log, id));
    }
    assets.use(library);
    return log;
}

}  // namespace rules_testing
