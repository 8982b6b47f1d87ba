#include "app/menus.h"

#include <deque>
#include <map>
#include <vector>

#include "plane/plane.h"
#include "vessel/vessel.h"

namespace app {
namespace {

using namespace core;

// The menus set no font of their own: their buttons use the application's default.
// clang-format off
constexpr Control kMainMenu[] = {
    {"ttjg1", ControlKind::Button, "筒体及接管计算", 120, 240, 900, 900, kDefaultFont, 1,
     graphic(SystemColor::CaptionText, Picture::Vessel)},
    {"sxgx", ControlKind::Button, "扇形及弓形", 1200, 240, 900, 900, kDefaultFont, 2,
     graphic(SystemColor::CaptionText)},
    {"Exit", ControlKind::Button, "Exit", 120, 1440, 855, 855, kDefaultFont, 3},
};  // clang-format on

// clang-format off
constexpr Control kVesselMenu[] = {
    {"tt1", ControlKind::Button, "筒体计算", 120, 240, 1500, 495, kDefaultFont, 2},
    {"ttsjg1", ControlKind::Button, "筒体上接管", 120, 1080, 1500, 495, kDefaultFont, 3},
    {"ftjg1", ControlKind::Button, "封头上接管", 120, 1920, 1500, 495, kDefaultFont, 4},
    {"ftwjg", ControlKind::Button, "封头上弯接管", 2520, 240, 1500, 495, kDefaultFont, 5},
    {"Command4", ControlKind::Button, "卧罐顶部弯管", 2520, 1080, 1500, 495, kDefaultFont, 6},
    {"退出", ControlKind::Button, "退出", 2520, 1920, 1500, 495, kDefaultFont, 1},
};  // clang-format on

// clang-format off
constexpr Navigation kNavigation[] = {
    {"js", "ttjg1", "ttjg"},
    {"js", "sxgx", "sxgxjs"},
    {"js", "Exit", nullptr},
    {"ttjg", "tt1", "tt"},
    {"ttjg", "ttsjg1", "ttsjg"},
    {"ttjg", "ftjg1", "ftsjg"},
    {"ttjg", "ftwjg", "ftwg"},
    {"ttjg", "Command4", "wgwg"},
    {"ttjg", "退出", "js"},
    {"tt", "fh", "ttjg"},
    {"ttsjg", "返回", "ttjg"},
    {"ftsjg", "退出", "ttjg"},
    {"ftwg", "返回", "ttjg"},
    {"wgwg", "返回", "ttjg"},
    {"sxgxjs", "退出", "js"},
};  // clang-format on

}  // namespace

constexpr WindowLayout mainMenuWindow{
    "js", "设备几何计算", 4680, 3195, FrameStyle::Sizable, Placement::Centred, kMainMenu};

constexpr WindowLayout vesselMenuWindow{
    "ttjg", "筒体及接管计算", 4485, 2700, FrameStyle::Sizable, Placement::Centred, kVesselMenu};

std::span<const WindowLayout* const> windowTable() {
    static const std::vector<const WindowLayout*> windows = [] {
        std::vector<const WindowLayout*> all{&mainMenuWindow, &vesselMenuWindow};
        for (const auto part : {vessel::windows(), plane::windows()}) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }();
    return windows;
}
std::span<const Navigation> navigationTable() { return kNavigation; }

const WindowLayout* findWindow(std::string_view name) {
    for (const WindowLayout* layout : windowTable()) {
        if (name == layout->name) return layout;
    }
    return nullptr;
}

const Navigation* closeNavigation(std::string_view window) {
    const std::string_view start = windowTable().front()->name;
    // Back is toward the start window: to a window fewer clicks away from it.
    const auto depth = [start](std::string_view name) {
        return routeTo(start, name).clicks.size();
    };
    for (const Navigation& row : kNavigation) {
        if (window != row.window) continue;
        if (window == start ? !row.target : row.target && depth(row.target) < depth(window)) {
            return &row;
        }
    }
    return nullptr;
}

Route routeTo(std::string_view from, std::string_view to) {
    // Breadth first, so the route is a shortest one; the table order breaks ties.
    std::map<std::string_view, const Navigation*> reachedBy{{from, nullptr}};
    std::deque<std::string_view> pending{from};
    while (!pending.empty() && !reachedBy.contains(to)) {
        const std::string_view window = pending.front();
        pending.pop_front();
        for (const Navigation& row : kNavigation) {
            if (window != row.window || !row.target || reachedBy.contains(row.target)) continue;
            reachedBy.emplace(row.target, &row);
            pending.push_back(row.target);
        }
    }
    Route route;
    if (!reachedBy.contains(to)) return route;
    route.found = true;
    for (const Navigation* step = reachedBy.at(to); step; step = reachedBy.at(step->window)) {
        route.clicks.insert(route.clicks.begin(), step);
    }
    return route;
}

}  // namespace app
