#pragma once

#include "core/layout.h"
#include "plane/plane.h"
#include "vessel/vessel.h"

namespace testing_support {

// Every window with a calculation, for tests that go through all of them without Qt.
inline constexpr const core::WindowLayout* kCalculatorWindows[] = {
    &vessel::shellWindow,
    &vessel::nozzleShellWindow,
    &vessel::nozzleHeadWindow,
    &vessel::bentNozzleWindow,
    &vessel::bentPipeWindow,
    &plane::sectorSegmentWindow,
};

}  // namespace testing_support
