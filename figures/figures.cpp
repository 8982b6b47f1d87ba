#include "figures/figures.h"

#include <string_view>

namespace figures {
namespace {

// Rendered from art/scalable/ at build time.
#include "back-32.h"
#include "calculate-64.h"
#include "vessel-32.h"

#include "figures/art/back-16.xpm"
#include "figures/art/calculate-32.xpm"
#include "figures/art/icon-16.xpm"
#include "figures/art/icon-32.xpm"
#include "figures/art/vessel-16.xpm"

using core::SystemColor;

constexpr Rgb kNoRgb{0, 0, 0};
constexpr Rgb kFormulaGrey{224, 224, 224};

// clang-format off
constexpr Figure kFigures[] = {
    {"tt", "OLE1", ":/figures/shell.svg", SystemColor::Menu, kNoRgb,
     "筒体示意图：筒体内径D、壁厚δ、长度H"},
    {"ttsjg", "OLE1", ":/figures/nozzle-shell.svg", SystemColor::Menu, kNoRgb,
     "筒体上接管示意图：D、δ、d×δ1、e、h、h1、h2"},
    {"ftsjg", "OLE1", ":/figures/nozzle-head.svg", SystemColor::Menu, kNoRgb,
     "封头上接管示意图：D、δ、d×δ1、e、h、h1"},
    {"ftwg", "OLE1", ":/figures/bent-nozzle-head.svg", SystemColor::Menu, kNoRgb,
     "封头上弯接管示意图：D、δ、h、e、d×δ1、R、h1、h2、L"},
    {"wgwg", "OLE1", ":/figures/bent-pipe-tank.svg", SystemColor::Menu, kNoRgb,
     "卧罐顶部弯管示意图：D、δ、d×δ1、e、h、R、h1、L"},
    {"sxgxjs", "OLE1", ":/figures/sector-formulas.svg", SystemColor::None, kFormulaGrey,
     "扇形计算公式：A = παr²/360，L = παr/180，C = 2r·sin(α/2)"},
    {"sxgxjs", "OLE2", ":/figures/segment-formulas.svg", SystemColor::None, kFormulaGrey,
     "弓形计算公式：A = ½[rl − c(r − h)]，C = 2√(h(2r − h))，α = 2arcsin(c/2r)，L = 0.01745rα"},
};  // clang-format on

constexpr Xpm kIcon[] = {icon_16, icon_32};

}  // namespace

std::span<const Figure> figureTable() { return kFigures; }

const Figure* findFigure(const char* window, const char* area) {
    for (const Figure& figure : kFigures) {
        if (std::string_view(window) == figure.window && std::string_view(area) == figure.area) {
            return &figure;
        }
    }
    return nullptr;
}

Xpm picture(core::Picture picture) {
    switch (picture) {
        case core::Picture::Calculate:
            return calculate_32;
        case core::Picture::Back:
            return back_16;
        case core::Picture::Vessel:
            return vessel_16;
        case core::Picture::None:
            break;
    }
    return nullptr;
}

Pixels pictureTwice(core::Picture picture) {
    switch (picture) {
        case core::Picture::Calculate:
            return {calculate_64, 64};
        case core::Picture::Back:
            return {back_32, 32};
        case core::Picture::Vessel:
            return {vessel_32, 32};
        case core::Picture::None:
            break;
    }
    return {nullptr, 0};
}

std::span<const Xpm> programIcon() { return kIcon; }

}  // namespace figures
