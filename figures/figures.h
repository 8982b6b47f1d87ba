#pragma once

#include <span>

#include "core/layout.h"

// Which picture each figure area, graphical button and window shows. The drawings are
// compiled in as Qt resources under ":/figures/"; the button pictures and the icon are XPM,
// which is C, and are compiled in as arrays, so showing them needs no image reader.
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

// An XPM image as an array of lines, as QImage and QPixmap take it.
using Xpm = const char* const*;

// A button picture; nullptr for Picture::None.
Xpm picture(core::Picture picture);

// The program icon, one image per size.
std::span<const Xpm> programIcon();

}  // namespace figures
