#pragma once

#include <span>
#include <string_view>
#include <vector>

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

// The buttons to click, in order, to go from the visible window `from` to `to`: a shortest
// path through the navigation table. No clicks when `to` is `from`; found is false when the
// table has no way there.
struct Route {
    bool found = false;
    std::vector<const Navigation*> clicks;
};
Route routeTo(std::string_view from, std::string_view to);

// What closing a window through its title bar does: the start window's way out (Exit), or
// another window's way back toward the start (返回, 退出, fh). nullptr for a window with
// neither.
const Navigation* closeNavigation(std::string_view window);

// The layout of a window of the window table, or nullptr.
const core::WindowLayout* findWindow(std::string_view name);

}  // namespace app
