#pragma once

#include <span>

#include "core/layout.h"

// Which picture each figure area, graphical button and window shows. The assets are
// compiled in as Qt resources under ":/figures/".
namespace figures {

struct Rgb {
    int red, green, blue;
};

struct Figure {
    const char* window;
    const char* area;
    const char* asset;  // resource path of the SVG, drawn at its natural size
    core::SystemColor background;
    Rgb rgb;                  // the background when it is no system colour
    const char* description;  // what the figure shows, for assistive technology
};

std::span<const Figure> figureTable();
const Figure* findFigure(const char* window, const char* area);

// The resource path of a button picture; nullptr for Picture::None.
const char* pictureAsset(core::Picture picture);

// The program icon, one file per size.
std::span<const char* const> programIcon();

// The window that carries the program icon.
inline constexpr char kIconWindow[] = "js";

}  // namespace figures
