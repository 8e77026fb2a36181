#include "gameobjects/SFX.h"

#include "platform/Assets.h"
#include "platform/LocalStore.h"
#include "platform/Sound.h"
#include "utils/NullUtils.h"

namespace torvane::vael {
namespace {

struct State {
    std::optional<std::string> ambienceID;
    std::shared_ptr<platform::SoundChannel> ambience;
    std::shared_ptr<platform::LocalStore> so;
};

State& state() {
    static State s;
    return s;
}

void stopAmbience() {
    auto& s = state();
    if (!s.ambience) return;
    auto channel = std::move(s.ambience);
    s.ambience.reset();
    channel->stop();
}

}  // namespace

void SFX::startAmbience() {
    auto& s = state();
    // Never two loops at once: the one playing could not be stopped any more.
    stopAmbience();
    if (!s.ambienceID) return;
    if (auto sound = platform::Assets::getSound(*s.ambienceID)) s.ambience = sound->play(0, AMBIENCE_LOOPS);
}

void SFX::ambient(const std::optional<std::string>& id) {
    auto& s = state();
    if (id == s.ambienceID) return;
    stopAmbience();
    s.ambienceID = id;
    if (get_on() && id) startAmbience();
}

void SFX::play(const std::string& id) {
    if (!get_on()) return;
    if (auto sound = platform::Assets::getSound(id)) sound->play();
}

bool SFX::get_on() {
    auto& s = state();
    if (!s.so) s.so = platform::LocalStore::getLocal("settings");
    platform::Value stored = s.so->data().get("sound");
    // Anything but a truth value or a number (a damaged file, say) counts as nothing stored.
    if (!std::holds_alternative<bool>(stored) && !stored.isNumber()) return true;
    return utils::NullUtils::_bool(stored, true);
}

bool SFX::set_on(bool value) {
    if (value == get_on()) return value;
    auto& s = state();
    s.so->data().set("sound", value);
    // Written now, not only at exit, so a crash or a kill does not lose the choice.
    s.so->flush();
    if (value && s.ambienceID) startAmbience();
    if (!value) stopAmbience();
    return value;
}

void SFX::ambStop() {
    stopAmbience();
}

void SFX::ambStart() {
    if (state().ambienceID) startAmbience();
}

const std::optional<std::string>& SFX::ambienceID() {
    return state().ambienceID;
}

bool SFX::ambiencePlaying() {
    return state().ambience != nullptr;
}

void SFX::resetForTests() {
    auto& s = state();
    s.ambienceID.reset();
    s.ambience.reset();
    s.so.reset();
}

}  // namespace torvane::vael
