#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "core/layout.h"

namespace app {

class Window;

// Logical pixels from twips: 15 twips to the pixel (96 per inch), rounded to nearest.
constexpr int pixels(int twips) { return (twips * 2 + 15) / 30; }

// A control's rectangle in logical pixels. Edges are rounded, not sizes, so controls
// that touch in twips touch on screen.
QRect pixelRect(int left, int top, int width, int height);

QFont toolkitFont(const core::Font& font);
QColor toolkitColor(core::SystemColor color);

// The application-wide default font: the face that stands for "宋体", at 9 pt.
QFont defaultFont();

// Turns a window's layout table into its widgets: every control at its place and size,
// with its caption, initial text, font, colours and focus order. No layout managers:
// resizing the window moves nothing.
class WindowBuilder {
public:
    explicit WindowBuilder(Window& window) : window_(window) {}
    void build();

private:
    QWidget* make(const core::Control& control, QWidget* parent);

    Window& window_;
};

}  // namespace app
