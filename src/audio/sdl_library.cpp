// The SDL functions the sound output and the wave decoder call, defined here and passed on to
// the SDL library, which is loaded on the first call. Linked instead, SDL and the thirty
// libraries it needs would be mapped and relocated before main, on the way to the first window;
// loaded here, that happens on the thread that opens the sound output, once the window is up.
// Without the library every call fails: the output opens no device, and no cue decodes.
#include "sdl_library.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
    void* handle = nullptr;
    std::string missing;  // why it could not be loaded, in the words of SDL_GetError()
};

const Library& library()
{
    static const Library loaded = [] {
        Library result;
        result.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (result.handle == nullptr) {
            const char* reason = dlerror();
            result.missing = reason != nullptr ? reason : kLibrary;
        }
        return result;
    }();
    return loaded;
}

// SDL's own function of that name, looked up once by each function below; null when the
// library or the function is missing.
template <typename Function>
Function* resolve(const char* name)
{
    void* const handle = library().handle;
    return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

}  // namespace

bool vex::sdlLibraryLoaded() { return library().handle != nullptr; }

extern "C" {

const char* SDL_GetError(void)
{
    static auto* const real = resolve<decltype(SDL_GetError)>("SDL_GetError");
    return real != nullptr ? real() : library().missing.c_str();
}

SDL_bool SDL_SetHint(const char* name, const char* value)
{
    static auto* const real = resolve<decltype(SDL_SetHint)>("SDL_SetHint");
    return real != nullptr ? real(name, value) : SDL_FALSE;
}

SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority)
{
    static auto* const real = resolve<decltype(SDL_SetHintWithPriority)>("SDL_SetHintWithPriority");
    return real != nullptr ? real(name, value, priority) : SDL_FALSE;
}

SDL_bool SDL_ResetHint(const char* name)
{
    static auto* const real = resolve<decltype(SDL_ResetHint)>("SDL_ResetHint");
    return real != nullptr ? real(name) : SDL_FALSE;
}

int SDL_InitSubSystem(Uint32 flags)
{
    static auto* const real = resolve<decltype(SDL_InitSubSystem)>("SDL_InitSubSystem");
    return real != nullptr ? real(flags) : -1;
}

Uint32 SDL_WasInit(Uint32 flags)
{
    static auto* const real = resolve<decltype(SDL_WasInit)>("SDL_WasInit");
    return real != nullptr ? real(flags) : 0;
}

void SDL_QuitSubSystem(Uint32 flags)
{
    static auto* const real = resolve<decltype(SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    if (real != nullptr) {
        real(flags);
    }
}

void SDL_TLSCleanup(void)
{
    static auto* const real = resolve<decltype(SDL_TLSCleanup)>("SDL_TLSCleanup");
    if (real != nullptr) {
        real();
    }
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int isCapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges)
{
    static auto* const real = resolve<decltype(SDL_OpenAudioDevice)>("SDL_OpenAudioDevice");
    return real != nullptr ? real(device, isCapture, desired, obtained, allowedChanges) : 0;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pauseOn)
{
    static auto* const real = resolve<decltype(SDL_PauseAudioDevice)>("SDL_PauseAudioDevice");
    if (real != nullptr) {
        real(device, pauseOn);
    }
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID device)
{
    static auto* const real = resolve<decltype(SDL_CloseAudioDevice)>("SDL_CloseAudioDevice");
    if (real != nullptr) {
        real(device);
    }
}

SDL_RWops* SDL_RWFromConstMem(const void* memory, int size)
{
    static auto* const real = resolve<decltype(SDL_RWFromConstMem)>("SDL_RWFromConstMem");
    return real != nullptr ? real(memory, size) : nullptr;
}

SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* source, int freeSource, SDL_AudioSpec* spec, Uint8** buffer,
                              Uint32* length)
{
    static auto* const real = resolve<decltype(SDL_LoadWAV_RW)>("SDL_LoadWAV_RW");
    return real != nullptr ? real(source, freeSource, spec, buffer, length) : nullptr;
}

void SDL_FreeWAV(Uint8* buffer)
{
    static auto* const real = resolve<decltype(SDL_FreeWAV)>("SDL_FreeWAV");
    if (real != nullptr) {
        real(buffer);
    }
}

int SDL_BuildAudioCVT(SDL_AudioCVT* conversion, SDL_AudioFormat fromFormat, Uint8 fromChannels, int fromRate,
                      SDL_AudioFormat toFormat, Uint8 toChannels, int toRate)
{
    static auto* const real = resolve<decltype(SDL_BuildAudioCVT)>("SDL_BuildAudioCVT");
    return real != nullptr ? real(conversion, fromFormat, fromChannels, fromRate, toFormat, toChannels, toRate) : -1;
}

int SDL_ConvertAudio(SDL_AudioCVT* conversion)
{
    static auto* const real = resolve<decltype(SDL_ConvertAudio)>("SDL_ConvertAudio");
    return real != nullptr ? real(conversion) : -1;
}

}  // extern "C"

// ---- Added for the decoder's tests, which watch what SDL allocates: to be folded into the
// ---- table of entry points.
extern "C" {

void SDL_GetMemoryFunctions(SDL_malloc_func* mallocFunction, SDL_calloc_func* callocFunction,
                            SDL_realloc_func* reallocFunction, SDL_free_func* freeFunction)
{
    static auto* const real = resolve<decltype(SDL_GetMemoryFunctions)>("SDL_GetMemoryFunctions");
    if (real != nullptr) {
        real(mallocFunction, callocFunction, reallocFunction, freeFunction);
    } else {
        *mallocFunction = nullptr;
        *callocFunction = nullptr;
        *reallocFunction = nullptr;
        *freeFunction = nullptr;
    }
}

int SDL_SetMemoryFunctions(SDL_malloc_func mallocFunction, SDL_calloc_func callocFunction,
                           SDL_realloc_func reallocFunction, SDL_free_func freeFunction)
{
    static auto* const real = resolve<decltype(SDL_SetMemoryFunctions)>("SDL_SetMemoryFunctions");
    return real != nullptr ? real(mallocFunction, callocFunction, reallocFunction, freeFunction) : -1;
}

}  // extern "C"
