// sxgxjs: area, arc length and chord of a circular sector and of a circular segment.

#include "core/layout.h"
#include "plane/plane.h"

namespace plane {
namespace {

using namespace core;

constexpr Font kSong12{FontFace::Song, 1200};
constexpr Font kSong1425{FontFace::Song, 1425};

constexpr Control kControls[] = {
    {"Frame1", ControlKind::Frame, "扇形", 120, 120, 7815, 2655, kSong1425, 0,
     {SystemColor::AppWorkspace}},
    {"退出", ControlKind::Button, "退出", 4920, 1680, 975, 855, kSong12, 13,
     graphic(SystemColor::CaptionText, Picture::Back), "Frame1"},
    {"Frame2", ControlKind::Frame, "弓形", 120, 2760, 7815, 2655, kSong1425},
};

}  // namespace

constexpr WindowLayout sectorSegmentWindow{
    "sxgxjs", "扇形及弓形", 7965, 5580, FrameStyle::FixedTool, Placement::WindowSystem, kControls};

}  // namespace plane
