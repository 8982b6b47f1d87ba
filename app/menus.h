#pragma once

#include <span>

#include "core/layout.h"

namespace app {

extern const core::WindowLayout mainMenuWindow;    // js, the start window
extern const core::WindowLayout vesselMenuWindow;  // ttjg

// Every window of the program, in registry order; the first is shown at start.
std::span<const core::WindowLayout* const> windowTable();

// A button that hides its window and then shows the target, if there is one.
struct Navigation {
    const char* window;
    const char* button;
    const char* target;  // nullptr: show nothing
};

std::span<const Navigation> navigationTable();

}  // namespace app
