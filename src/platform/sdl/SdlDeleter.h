#pragma once

#include <memory>

struct Mix_Chunk;
struct SDL_Cursor;
struct SDL_RWops;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

// Frees each kind of handle SDL, SDL_image and the mixer hand out, the way its library wants.
// SdlPtr<T> owns one; declared here without SDL, so headers can hold them.
struct SdlDeleter {
    void operator()(SDL_Window* window) const noexcept;
    void operator()(SDL_Renderer* renderer) const noexcept;
    void operator()(SDL_Texture* texture) const noexcept;
    void operator()(SDL_Cursor* cursor) const noexcept;
    void operator()(SDL_Surface* surface) const noexcept;
    void operator()(SDL_RWops* stream) const noexcept;
    void operator()(Mix_Chunk* chunk) const noexcept;
    // Text SDL allocated (paths).
    void operator()(char* text) const noexcept;
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace platform
