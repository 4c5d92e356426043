// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "sdl_library.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace {

// Defines the SDL functions the program calls as forwarders through a table of pointers. The
// header's one list is expanded three times, into the table's fields, their lookups and the
// forwarders, so the three stay in step. The first call through any forwarder fills the table,
// which is constant from then on.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

template <typename Function>
struct ResultOfFunction;
// Recovers the return type from the pointer type, because the list does not give it:
// SDL_OpenAudioDevice yields SDL_AudioDeviceID.
template <typename Result, typename... Parameters>
struct ResultOfFunction<Result (*)(Parameters...)> {
    using type = Result;
};
template <typename Function>
using ResultOf = typename ResultOfFunction<Function>::type;

// SDL's own functions, found in the library once; all null when it is missing.
struct EntryPoints {
#define VEX_SDL_SLOT(name, parameters, arguments) decltype(&::name) name = nullptr;
    VEX_SDL_ENTRY_POINTS(VEX_SDL_SLOT)
#undef VEX_SDL_SLOT
    std::string missing;  // why the library could not be loaded
};

const char* whyTheLibraryIsMissing();

const EntryPoints& entryPoints()
{
    // A local static is initialised once even when threads race here. The library is never closed,
    // so the pointers stay valid.
    static const EntryPoints loaded = [] {
        EntryPoints points;
        void* const library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            // The text must not be empty, since sdlLibraryLoaded() takes empty to mean loaded.
            points.missing = reason != nullptr ? reason : kLibrary;
            points.SDL_GetError = &whyTheLibraryIsMissing;
            return points;
        }
// Searching the handle finds SDL's function, not the forwarder of the same name. An absent symbol
// stays null, and only its forwarder fails.
#define VEX_SDL_LOOK_UP(name, parameters, arguments) \
    points.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));
        VEX_SDL_ENTRY_POINTS(VEX_SDL_LOOK_UP)
#undef VEX_SDL_LOOK_UP
        return points;
    }();
    return loaded;
}

const char* whyTheLibraryIsMissing() { return entryPoints().missing.c_str(); }

template <typename Result>
Result failed()
{
    if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

}  // namespace

bool vex::sdlLibraryLoaded() { return entryPoints().missing.empty(); }

extern "C" {

#define VEX_SDL_PASS_ON(name, parameters, arguments)                                     \
    ResultOf<decltype(&::name)> name parameters                                          \
    {                                                                                    \
        const auto real = entryPoints().name;                                            \
        return real != nullptr ? real arguments : failed<ResultOf<decltype(&::name)>>(); \
    }
VEX_SDL_ENTRY_POINTS(VEX_SDL_PASS_ON)
#undef VEX_SDL_PASS_ON

}  // extern "C"
