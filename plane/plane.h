#pragma once

#include <span>

#include "core/layout.h"

// Plane geometry: circular sectors and segments.
namespace plane {

extern const core::WindowLayout sectorSegmentWindow;  // sxgxjs

std::span<const core::WindowLayout* const> windows();

void calculateSector(core::Fields& fields);
void calculateSegment(core::Fields& fields);

}  // namespace plane
