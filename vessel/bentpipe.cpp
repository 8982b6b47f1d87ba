// wgwg: developed length and weight of a bent pipe on top of a horizontal tank.

#include "core/layout.h"
#include "vessel/vessel.h"

namespace vessel {
namespace {

using namespace core;

constexpr Control kControls[] = {
    {"返回", ControlKind::Button, "返回", 5280, 3120, 975, 975, {FontFace::Song, 1425}, 11,
     graphic(SystemColor::CaptionText, Picture::Back)},
};

}  // namespace

constexpr WindowLayout bentPipeWindow{
    "wgwg", "卧罐顶部弯管计算", 6255, 4125, FrameStyle::Sizable, Placement::Centred, kControls};

}  // namespace vessel
