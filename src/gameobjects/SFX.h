#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class LocalStore;
class SoundChannel;
}  // namespace platform

namespace torvane::vael {

// The game's sound control: the stored sound setting, one-shot sounds and the one looping
// background track. The setting is the field "sound" of the local store "settings"; none stored
// means on.
class SFX {
public:
    SFX() = delete;

    // Makes `id` the background track and starts it if sound is on; the same id again does nothing.
    static void ambient(const std::optional<std::string>& id);
    // Plays a sound once if sound is on.
    static void play(const std::string& id);
    static bool get_on();
    // Stores a changed setting at once and starts or stops the background track.
    static bool set_on(bool value);
    static void ambStop();
    // Starts the background track whatever the setting (replacing one that plays).
    static void ambStart();

    [[nodiscard]] static const std::optional<std::string>& ambienceID();
    [[nodiscard]] static bool ambiencePlaying();

    // Forgets the track, its channel and the store (tests).
    static void resetForTests();

    static constexpr int AMBIENCE_LOOPS = 1000;

private:
    static void startAmbience();
};

}  // namespace torvane::vael
