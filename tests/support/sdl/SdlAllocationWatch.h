#pragma once

// For suites that link platform_sdl only: it includes SDL.

#include <SDL.h>

#include <atomic>
#include <cstddef>

namespace testing_support {

// Watches the allocations made through SDL's memory functions, which SDL_image and the mixer use
// too, while it lives: it keeps the largest single request, and grants none above `cap`, so that
// a decoder asking for gigabytes fails in the test instead of taking them (or aborting a sanitizer
// build). One at a time.
class SdlAllocationWatch {
public:
    explicit SdlAllocationWatch(std::size_t cap) {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        cap_ = cap;
        largest_ = 0;
        SDL_SetMemoryFunctions(&watchMalloc, &watchCalloc, &watchRealloc, free_);
    }
    ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationWatch(const SdlAllocationWatch&) = delete;
    SdlAllocationWatch& operator=(const SdlAllocationWatch&) = delete;

    // The largest request seen, granted or not.
    [[nodiscard]] std::size_t largest() const { return largest_.load(); }

private:
    static bool grant(std::size_t size) {
        std::size_t seen = largest_.load();
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
        return size <= cap_.load();
    }
    static void* watchMalloc(std::size_t size) { return grant(size) ? malloc_(size) : nullptr; }
    static void* watchCalloc(std::size_t count, std::size_t size) {
        std::size_t total = 0;
        if (__builtin_mul_overflow(count, size, &total)) total = static_cast<std::size_t>(-1);
        return grant(total) ? calloc_(count, size) : nullptr;
    }
    static void* watchRealloc(void* block, std::size_t size) { return grant(size) ? realloc_(block, size) : nullptr; }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::atomic<std::size_t> cap_{0};
    static inline std::atomic<std::size_t> largest_{0};
};

}  // namespace testing_support
