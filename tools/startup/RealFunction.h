#pragma once

// For measuring programs that put their own versions of a few SDL functions in front of the
// library's (Linux): `REAL(SDL_Init);` in such a function gives `real`, the library's own.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace measuring {

template <class F>
F realFunction(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) throw std::runtime_error(std::string("no ") + name);
    return reinterpret_cast<F>(f);
}

}  // namespace measuring

#define REAL(name) static const auto real = measuring::realFunction<decltype(&name)>(#name)
