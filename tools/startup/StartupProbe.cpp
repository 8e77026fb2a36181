// Measures the game's start-up: from exec to the first presented frame that shows the title screen,
// split into phases. Each run is a fresh process that goes through the program's own start-up
// (ApplicationMain, the SDL application, the preloader, the first scene) with a clock read at the
// edges of each phase. The clock is read in front of a few SDL functions (this program defines
// them and hands on to the library's) and around the asset loader, so the game itself has no
// timing code.
//
//   startup_probe [--runs N] [--minimal PATH | --game-only] [--verbose]
//       runs N fresh processes of the game (default 15), each followed by a fresh process of the
//       minimal SDL2 program (startup_minimal, next to this one unless PATH is given), and prints
//       the fastest, the median and the slowest of each figure in milliseconds, then the two side
//       by side and their ratios; --verbose lets the programs' own output through
//
// "Window visible" is when SDL_CreateWindow returns: SDL maps the window and waits until the X
// server says it is mapped. Both programs read the clock the same way: the parent reads it just
// before the fork and hands it over; the child reads it at each mark.
//
// It must live next to the game (build/bin) to find the same assets. It needs a display; a
// headless machine can run it under Xvfb (scripts/measure-startup does).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "RealFunction.h"
#include "platform/Assets.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"

namespace {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What one run saw, in nanoseconds on the monotonic clock.
struct Marks {
    std::int64_t exec = 0;
    std::int64_t mainEntered = 0;
    std::int64_t sdlStart = 0, sdlUp = 0;
    std::int64_t sdlInitNs = 0, imageInitNs = 0, audioNs = 0;
    std::int64_t windowStart = 0, windowEnd = 0;
    std::int64_t rendererStart = 0, rendererEnd = 0;
    std::int64_t created = 0;
    std::int64_t loopStart = 0;
    std::int64_t lastPreload = 0;
    std::int64_t firstPresentEnd = 0;
    std::int64_t clear = 0;
    std::int64_t presentStart = 0, presentEnd = 0;
    std::int64_t mazeNs = 0;
    std::int64_t decodeNs = 0, lateDecodeNs = 0, waitNs = 0, loadingPresentNs = 0;
    std::int64_t imagesNs = 0, soundsNs = 0;
    int preloaded = 0, lateLoads = 0, frames = 0;
    std::string renderer;
    bool glLoaded = false;
};

Marks marks;
int resultFd = -1;
platform::SdlApplication* probed = nullptr;

bool preloaderDone() {
    const auto& preloader = torvane::vael::ApplicationMain::preloader;
    return preloader && preloader->done();
}

// Whether a GL library is mapped into this process.
bool glMapped() {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return false;
    char line[512];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, maps))
        found = std::strstr(line, "libGLX") || std::strstr(line, "libGL.so") || std::strstr(line, "libEGL") ||
                std::strstr(line, "_dri.so");
    std::fclose(maps);
    return found;
}

// The SDL loader, with a clock around each load: the preloaded ones and those loaded on first use
// before the title screen is shown.
class TimedLoader final : public platform::AssetLoader {
public:
    std::shared_ptr<platform::PixelBuffer> loadImage(const std::string& path) override {
        const std::int64_t start = nowNs();
        auto image = inner_.loadImage(path);
        count(start);
        if (!preloaderDone()) marks.imagesNs += nowNs() - start;
        return image;
    }
    std::shared_ptr<platform::Sound> loadSound(const std::string& path, bool music) override {
        const std::int64_t start = nowNs();
        auto sound = inner_.loadSound(path, music);
        count(start);
        if (!preloaderDone()) marks.soundsNs += nowNs() - start;
        return sound;
    }

private:
    static void count(std::int64_t start) {
        const std::int64_t end = nowNs();
        if (preloaderDone()) {
            marks.lateDecodeNs += end - start;
            ++marks.lateLoads;
        } else {
            marks.decodeNs += end - start;
            ++marks.preloaded;
            marks.lastPreload = end;
        }
    }

    platform::SdlAssetLoader inner_;
};

double ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

void report() {
    const Marks& m = marks;
    std::string out;
    auto line = [&out](const char* name, double value) {
        char text[128];
        std::snprintf(text, sizeof text, "%s %.3f\n", name, value);
        out += text;
    };
    line("exec_to_main", ms(m.mainEntered - m.exec));
    line("sdl_start", ms(m.sdlUp - m.sdlStart));
    line("  of_which_sdl_init_video", ms(m.sdlInitNs));
    line("  of_which_image_init", ms(m.imageInitNs));
    line("  of_which_audio", ms(m.audioNs));
    line("settings_folder", ms(m.windowStart - m.sdlUp));
    line("window", ms(m.windowEnd - m.windowStart));
    line("renderer", ms(m.rendererEnd - m.rendererStart));
    line("ours_total", ms(m.presentStart - m.rendererEnd));
    line("  stage_manifest_preloader", ms(m.loopStart - m.rendererEnd));
    line("  assets", ms(m.lastPreload - m.loopStart));
    line("    of_which_decoding", ms(m.decodeNs));
    line("      images", ms(m.imagesNs));
    line("      sounds", ms(m.soundsNs));
    line("    of_which_paced_waits", ms(m.waitNs));
    line("    of_which_loading_presents", ms(m.loadingPresentNs));
    line("  first_scene", ms(m.clear - m.lastPreload));
    line("    of_which_first_use_loads", ms(m.lateDecodeNs));
    line("    maze_model_alone_after", ms(m.mazeNs));
    line("  first_draw", ms(m.presentStart - m.clear));
    line("first_present", ms(m.presentEnd - m.presentStart));
    line("exec_to_window_visible", ms(m.windowEnd - m.exec));
    line("exec_to_renderer_ready", ms(m.rendererEnd - m.exec));
    line("exec_to_any_present", ms(m.firstPresentEnd - m.exec));
    line("exec_to_title_present", ms(m.presentEnd - m.exec));
    line("assets_preloaded", m.preloaded);
    line("assets_loaded_on_first_use", m.lateLoads);
    line("loading_frames", m.frames);
    line("gl_library_loaded", m.glLoaded ? 1 : 0);
    line("audio_device_open", platform::SdlAudio::isOpen() ? 1 : 0);
    out += "renderer_name " + m.renderer + "\n";
    if (write(resultFd, out.data(), out.size()) < 0) std::perror("startup_probe");
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    REAL(SDL_Init);
    const std::int64_t start = nowNs();
    const int result = real(flags);
    marks.sdlInitNs += nowNs() - start;
    return result;
}

int IMG_Init(int flags) {
    REAL(IMG_Init);
    const std::int64_t start = nowNs();
    const int result = real(flags);
    marks.imageInitNs += nowNs() - start;
    return result;
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    REAL(Mix_OpenAudio);
    const std::int64_t start = nowNs();
    const int result = real(frequency, format, channels, chunksize);
    marks.audioNs += nowNs() - start;
    return result;
}

int SDL_InitSubSystem(Uint32 flags) {
    REAL(SDL_InitSubSystem);
    const std::int64_t start = nowNs();
    const int result = real(flags);
    if (flags & SDL_INIT_AUDIO) marks.audioNs += nowNs() - start;
    return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    REAL(SDL_CreateWindow);
    marks.windowStart = nowNs();
    SDL_Window* window = real(title, x, y, w, h, flags);
    marks.windowEnd = nowNs();
    return window;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    REAL(SDL_CreateRenderer);
    if (marks.rendererStart == 0) marks.rendererStart = nowNs();
    SDL_Renderer* renderer = real(window, index, flags);
    marks.rendererEnd = nowNs();
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) marks.renderer = info.name;
    return renderer;
}

int SDL_PollEvent(SDL_Event* event) {
    REAL(SDL_PollEvent);
    if (marks.loopStart == 0) marks.loopStart = nowNs();
    return real(event);
}

void SDL_Delay(Uint32 ms) {
    REAL(SDL_Delay);
    const std::int64_t start = nowNs();
    real(ms);
    if (!preloaderDone()) marks.waitNs += nowNs() - start;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    marks.clear = nowNs();
    return real(renderer);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    const bool title = preloaderDone();
    const std::int64_t start = nowNs();
    real(renderer);
    const std::int64_t end = nowNs();
    if (marks.firstPresentEnd == 0) marks.firstPresentEnd = end;
    if (!title) {
        ++marks.frames;
        marks.loadingPresentNs += end - marks.clear;
        return;
    }
    if (!probed || marks.presentEnd != 0) return;
    marks.presentStart = start;
    marks.presentEnd = end;
    marks.glLoaded = glMapped();
    // The start-up's maze check once more, alone, to tell its share of the first scene.
    const std::int64_t mazeStart = nowNs();
    torvane::vael::ApplicationMain::checkMazeSample();
    marks.mazeNs = nowNs() - mazeStart;
    report();
    probed->stop();
}

}  // extern "C"

namespace {

using platform::Application;
using platform::AppSettings;
using torvane::vael::ApplicationMain;

// One measured start-up, in this process; ends the process.
[[noreturn]] void measuredRun(std::int64_t exec) {
    marks.exec = exec;
    marks.mainEntered = nowNs();
    ApplicationMain::makeApplication = [](const AppSettings& s) -> std::shared_ptr<Application> {
        marks.sdlStart = nowNs();
        auto app = std::make_shared<platform::SdlApplication>();
        marks.sdlUp = nowNs();
        platform::Assets::setLoader(std::make_shared<TimedLoader>());
        app->create(s);
        marks.created = nowNs();
        probed = app.get();
        return app;
    };
    ApplicationMain::main();
    std::_Exit(1);  // main ends the process itself
}

struct Figures {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> values;
    std::map<std::string, std::string> words;
};

// Reads one run's "name value" lines.
void collect(const std::string& text, Figures& figures) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t space = line.rfind(' ');
        if (space == std::string::npos || space == 0) continue;
        const std::string name = line.substr(0, space);
        if (!figures.values.count(name) && !figures.words.count(name)) figures.order.push_back(name);
        char* rest = nullptr;
        const double value = std::strtod(line.c_str() + space + 1, &rest);
        if (rest && *rest == '\0' && name != "renderer_name") {
            figures.values[name].push_back(value);
        } else {
            figures.words[name] = line.substr(space + 1);
        }
    }
}

// Starts `program --run <exec> <fd>` as a fresh process, the clock read just before the fork;
// gives what it reported, empty on failure.
std::string runOnce(const std::string& program, bool verbose) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    const std::int64_t exec = nowNs();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        close(fds[0]);
        // The programs' own warnings (no audio device on a headless machine, and the like) would
        // only interleave with the table.
        if (!verbose) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]), start = std::to_string(exec);
        execl(program.c_str(), program.c_str(), "--run", start.c_str(), fd.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

double nth(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

double median(const std::vector<double>& values) {
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printRow(const std::string& name, const std::vector<double>& v) {
    if (v.empty()) {
        std::printf("%-44s %9s\n", name.c_str(), "-");
        return;
    }
    std::printf("%-44s %9.1f %9.1f %9.1f\n", name.c_str(), nth(v, 0), median(v), nth(v, 1));
}

void printRatioRow(const std::string& name, const std::vector<double>& v) {
    if (v.empty()) return;
    std::printf("%-44s %9.2f %9.2f %9.2f\n", name.c_str(), nth(v, 0), median(v), nth(v, 1));
}

std::string loadAverage() {
    FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return "?";
    double a = 0, b = 0, c = 0;
    const int read = std::fscanf(f, "%lf %lf %lf", &a, &b, &c);
    std::fclose(f);
    if (read != 3) return "?";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", a, b, c);
    return text;
}

// Each game run's figure divided by the minimal run right after it; runs of which either side
// reported nothing are left out.
std::vector<double> pairRatios(const std::vector<std::string>& game, const std::vector<std::string>& minimal,
                               const std::string& gameName, const std::string& minimalName) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < game.size() && i < minimal.size(); ++i) {
        Figures g, m;
        collect(game[i], g);
        collect(minimal[i], m);
        if (g.values[gameName].empty() || m.values[minimalName].empty()) continue;
        if (m.values[minimalName][0] > 0) ratios.push_back(g.values[gameName][0] / m.values[minimalName][0]);
    }
    return ratios;
}

int runAll(const std::string& self, const std::string& minimalProgram, int runs, bool verbose) {
    const std::string loadBefore = loadAverage();
    std::vector<std::string> gameTexts, minimalTexts;
    Figures game, minimal;
    for (int i = 0; i < runs; ++i) {
        gameTexts.push_back(runOnce(self, verbose));
        if (gameTexts.back().empty())
            std::fprintf(stderr, "startup_probe: game run %d reported nothing\n", i + 1);
        collect(gameTexts.back(), game);
        if (minimalProgram.empty()) continue;
        minimalTexts.push_back(runOnce(minimalProgram, verbose));
        if (minimalTexts.back().empty())
            std::fprintf(stderr, "startup_probe: minimal run %d reported nothing\n", i + 1);
        collect(minimalTexts.back(), minimal);
    }
    const auto& gameRuns = game.values["exec_to_title_present"];
    if (gameRuns.empty()) return 1;

    std::printf("Start-up of the game, %zu runs", gameRuns.size());
    if (!minimalProgram.empty())
        std::printf(", interleaved with %zu of the minimal SDL2 program (game, minimal, game, ...)",
                    minimal.values["exec_to_first_present"].size());
    std::printf("\n%ld cores, load average %s before, %s after\n", sysconf(_SC_NPROCESSORS_ONLN),
                loadBefore.c_str(), loadAverage().c_str());

    std::printf("\nThe game's phases, ms %*s %9s %9s %9s\n", 22, "", "min", "median", "max");
    for (const auto& name : game.order) {
        if (auto it = game.words.find(name); it != game.words.end()) {
            std::printf("%-44s %s\n", name.c_str(), it->second.c_str());
            continue;
        }
        printRow(name, game.values[name]);
    }

    std::printf("\nSide by side, ms %*s %9s %9s %9s\n", 27, "", "min", "median", "max");
    printRow("game:    exec -> main", game.values["exec_to_main"]);
    if (!minimalProgram.empty()) printRow("minimal: exec -> main", minimal.values["exec_to_main"]);
    printRow("game:    exec -> window visible", game.values["exec_to_window_visible"]);
    if (!minimalProgram.empty())
        printRow("minimal: exec -> window visible", minimal.values["exec_to_window_visible"]);
    printRow("game:    exec -> first frame presented", game.values["exec_to_any_present"]);
    if (!minimalProgram.empty())
        printRow("minimal: exec -> first frame presented", minimal.values["exec_to_first_present"]);
    printRow("game:    exec -> title presented", game.values["exec_to_title_present"]);
    printRow("game:    ours, renderer ready -> title present", game.values["ours_total"]);
    printRow("game:    title present (the call)", game.values["first_present"]);
    if (!minimalProgram.empty())
        printRow("minimal: renderer ready -> frame presented",
                 minimal.values["renderer_ready_to_first_present"]);

    if (!minimalProgram.empty()) {
        std::printf("\nGame / minimal, each game run over the minimal run after it\n");
        std::printf("%-44s %9s %9s %9s\n", "", "min", "median", "max");
        const auto visible =
            pairRatios(gameTexts, minimalTexts, "exec_to_window_visible", "exec_to_window_visible");
        printRatioRow("exec -> window visible", visible);
        printRatioRow("exec -> first frame presented",
                      pairRatios(gameTexts, minimalTexts, "exec_to_any_present", "exec_to_first_present"));
        const auto& g = game.values["exec_to_window_visible"];
        const auto& m = minimal.values["exec_to_window_visible"];
        if (!g.empty() && !m.empty())
            std::printf("%-44s %9s %9.2f\n", "exec -> window visible, ratio of the medians", "",
                        median(g) / median(m));
    }

    const auto& frames = game.values["loading_frames"];
    const auto withLoadingFrame = std::count_if(frames.begin(), frames.end(), [](double f) { return f > 0; });
    std::printf("\nLoading frame presented before the title: in %ld of %zu runs\n",
                static_cast<long>(withLoadingFrame), frames.size());
    return 0;
}

std::string besideSelf(const std::string& name) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string self(path, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0) {
        resultFd = std::atoi(argv[3]);
        measuredRun(std::strtoll(argv[2], nullptr, 10));
    }
    int runs = 15;
    bool verbose = false;
    std::string minimalProgram = besideSelf("startup_minimal");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--minimal") == 0 && i + 1 < argc) {
            minimalProgram = argv[++i];
        } else if (std::strcmp(argv[i], "--game-only") == 0) {
            minimalProgram.clear();
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--minimal PATH | --game-only] [--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!minimalProgram.empty() && access(minimalProgram.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "startup_probe: no %s; measuring the game alone\n", minimalProgram.c_str());
        minimalProgram.clear();
    }
    try {
        return runAll("/proc/self/exe", minimalProgram, runs, verbose);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_probe: %s\n", e.what());
        return 1;
    }
}
