// ftwg: developed length and weight of a nozzle with one 90° bend on a 2:1 elliptical head.

#include "core/layout.h"
#include "vessel/vessel.h"

namespace vessel {
namespace {

using namespace core;

constexpr Control kControls[] = {
    {"返回", ControlKind::Button, "返回", 5640, 3360, 900, 900, {FontFace::Song, 1575}, 9,
     graphic(SystemColor::HighlightText, Picture::Back)},
};

}  // namespace

constexpr WindowLayout bentNozzleWindow{
    "ftwg", "封头上弯接管计算", 6615, 4380, FrameStyle::Sizable, Placement::Centred, kControls};

}  // namespace vessel
