#include "vessel/vessel.h"

namespace vessel {

std::span<const core::WindowLayout* const> windows() {
    static constexpr const core::WindowLayout* kWindows[] = {
        &shellWindow,
        &nozzleShellWindow,
        &nozzleHeadWindow,
        &bentNozzleWindow,
        &bentPipeWindow,
    };
    return kWindows;
}

}  // namespace vessel
