// ftsjg: length and weight of a nozzle on a 2:1 elliptical head.

#include "core/layout.h"
#include "vessel/vessel.h"

namespace vessel {
namespace {

using namespace core;

constexpr Control kControls[] = {
    {"退出", ControlKind::Button, "退出", 5640, 960, 975, 1020, {FontFace::Song, 1575}, 20,
     graphic(SystemColor::CaptionText, Picture::Back)},
};

}  // namespace

constexpr WindowLayout nozzleHeadWindow{
    "ftsjg", "封头上接管计算", 6765, 4215, FrameStyle::Sizable, Placement::Centred, kControls};

}  // namespace vessel
