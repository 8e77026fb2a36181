// One frame of a play-screen-like scene at 480 x 480 (the logical 160 x 160 screen at scale 3) into
// SDL's software renderer, no window: through our renderer, and as a plain SDL program would draw
// the same quads. Both see the same frames: the same seed, the same ticks of the scene.
//
// The plain-SDL baseline replays what our renderer handed to SDL in that frame (recorded by the
// SDL functions this program puts in front of the library's), with the same textures, blend
// modes, rotations, flips and alpha, setting a texture's state only when it changes and without
// clip rectangles.
//
// Per frame, in microseconds: the whole frame (`frame_us`: submission, then SDL_RenderPresent,
// which draws what was queued) and the submission alone (`submit_us`: our `render`, or the
// replay), with their 99th percentiles; the SDL calls made and the heap allocations by operator
// new while measuring. The baseline also reports the share of pixels that differ from our
// picture of the same frame (`differing_pct`).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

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
    return real(renderer, texture, srcrect, dstrect, angle, center, flip);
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
    return real(renderer, texture, vertices, num_vertices, indices, num_indices);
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
    return real(renderer, rect);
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
COUNTED(int, SDL_RenderClear, (SDL_Renderer * r), (r))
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
constexpr double FRAME = 1.0 / 60;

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

// The play screen's layers on a stage, driven by a manual clock, drawn into a surface.
class Scene {
public:
    Scene() {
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

        stage_ = std::make_shared<platform::Stage>();
        screen_ = std::make_shared<platform::Container>();
        screen_->setScaleX(3);
        screen_->setScaleY(3);
        stage_->addChild(screen_);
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

        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface_) throw std::runtime_error(SDL_GetError());
        platform::SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!sdl) throw std::runtime_error(SDL_GetError());
        renderer_ = std::make_unique<platform::SdlRenderer>(std::move(sdl));
        renderer_->setBackground(BACKGROUND);

        // Three seconds in: the wind, the flames and the flicker copies are going.
        for (int i = 0; i < 180; ++i)
            tick();
    }
    ~Scene() {
        renderer_.reset();
        screen_->removeChild(fog_.get());
        stage_.reset();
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

    // The next frame's world: a sixtieth of a second on.
    void tick() {
        clock_->now += 17;
        ticks_.onRender.dispatch();
    }

    [[nodiscard]] const platform::DisplayObject& root() const { return *stage_; }
    [[nodiscard]] platform::SdlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] SDL_Renderer* sdl() { return renderer_->sdl(); }
    [[nodiscard]] const SDL_Surface& surface() const { return *surface_; }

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

    std::shared_ptr<platform::ManualClock> clock_;
    platform::Renderer ticks_;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<platform::Container> screen_;
    std::shared_ptr<visuals::Terrain> terrain_;
    std::shared_ptr<visuals::HeroSprite> hero_;
    std::shared_ptr<visuals::Fog> fog_;
    std::shared_ptr<visuals::Header> header_;
    platform::SdlPtr<SDL_Surface> surface_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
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

struct Sample {
    double submit;
    double frame;
};

class Measures {
public:
    // Times `submit`, then the present, counting SDL calls and allocations meanwhile.
    template <class Submit>
    void frame(SDL_Renderer* sdl, Submit submit) {
        const std::int64_t calls0 = sdlCalls;
        allocations = 0;
        countAllocations = true;
        const auto t0 = Clock::now();
        submit();
        const auto t1 = Clock::now();
        SDL_RenderPresent(sdl);
        const auto t2 = Clock::now();
        countAllocations = false;
        samples_.push_back({std::chrono::duration<double, std::micro>(t1 - t0).count(),
                            std::chrono::duration<double, std::micro>(t2 - t0).count()});
        calls_ += sdlCalls - calls0;
        allocations_ += allocations;
        maxAllocations_ = std::max(maxAllocations_, allocations);
        last_ = std::chrono::duration<double>(t2 - t0).count();
    }
    // The last frame's.
    [[nodiscard]] double seconds() const { return last_; }

    void report(benchmark::State& state) {
        if (samples_.empty()) return;
        const auto n = static_cast<double>(samples_.size());
        auto summarise = [&](double Sample::*field, const char* mean, const char* p99) {
            std::vector<double> v;
            for (const Sample& s : samples_)
                v.push_back(s.*field);
            std::sort(v.begin(), v.end());
            state.counters[mean] = std::accumulate(v.begin(), v.end(), 0.0) / n;
            state.counters[p99] = v[static_cast<std::size_t>(0.99 * (n - 1))];
        };
        summarise(&Sample::frame, "frame_us", "frame_p99_us");
        summarise(&Sample::submit, "submit_us", "submit_p99_us");
        state.counters["sdl_calls"] = static_cast<double>(calls_) / n;
        state.counters["allocs"] = static_cast<double>(allocations_) / n;
        state.counters["allocs_max"] = static_cast<double>(maxAllocations_);
    }

private:
    std::vector<Sample> samples_;
    std::int64_t calls_ = 0;
    std::int64_t allocations_ = 0;
    std::int64_t maxAllocations_ = 0;
    double last_ = 0;
};

// Frames before measuring: textures made, pools and buffers grown.
constexpr int WARM_UP = 30;

void BM_OurRenderer(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < WARM_UP; ++i) {
        scene.tick();
        scene.renderer().render(scene.root());
        SDL_RenderPresent(scene.sdl());
    }
    Measures measures;
    for (auto _ : state) {
        scene.tick();
        measures.frame(scene.sdl(), [&] { scene.renderer().render(scene.root()); });
        state.SetIterationTime(measures.seconds());
    }
    measures.report(state);
}

// Our picture of the frame, then the replay's; the share of pixels that differ at all.
double differingPercent(Scene& scene) {
    recording.clear();
    recording.on = true;
    scene.renderer().render(scene.root());
    recording.on = false;
    SDL_RenderFlush(scene.sdl());
    const SDL_Surface& s = scene.surface();
    std::vector<std::uint8_t> ours(static_cast<const std::uint8_t*>(s.pixels),
                                   static_cast<const std::uint8_t*>(s.pixels) + s.pitch * s.h);
    planStateCalls(recording.ops);
    replay(scene.sdl(), recording);
    SDL_RenderFlush(scene.sdl());
    int differing = 0;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * s.pitch + x * 4);
            if (std::memcmp(ours.data() + at, static_cast<const std::uint8_t*>(s.pixels) + at, 3) != 0)
                ++differing;
        }
    }
    return 100.0 * differing / (s.w * s.h);
}

void BM_PlainSdl(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < WARM_UP; ++i) {
        scene.tick();
        scene.renderer().render(scene.root());
        SDL_RenderPresent(scene.sdl());
    }
    recording.ops.reserve(1024);
    recording.vertices.reserve(1024);
    recording.indices.reserve(1024);
    Measures measures;
    std::int64_t ops = 0, clips = 0;
    for (auto _ : state) {
        scene.tick();
        recording.clear();
        recording.on = true;
        scene.renderer().render(scene.root());
        recording.on = false;
        SDL_RenderFlush(scene.sdl());
        planStateCalls(recording.ops);
        ops += static_cast<std::int64_t>(recording.ops.size());
        clips += recording.clips;
        measures.frame(scene.sdl(), [&] { replay(scene.sdl(), recording); });
        state.SetIterationTime(measures.seconds());
    }
    measures.report(state);
    const auto n = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(ops) / n;
    state.counters["clips_ours"] = static_cast<double>(clips) / n;
    scene.tick();
    state.counters["differing_pct"] = differingPercent(scene);
}

}  // namespace

BENCHMARK(BM_OurRenderer)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PlainSdl)->UseManualTime()->MinTime(2.0);

BENCHMARK_MAIN();
