#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/NoDestructor.h"
#include "platform/sdl/SdlSound.h"

namespace platform {
namespace {

struct State {
    bool open = false;
    int frequency = 0;
    int frameBytes = 0;
    std::vector<std::uint64_t> latest;
    std::vector<SdlSound*> sounds;
    // Never reset, so a handle from an earlier device can never match a play on a later one.
    std::uint64_t nextGeneration = 1;
};

// Never destroyed: the application may close the device from a static destructor that runs after
// this file's would have.
State& state() {
    static NoDestructor<State> s;
    return *s;
}

}  // namespace

bool SdlAudio::open() {
    State& s = state();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("SdlAudio", std::string("No audio device, the game goes on without sound: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("SdlAudio", std::string("No audio device, the game goes on without sound: ") + Mix_GetError());
        // The subsystem stays up until SDL_Quit: quitting it here waits for the audio driver's
        // device-watching thread, up to a tenth of a second, on the way to the window.
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency;
    s.frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    s.latest.assign(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)), 0);
    s.open = true;
    return true;
}

void SdlAudio::close() {
    State& s = state();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    for (SdlSound* sound : std::exchange(s.sounds, {}))
        sound->release();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.frequency = 0;
    s.frameBytes = 0;
    s.latest.clear();
}

bool SdlAudio::isOpen() {
    return state().open;
}

std::uint64_t SdlAudio::started(int channel) {
    State& s = state();
    std::uint64_t generation = s.nextGeneration++;
    if (channel >= 0 && static_cast<std::size_t>(channel) < s.latest.size())
        s.latest[static_cast<std::size_t>(channel)] = generation;
    return generation;
}

bool SdlAudio::isLatest(int channel, std::uint64_t generation) {
    const State& s = state();
    return s.open && channel >= 0 && static_cast<std::size_t>(channel) < s.latest.size() &&
           s.latest[static_cast<std::size_t>(channel)] == generation;
}

int SdlAudio::frameBytes() {
    return state().frameBytes;
}

int SdlAudio::frequency() {
    return state().frequency;
}

void SdlAudio::adopt(SdlSound& sound) {
    state().sounds.push_back(&sound);
}

void SdlAudio::forget(SdlSound& sound) {
    std::erase(state().sounds, &sound);
}

}  // namespace platform
