/*
 * Gives each SDL, SDL_image and mixer handle type the release call its library expects, so an
 * SdlPtr of any of them frees it correctly.
 */
#include "platform/sdl/SdlDeleter.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

void SdlDeleter::operator()(SDL_Window* window) const noexcept {
    SDL_DestroyWindow(window);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const noexcept {
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_Texture* texture) const noexcept {
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Cursor* cursor) const noexcept {
    SDL_FreeCursor(cursor);
}

void SdlDeleter::operator()(SDL_Surface* surface) const noexcept {
    SDL_FreeSurface(surface);
}

// SDL_RWclose frees the stream as well as closing it.
void SdlDeleter::operator()(SDL_RWops* stream) const noexcept {
    SDL_RWclose(stream);
}

void SdlDeleter::operator()(Mix_Chunk* chunk) const noexcept {
    Mix_FreeChunk(chunk);
}

// Text such as SDL_GetBasePath's result is freed with SDL_free, not delete.
void SdlDeleter::operator()(char* text) const noexcept {
    SDL_free(text);
}

}  // namespace platform
