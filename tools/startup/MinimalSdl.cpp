// The yardstick for the game's start-up: a plain SDL2 program, linked with SDL2 alone, that starts
// as the game does and shows one frame. Same subsystems, the audio device asked for as the game's
// mixer asks for it, the same window (480 x 480, same flags) and the same renderer choice; then
// one frame of the background colour.
//
//   startup_minimal                        opens the window, shows one frame, quits
//   startup_minimal --hold SECONDS         keeps showing frames for that long (for its memory)
//   startup_minimal --run EXEC_NS FD       one measured start-up: writes "name value" lines to FD,
//                                          times in ms from EXEC_NS on the monotonic clock
//
// startup_probe runs it with --run, interleaved with the game's own start-ups.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What the game's mixer asks of SDL when it opens the default device.
void openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = [](void*, Uint8* stream, int len) {
        std::memset(stream, 0, static_cast<std::size_t>(len));
    };
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

void showFrame(SDL_Renderer* renderer) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xA1, 0xAD, 0xB3, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    const bool measured = argc == 4 && std::strcmp(argv[1], "--run") == 0;
    const double holdSeconds = argc == 3 && std::strcmp(argv[1], "--hold") == 0 ? std::atof(argv[2]) : 0;
    const std::int64_t exec = measured ? std::strtoll(argv[2], nullptr, 10) : 0;
    const std::int64_t mainEntered = nowNs();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 1;
    }
    openAudio();
    const int undefined = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(0));
    SDL_Window* window = SDL_CreateWindow("Vael", undefined, undefined, 480, 480,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const std::int64_t visible = nowNs();
    SDL_Renderer* renderer = window ? makeRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 1;
    }
    const std::int64_t rendererReady = nowNs();
    showFrame(renderer);
    const std::int64_t presented = nowNs();

    if (measured) {
        auto ms = [exec](std::int64_t t) { return static_cast<double>(t - exec) / 1e6; };
        char text[512];
        const int n =
            std::snprintf(text, sizeof text,
                          "exec_to_main %.3f\nexec_to_window_visible %.3f\nexec_to_renderer_ready %.3f\n"
                          "exec_to_first_present %.3f\nrenderer_ready_to_first_present %.3f\n",
                          ms(mainEntered), ms(visible), ms(rendererReady), ms(presented),
                          static_cast<double>(presented - rendererReady) / 1e6);
        if (n <= 0 || write(std::atoi(argv[3]), text, static_cast<std::size_t>(n)) < 0) return 1;
        // The figures are out; the way down is not part of them.
        std::_Exit(0);
    }
    for (const std::uint64_t end = SDL_GetTicks64() + static_cast<std::uint64_t>(holdSeconds * 1000);
         SDL_GetTicks64() < end;)
        showFrame(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
