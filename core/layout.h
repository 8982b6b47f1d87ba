#pragma once

#include <span>

#include "core/fields.h"

// Windows as data. Every place and size is in twips (1/1440 inch), relative to the client
// area or to the frame that holds the control; rows keep the order of the window's
// description. The toolkit layer builds the widgets from these tables alone.

namespace core {

enum class ControlKind { Label, Field, Button, Frame, Figure };

enum class FontFace {
    Default,  // the window's default font
    Song,     // "宋体"
    System,   // "System"
};

struct Font {
    FontFace face = FontFace::Default;
    int centipoints = 0;  // 975 is 9.75 pt; 0 with Default
    bool bold = false;
};

inline constexpr Font kDefaultFont{};
inline constexpr Font kSystemBold12{FontFace::System, 1200, true};

// Colours of the window system by index, as the layouts name them.
enum class SystemColor {
    None = -1,
    Menu = 4,
    CaptionText = 9,
    AppWorkspace = 12,
    HighlightText = 14,
};

// The small picture a graphical button carries above its caption.
enum class Picture { None, Calculate, Back, Vessel };

// How a control looks beyond place, caption and font.
struct Look {
    // Buttons: None is a standard push button, any other colour a graphical button with
    // that face. Labels: the background. Frames: the caption's colour.
    SystemColor color = SystemColor::None;
    Picture picture = Picture::None;
};

inline constexpr Look graphic(SystemColor face, Picture picture = Picture::None) {
    return {face, picture};
}

struct Control {
    const char* name;  // also the widget's objectName
    ControlKind kind;
    const char* caption;  // a label's, button's or frame's caption; a field's initial text
    int left, top, width, height;
    Font font = kDefaultFont;
    int focus = 0;  // tab order, rising; 0 takes no focus. Labels never take it.
    Look look = {};
    const char* frame = nullptr;  // the frame that holds the control, if any
    const char* names = nullptr;  // labels: the field this label names
};

enum class FrameStyle {
    Sizable,    // title bar, minimise, maximise, close; resizing moves no control
    FixedTool,  // narrow title bar with a close box only, no taskbar button
};

enum class Placement { Centred, WindowSystem };

// A button whose Click runs a calculation on the window's own fields.
struct Calculation {
    const char* button;
    void (*run)(Fields& fields);
};

struct WindowLayout {
    const char* name;
    const char* caption;
    int clientWidth, clientHeight;
    FrameStyle frame;
    Placement placement;
    std::span<const Control> controls;
    std::span<const Calculation> calculations = {};
};

}  // namespace core
