// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

// The SDL functions the program calls, one line each: the name, its parameters as SDL declares
// them, and the same names passed on. Each is defined in sdl_library.cpp and passed on to SDL's
// own function in the SDL library, which is loaded at the first call. Linked instead, SDL and the
// libraries it needs would be mapped and relocated before main, on the way to the first window.
// To call another SDL function, add its line here.
#define VEX_SDL_ENTRY_POINTS(X)                                                                                        \
    X(SDL_GetError, (void), ())                                                                                        \
    X(SDL_SetHint, (const char* name, const char* value), (name, value))                                               \
    X(SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),                       \
      (name, value, priority))                                                                                         \
    X(SDL_ResetHint, (const char* name), (name))                                                                       \
    X(SDL_InitSubSystem, (Uint32 flags), (flags))                                                                      \
    X(SDL_QuitSubSystem, (Uint32 flags), (flags))                                                                      \
    X(SDL_GetCurrentAudioDriver, (void), ())                                                                           \
    X(SDL_GetVersion, (SDL_version * version), (version))                                                              \
    X(SDL_SetThreadPriority, (SDL_ThreadPriority priority), (priority))                                                \
    X(SDL_OpenAudioDevice,                                                                                             \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes), \
      (device, iscapture, desired, obtained, allowed_changes))                                                         \
    X(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))                                    \
    X(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                                                            \
    X(SDL_RWFromConstMem, (const void* mem, int size), (mem, size))                                                    \
    X(SDL_LoadWAV_RW, (SDL_RWops * src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len),       \
      (src, freesrc, spec, audio_buf, audio_len))                                                                      \
    X(SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))                                                                   \
    X(SDL_BuildAudioCVT,                                                                                               \
      (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format,   \
       Uint8 dst_channels, int dst_rate),                                                                              \
      (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))                                   \
    X(SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))                                                                   \
    X(SDL_GetMemoryFunctions,                                                                                          \
      (SDL_malloc_func * malloc_func, SDL_calloc_func * calloc_func, SDL_realloc_func * realloc_func,                  \
       SDL_free_func * free_func),                                                                                     \
      (malloc_func, calloc_func, realloc_func, free_func))                                                             \
    X(SDL_SetMemoryFunctions,                                                                                          \
      (SDL_malloc_func malloc_func, SDL_calloc_func calloc_func, SDL_realloc_func realloc_func,                        \
       SDL_free_func free_func),                                                                                       \
      (malloc_func, calloc_func, realloc_func, free_func))

namespace vex {

// Whether the SDL library could be loaded. Without it every function above fails: it returns
// the zero of its type (no device, no sound, SDL_FALSE, but also 0 from SDL_InitSubSystem, so
// check this first), and SDL_GetError says why the library is missing.
bool sdlLibraryLoaded();

}  // namespace vex
