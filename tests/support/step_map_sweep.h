// The flood as a literal level sweep over all 1024 cells per level: the reference that the engine's
// frontier flood must match exactly. Used by tests and benchmarks only.
#pragma once

#include <cstdint>

#include "engine/adach.h"

namespace kelvaro::testing {

int32_t MakeStepMapSweep(TAdachForm& e, int32_t cell, uint8_t heading, int32_t visitedOnly);

}  // namespace kelvaro::testing
