#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/window.h"

namespace app {

// One slot per window of the window table. A window is made on first use, hidden, and
// never destroyed: while hidden it keeps its place and every field text.
class WindowRegistry {
public:
    // Called once for each window right after it is made, to connect its buttons.
    explicit WindowRegistry(std::function<void(Window&)> onMade);
    ~WindowRegistry();

    // The window's one instance, made now if it does not exist yet. The name must be one
    // of the window table's; knows() tells.
    Window& window(std::string_view name);
    bool knows(std::string_view name) const;

    // Visible, in front and active; centred on its first show if its layout says so.
    void show(std::string_view name);
    void hide(std::string_view name);

    // Names of the visible windows, in registry order.
    std::vector<std::string_view> visibleNames() const;

private:
    int slot(std::string_view name) const;

    std::function<void(Window&)> onMade_;
    std::vector<std::unique_ptr<Window>> slots_;
};

}  // namespace app
