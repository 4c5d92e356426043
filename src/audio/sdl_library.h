#pragma once

namespace vex {

// Whether the SDL library could be loaded; it is loaded on the first call to any SDL function.
bool sdlLibraryLoaded();

}  // namespace vex
