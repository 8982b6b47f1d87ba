// ttsjg: length and weight of a nozzle on a cylindrical shell.

#include "core/layout.h"
#include "vessel/vessel.h"

namespace vessel {
namespace {

using namespace core;

constexpr Control kControls[] = {
    {"返回", ControlKind::Button, "返回", 4200, 3240, 900, 900, kDefaultFont, 18,
     graphic(SystemColor::HighlightText, Picture::Back)},
};

}  // namespace

constexpr WindowLayout nozzleShellWindow{
    "ttsjg", "筒体上接管计算", 7650, 4305, FrameStyle::Sizable, Placement::Centred, kControls};

}  // namespace vessel
