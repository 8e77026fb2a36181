// One frame of a play-screen-like scene at 480 x 480 (the logical 160 x 160 screen at scale 3), as
// the game draws it and as a plain SDL program draws the same quads, measured as interleaved pairs
// (ours, plain, ours, plain, ...) on one target, so that both see the same machine at the same
// moment. Two targets, each its own benchmark:
//  - BM_WindowFrame: a real window with SDL's default renderer, as the game opens it (GL, with
//    SDL's batching, where the machine has GL; under Xvfb that is Mesa's software rasteriser), but
//    without vsync, so that the present measures the drawing and not a wait for the display;
//  - BM_SurfaceFrame: SDL's software renderer on a surface, no window: each call rasterises at once.
//
// Our frame: the update (the stage's enter-frame broadcast and the tick: tweens, clips, particles,
// whatever the screen runs between two drawings), the submission (our renderer walking the display
// tree and handing draws to SDL), then SDL_RenderPresent. The plain frame: the replay of exactly
// the SDL calls our renderer made for that frame (recorded by SDL functions this program puts in
// front of the library's, on a pass that draws nothing), with the same textures, blend modes,
// rotations, flips and alpha, setting a texture's state only when it changes within the frame and
// without clip rectangles; then SDL_RenderPresent.
//
// Reported per frame, as medians over the pairs: our update, submission and whole frame; the
// replay's submission and whole frame; the whole-frame ratio ours / plain, and our own time
// (update + submission), and each part alone, against the replay's submission; each ratio is the
// median of the pairs' ratios. Also the SDL calls of both, the heap allocations (operator new)
// during our submission and present, and the share of pixels in which our picture and the
// replay's differ. The "Time" column is one pair. A summary in plain words follows the table.
//
//   RendererBench [--pairs N] [Google Benchmark flags]      N defaults to 1000
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "gameobjects/Land.h"
#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "golden/GoldenMaze.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/Manifest.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSettings.h"
#include "platform/sdl/SdlWindow.h"
#include "startup/RealFunction.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "utils/Updater.h"
#include "visuals/Fog.h"
#include "visuals/Header.h"
#include "visuals/HeroSprite.h"
#include "visuals/MonsterSprite.h"
#include "visuals/RuneSprite.h"
#include "visuals/SpriteFactory.h"
#include "visuals/Swirl.h"
#include "visuals/Terrain.h"

// ---- Heap allocations, counted only while measuring ----

namespace {
bool countAllocations = false;
std::int64_t allocations = 0;

void* allocate(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// ---- SDL calls: counted, and recorded when asked ----

namespace {

std::int64_t sdlCalls = 0;

// What our renderer handed to SDL, in order.
struct Op {
    enum Kind { COPY, GEOMETRY, FILL } kind;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    bool pivot = false;
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_Rect rect{};
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // Which state calls the replay makes before the draw.
    bool setBlend = true, setColor = true, setAlpha = true;
};

struct Recording {
    bool on = false;
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int clips = 0;  // clip rectangles set (not replayed)

    void clear() {
        ops.clear();
        vertices.clear();
        indices.clear();
        clips = 0;
    }
} recording;

// While recording, draws are kept and not handed on: a batching renderer would otherwise queue them,
// and the driver draw them within the next measured present. State calls still go through, so that
// SDL's textures keep the state our renderer believes they have.
bool drawing() {
    return !recording.on;
}

}  // namespace

extern "C" {

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                      const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center,
                      const SDL_RendererFlip flip) {
    REAL(SDL_RenderCopyExF);
    ++sdlCalls;
    if (recording.on) {
        Op op{Op::COPY};
        op.texture = texture;
        op.src = *srcrect;
        op.dst = *dstrect;
        op.angle = angle;
        op.pivot = center != nullptr;
        if (center) op.center = *center;
        op.flip = flip;
        SDL_GetTextureBlendMode(texture, &op.blend);
        SDL_GetTextureColorMod(texture, &op.r, &op.g, &op.b);
        SDL_GetTextureAlphaMod(texture, &op.a);
        recording.ops.push_back(op);
    }
    return drawing() ? real(renderer, texture, srcrect, dstrect, angle, center, flip) : 0;
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    REAL(SDL_RenderGeometry);
    ++sdlCalls;
    if (recording.on) {
        Op op{Op::GEOMETRY};
        op.texture = texture;
        if (texture)
            SDL_GetTextureBlendMode(texture, &op.blend);
        else
            SDL_GetRenderDrawBlendMode(renderer, &op.blend);
        op.firstVertex = recording.vertices.size();
        op.vertexCount = static_cast<std::size_t>(num_vertices);
        op.firstIndex = recording.indices.size();
        op.indexCount = static_cast<std::size_t>(num_indices);
        recording.vertices.insert(recording.vertices.end(), vertices, vertices + num_vertices);
        recording.indices.insert(recording.indices.end(), indices, indices + num_indices);
        recording.ops.push_back(op);
    }
    return drawing() ? real(renderer, texture, vertices, num_vertices, indices, num_indices) : 0;
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderFillRect);
    ++sdlCalls;
    if (recording.on) {
        Op op{Op::FILL};
        op.rect = *rect;
        SDL_GetRenderDrawBlendMode(renderer, &op.blend);
        SDL_GetRenderDrawColor(renderer, &op.r, &op.g, &op.b, &op.a);
        recording.ops.push_back(op);
    }
    return drawing() ? real(renderer, rect) : 0;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    ++sdlCalls;
    return drawing() ? real(renderer) : 0;
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    ++sdlCalls;
    if (recording.on && rect) ++recording.clips;
    return real(renderer, rect);
}

#define COUNTED(ret, name, params, args) \
    ret name params {                    \
        REAL(name);                      \
        ++sdlCalls;                      \
        return real args;                \
    }

COUNTED(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m))
COUNTED(int, SDL_SetTextureColorMod, (SDL_Texture * t, Uint8 r, Uint8 g, Uint8 b), (t, r, g, b))
COUNTED(int, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 a), (t, a))
COUNTED(int, SDL_QueryTexture, (SDL_Texture * t, Uint32* f, int* a, int* w, int* h), (t, f, a, w, h))
COUNTED(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m))
COUNTED(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca),
        (r, cr, cg, cb, ca))
COUNTED(int, SDL_GetRendererOutputSize, (SDL_Renderer * r, int* w, int* h), (r, w, h))
COUNTED(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* rect, const void* p, int pitch),
        (t, rect, p, pitch))

}  // extern "C"

namespace {

using namespace torvane::vael;
using Clock = std::chrono::steady_clock;

constexpr int SIZE = 480;
constexpr std::uint64_t SEED = 20240611;
constexpr std::uint32_t BACKGROUND = 0xA1ADB3;

using golden_testing::MAZE;

class FixedLand : public gameobjects::Land {
public:
    FixedLand() {
        for (const std::string& row : MAZE) {
            auto& cells = grid_.emplace_back();
            for (char c : row)
                cells.push_back(c == '#' ? 0 : 1);
        }
    }
    std::int32_t width() const override { return 11; }
    std::int32_t height() const override { return 11; }
    bool start() override { return true; }
    const Grid& getValues() override { return grid_; }
    void shiftLeft() override {}
    void shiftRight() override {}
    void shiftUp() override {}
    void shiftDown() override {}

private:
    Grid grid_;
};

enum class Target { WINDOW, SURFACE };

// What the frames are drawn into: the game's own window, or a surface of its own.
class Output {
public:
    explicit Output(Target target) {
        if (target == Target::WINDOW) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(std::string("no display for a window: ") + SDL_GetError());
            // SDL falls back to a driver without a screen when it finds no display; only on request here.
            const char* asked = std::getenv("SDL_VIDEODRIVER");
            const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                throw std::runtime_error("no display for a window (SDL fell back to its " + driver + " driver)");
            }
            platform::WindowSettings settings = platform::SdlSettings::checked(ApplicationMain::makeSettings()).window;
            settings.vsync = false;
            try {
                window_ = std::make_unique<platform::SdlWindow>(settings);
            } catch (...) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                throw;
            }
            stage_ = window_->stagePtr();
            renderer_ = &window_->sdlRenderer();
            return;
        }
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface_) throw std::runtime_error(SDL_GetError());
        platform::SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!sdl) throw std::runtime_error(SDL_GetError());
        ownRenderer_ = std::make_unique<platform::SdlRenderer>(std::move(sdl));
        ownRenderer_->setBackground(BACKGROUND);
        renderer_ = ownRenderer_.get();
        stage_ = std::make_shared<platform::Stage>();
        stage_->setSize(SIZE, SIZE);
    }
    ~Output() {
        ownRenderer_.reset();
        window_.reset();
        stage_.reset();
        if (!surface_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Takes what the window system sent, as the game's loop does between frames.
    void pumpEvents() {
        if (!window_) return;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    [[nodiscard]] platform::Stage& stage() { return *stage_; }
    [[nodiscard]] platform::SdlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] SDL_Renderer* sdl() { return renderer_->sdl(); }

    // The SDL renderer, whether SDL batches its calls, and for GL the driver.
    [[nodiscard]] std::string describe() const {
        std::ostringstream out;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_->sdl(), &info);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
        if (!window_) {
            out << "SDL " << info.name << " renderer on a " << w << " x " << h << " surface, no window";
            return out.str();
        }
        // SDL batches unless a hint turns it off; naming a render driver turns it off by default.
        const bool batching = SDL_GetHintBoolean(SDL_HINT_RENDER_BATCHING,
                                                 SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? SDL_FALSE : SDL_TRUE);
        out << "window " << w << " x " << h << " on " << SDL_GetCurrentVideoDriver() << ", SDL " << info.name
            << " renderer, batching " << (batching ? "on" : "off") << ", no vsync";
        if (std::strncmp(info.name, "opengl", 6) == 0) {
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned RENDERER = 0x1F01, VERSION = 0x1F02;
            if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
                const unsigned char* name = getString(RENDERER);
                const unsigned char* version = getString(VERSION);
                out << "; GL: " << (name ? reinterpret_cast<const char*>(name) : "?") << ", "
                    << (version ? reinterpret_cast<const char*>(version) : "?");
            }
        }
        return out.str();
    }

    // The frame drawn so far (flushing what SDL queued), as 0xRRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> pixels() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
        std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        if (p.empty()) return p;
        if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), w * 4) != 0)
            throw std::runtime_error(SDL_GetError());
        for (std::uint32_t& v : p)
            v &= 0xFFFFFF;
        return p;
    }

private:
    std::unique_ptr<platform::SdlWindow> window_;
    platform::SdlPtr<SDL_Surface> surface_;
    std::unique_ptr<platform::SdlRenderer> ownRenderer_;
    platform::SdlRenderer* renderer_ = nullptr;
    std::shared_ptr<platform::Stage> stage_;
};

// The play screen's layers on a stage, driven by a manual clock.
class Scene {
public:
    explicit Scene(Target target) : output_(std::make_unique<Output>(target)) {
        clock_ = std::make_shared<platform::ManualClock>();
        clock_->now = 1000;
        platform::setClock(clock_);
        torvane::utils::Updater::resetForTests();
        torvane::utils::Updater::useRenderer(ticks_);
        ticks_.onRender.dispatch();
        platform::setRandomSource(std::make_shared<platform::DefaultRandom>(SEED));
        loadAssets();
        gameobjects::Saga::resetForTests();
        gameobjects::Monster::reset();
        gameobjects::Rune::reset();
        gameobjects::ViewFactory::install(std::make_shared<visuals::SpriteFactory>());

        using gameobjects::Saga;
        Saga::level = 1;
        Saga::view = 3;
        Saga::health = std::make_shared<torvane::utils::ObservableInt>(14, 0, Saga::MAX_HEALTH);
        Saga::torch = std::make_shared<torvane::utils::ObservableInt>(40, 0, Saga::MAX_TORCH);
        Saga::wayRunes = std::make_shared<torvane::utils::ObservableInt>(2, 0, Saga::MAX_WAY_RUNES);
        Saga::land = std::make_shared<FixedLand>();
        // Four monsters (one the boss) and four runes on floor cells around the hero.
        Saga::entities.push_back(gameobjects::Monster::make(3, 3));
        Saga::entities.push_back(gameobjects::Monster::make(7, 1));
        Saga::entities.push_back(gameobjects::Monster::make(1, 7));
        Saga::entities.push_back(gameobjects::Monster::make(7, 7, true));
        Saga::entities.push_back(gameobjects::Rune::make(5, 3, gameobjects::RuneType::FIRE));
        Saga::entities.push_back(gameobjects::Rune::make(3, 5, gameobjects::RuneType::BLOOD));
        Saga::entities.push_back(gameobjects::Rune::make(9, 5, gameobjects::RuneType::ROAD));
        Saga::entities.push_back(gameobjects::Rune::make(5, 9, gameobjects::RuneType::FIRE));

        screen_ = std::make_shared<platform::Container>();
        screen_->setScaleX(3);
        screen_->setScaleY(3);
        output_->stage().addChild(screen_);
        terrain_ = torvane::utils::make<visuals::Terrain>(Saga::land);
        terrain_->update();
        terrain_->setX(-8);
        terrain_->setY(-9);
        screen_->addChild(terrain_);
        hero_ = torvane::utils::make<visuals::HeroSprite>();
        hero_->setX(80);
        hero_->setY(79);
        hero_->walk();
        screen_->addChild(hero_);
        fog_ = torvane::utils::make<visuals::Fog>(Saga::view);
        screen_->addChild(fog_);
        fog_->setSize(160, 160);
        header_ = torvane::utils::make<visuals::Header>();
        header_->setX(80);
        header_->setY(2);
        screen_->addChild(header_);

        // Three seconds in: the wind, the flames and the flicker copies are going.
        for (int i = 0; i < 180; ++i)
            update();
    }
    ~Scene() {
        screen_->removeChild(fog_.get());
        output_->stage().removeChild(screen_.get());
        output_.reset();
        gameobjects::Saga::resetForTests();
        gameobjects::Monster::reset();
        gameobjects::Rune::reset();
        gameobjects::ViewFactory::install(nullptr);
        visuals::RuneSprite::pool.clear();
        torvane::utils::Updater::stop();
        torvane::utils::Updater::resetForTests();
        platform::Assets::reset();
        platform::setRandomSource(nullptr);
        platform::setClock(nullptr);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // What the main loop runs besides drawing, a sixtieth of a second on: the enter-frame broadcast
    // and the tick.
    void update() {
        clock_->now += 17;
        output_->stage().broadcastEnterFrame();
        ticks_.onRender.dispatch();
    }
    void submit() { output_->renderer().render(output_->stage()); }

    [[nodiscard]] Output& output() { return *output_; }
    [[nodiscard]] SDL_Renderer* sdl() { return output_->sdl(); }

private:
    static void loadAssets() {
        const std::string dir = VAEL_ASSET_DIR "/";
        auto manifest = platform::Manifest::fromFile(dir + "manifest");
        if (!manifest) throw std::runtime_error("no generated assets in " + dir + " (build `assets`)");
        manifest->rootPath = dir;
        auto library = std::make_shared<platform::AssetLibrary>();
        library->addFromManifest(*manifest);
        platform::Assets::registerLibrary("default", library);
        platform::Assets::setLoader(std::make_shared<platform::SdlAssetLoader>());
    }

    std::unique_ptr<Output> output_;
    std::shared_ptr<platform::ManualClock> clock_;
    platform::Renderer ticks_;
    std::shared_ptr<platform::Container> screen_;
    std::shared_ptr<visuals::Terrain> terrain_;
    std::shared_ptr<visuals::HeroSprite> hero_;
    std::shared_ptr<visuals::Fog> fog_;
    std::shared_ptr<visuals::Header> header_;
};

// The state calls a plain SDL program makes: a texture's or the draw state only when it changes
// within the frame.
void planStateCalls(std::vector<Op>& ops) {
    struct State {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        Uint8 r, g, b, a;
    };
    std::vector<State> seen;
    bool drawSeen = false;
    State draw{};
    for (Op& op : ops) {
        if (op.kind == Op::FILL || !op.texture) {
            op.setBlend = !drawSeen || draw.blend != op.blend;
            op.setColor = op.kind == Op::FILL &&
                          (!drawSeen || draw.r != op.r || draw.g != op.g || draw.b != op.b || draw.a != op.a);
            op.setAlpha = false;
            if (op.kind == Op::FILL || !drawSeen) draw = {nullptr, op.blend, op.r, op.g, op.b, op.a};
            draw.blend = op.blend;
            drawSeen = true;
            continue;
        }
        auto it =
            std::find_if(seen.begin(), seen.end(), [&](const State& s) { return s.texture == op.texture; });
        if (it == seen.end()) {
            seen.push_back({op.texture, op.blend, op.r, op.g, op.b, op.a});
            continue;
        }
        op.setBlend = it->blend != op.blend;
        op.setColor = op.kind == Op::COPY && (it->r != op.r || it->g != op.g || it->b != op.b);
        op.setAlpha = op.kind == Op::COPY && it->a != op.a;
        it->blend = op.blend;
        if (op.kind == Op::COPY) *it = {op.texture, op.blend, op.r, op.g, op.b, op.a};
    }
}

// Our renderer's SDL calls for the frame as it stands, drawn nothing, with the replay's state calls.
void record(Scene& scene) {
    recording.clear();
    recording.on = true;
    scene.submit();
    recording.on = false;
    planStateCalls(recording.ops);
}

void replay(SDL_Renderer* sdl, const Recording& rec) {
    SDL_SetRenderDrawColor(sdl, (BACKGROUND >> 16) & 0xFF, (BACKGROUND >> 8) & 0xFF, BACKGROUND & 0xFF, 0xFF);
    SDL_RenderClear(sdl);
    for (const Op& op : rec.ops) {
        switch (op.kind) {
            case Op::COPY:
                if (op.setBlend) SDL_SetTextureBlendMode(op.texture, op.blend);
                if (op.setColor) SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
                if (op.setAlpha) SDL_SetTextureAlphaMod(op.texture, op.a);
                SDL_RenderCopyExF(sdl, op.texture, &op.src, &op.dst, op.angle,
                                  op.pivot ? &op.center : nullptr, op.flip);
                break;
            case Op::GEOMETRY:
                if (op.setBlend) {
                    if (op.texture)
                        SDL_SetTextureBlendMode(op.texture, op.blend);
                    else
                        SDL_SetRenderDrawBlendMode(sdl, op.blend);
                }
                SDL_RenderGeometry(sdl, op.texture, rec.vertices.data() + op.firstVertex,
                                   static_cast<int>(op.vertexCount), rec.indices.data() + op.firstIndex,
                                   static_cast<int>(op.indexCount));
                break;
            case Op::FILL:
                if (op.setBlend) SDL_SetRenderDrawBlendMode(sdl, op.blend);
                if (op.setColor) SDL_SetRenderDrawColor(sdl, op.r, op.g, op.b, op.a);
                SDL_RenderFillRect(sdl, &op.rect);
                break;
        }
    }
}

// Our picture of the next frame, then the replay's; the share of pixels that differ at all.
double differingPercent(Scene& scene) {
    scene.update();
    record(scene);
    scene.submit();
    const std::vector<std::uint32_t> ours = scene.output().pixels();
    replay(scene.sdl(), recording);
    const std::vector<std::uint32_t> plain = scene.output().pixels();
    SDL_RenderPresent(scene.sdl());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        differing += ours[i] != plain[i] ? 1 : 0;
    return ours.empty() ? 0 : 100.0 * static_cast<double>(differing) / static_cast<double>(ours.size());
}

double micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// One pair: our frame, then the replay of the same frame.
struct Pair {
    double update, submit, frame;    // ours
    double plainSubmit, plainFrame;  // the replay's
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2) return upper;
    return (*std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid)) + upper) / 2;
}

double percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1))];
}

template <class F>
double medianOf(const std::vector<Pair>& pairs, F f) {
    std::vector<double> v;
    v.reserve(pairs.size());
    for (const Pair& p : pairs)
        v.push_back(f(p));
    return median(std::move(v));
}

// The plain-words summaries, printed after Google Benchmark's table.
std::vector<std::string> summaries;

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Frames before measuring: textures made, pools and buffers grown.
constexpr int WARM_UP = 30;

void framePairs(benchmark::State& state, Target target, const char* name) {
    std::unique_ptr<Scene> made;
    try {
        made = std::make_unique<Scene>(target);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        for (auto _ : state) {
        }
        return;
    }
    Scene& scene = *made;
    recording.ops.reserve(1024);
    recording.vertices.reserve(1024);
    recording.indices.reserve(1024);
    for (int i = 0; i < WARM_UP; ++i) {
        scene.update();
        scene.submit();
        SDL_RenderPresent(scene.sdl());
        record(scene);
        replay(scene.sdl(), recording);
        SDL_RenderPresent(scene.sdl());
        scene.output().pumpEvents();
    }

    std::vector<Pair> pairs;
    pairs.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int64_t calls = 0, plainCalls = 0, allocs = 0, maxAllocs = 0, draws = 0, clips = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.update();
        const auto t1 = Clock::now();
        const std::int64_t calls0 = sdlCalls;
        allocations = 0;
        countAllocations = true;
        scene.submit();
        const auto t2 = Clock::now();
        SDL_RenderPresent(scene.sdl());
        const auto t3 = Clock::now();
        countAllocations = false;
        calls += sdlCalls - calls0;
        allocs += allocations;
        maxAllocs = std::max(maxAllocs, allocations);

        record(scene);
        draws += static_cast<std::int64_t>(recording.ops.size());
        clips += recording.clips;

        const std::int64_t plainCalls0 = sdlCalls;
        const auto t4 = Clock::now();
        replay(scene.sdl(), recording);
        const auto t5 = Clock::now();
        SDL_RenderPresent(scene.sdl());
        const auto t6 = Clock::now();
        plainCalls += sdlCalls - plainCalls0;
        scene.output().pumpEvents();

        pairs.push_back({micros(t0, t1), micros(t1, t2), micros(t0, t3), micros(t4, t5), micros(t4, t6)});
        state.SetIterationTime(std::chrono::duration<double>((t3 - t0) + (t6 - t4)).count());
    }
    if (pairs.empty()) return;

    const double n = static_cast<double>(pairs.size());
    const double update = medianOf(pairs, [](const Pair& p) { return p.update; });
    const double submit = medianOf(pairs, [](const Pair& p) { return p.submit; });
    const double frame = medianOf(pairs, [](const Pair& p) { return p.frame; });
    const double own = medianOf(pairs, [](const Pair& p) { return p.update + p.submit; });
    const double plainSubmit = medianOf(pairs, [](const Pair& p) { return p.plainSubmit; });
    const double plainFrame = medianOf(pairs, [](const Pair& p) { return p.plainFrame; });
    const double frameRatio = medianOf(pairs, [](const Pair& p) { return p.frame / p.plainFrame; });
    const double ownRatio = medianOf(pairs, [](const Pair& p) { return (p.update + p.submit) / p.plainSubmit; });
    const double updateRatio = medianOf(pairs, [](const Pair& p) { return p.update / p.plainSubmit; });
    const double submitRatio = medianOf(pairs, [](const Pair& p) { return p.submit / p.plainSubmit; });
    std::vector<double> frames, plainFrames;
    for (const Pair& p : pairs) {
        frames.push_back(p.frame);
        plainFrames.push_back(p.plainFrame);
    }
    const double frameP99 = percentile99(frames);
    const double plainFrameP99 = percentile99(plainFrames);
    const double differing = differingPercent(scene);
    const std::string described = scene.output().describe();

    state.SetLabel(described);
    auto& c = state.counters;
    c["update_us"] = update;
    c["submit_us"] = submit;
    c["frame_us"] = frame;
    c["frame_p99_us"] = frameP99;
    c["own_us"] = own;
    c["plain_submit_us"] = plainSubmit;
    c["plain_frame_us"] = plainFrame;
    c["plain_frame_p99_us"] = plainFrameP99;
    c["frame_ratio"] = frameRatio;
    c["own_ratio"] = ownRatio;
    c["update_ratio"] = updateRatio;
    c["submit_ratio"] = submitRatio;
    c["sdl_calls"] = static_cast<double>(calls) / n;
    c["plain_sdl_calls"] = static_cast<double>(plainCalls) / n;
    c["draws"] = static_cast<double>(draws) / n;
    c["clips_ours"] = static_cast<double>(clips) / n;
    c["allocs"] = static_cast<double>(allocs) / n;
    c["allocs_max"] = static_cast<double>(maxAllocs);
    c["differing_pct"] = differing;

    auto ms = [](double us) { return fixed(us / 1000, 3) + " ms"; };
    std::ostringstream out;
    out << name << ": " << described << "\n"
        << "  " << pairs.size() << " pairs (our frame, then the plain replay of the same frame), medians:\n"
        << "  ours:  update " << ms(update) << ", submission " << ms(submit) << ", whole frame " << ms(frame)
        << " (p99 " << ms(frameP99) << ")\n"
        << "  plain: submission " << ms(plainSubmit) << ", whole frame " << ms(plainFrame) << " (p99 "
        << ms(plainFrameP99) << ")\n"
        << "  whole frame, ours / plain: " << fixed(frameRatio, 2) << "\n"
        << "  our own time (update + submission): " << ms(own) << ", " << fixed(ownRatio, 2)
        << " x the plain submission (update alone " << fixed(updateRatio, 2) << " x, submission alone "
        << fixed(submitRatio, 2) << " x)\n"
        << "  SDL calls a frame: ours " << fixed(static_cast<double>(calls) / n, 0) << ", plain "
        << fixed(static_cast<double>(plainCalls) / n, 0) << "; allocations in our submission and present: "
        << fixed(static_cast<double>(allocs) / n, 1) << " a frame (at most " << maxAllocs
        << "); pixels differing from the plain picture: " << fixed(differing, 2) << " %\n";
    summaries.push_back(out.str());
}

void BM_WindowFrame(benchmark::State& state) {
    framePairs(state, Target::WINDOW, "BM_WindowFrame");
}

void BM_SurfaceFrame(benchmark::State& state) {
    framePairs(state, Target::SURFACE, "BM_SurfaceFrame");
}

// `--pairs N` out of the arguments, the rest left for Google Benchmark.
int takePairs(int& argc, char** argv) {
    int pairs = 1000;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pairs" && i + 1 < argc) {
            pairs = std::max(1, std::atoi(argv[++i]));
        } else if (arg.rfind("--pairs=", 0) == 0) {
            pairs = std::max(1, std::atoi(arg.c_str() + 8));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = takePairs(argc, argv);
    benchmark::RegisterBenchmark("BM_WindowFrame", BM_WindowFrame)->UseManualTime()->Iterations(pairs);
    benchmark::RegisterBenchmark("BM_SurfaceFrame", BM_SurfaceFrame)->UseManualTime()->Iterations(pairs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!summaries.empty()) std::printf("\n%s", "Figures:\n");
    for (const std::string& s : summaries)
        std::printf("%s", s.c_str());
    return 0;
}
