// Bumped on every re-parenting of any transform (a new object placed under a
// parent included), so what follows the hierarchy above a node (the canvas a
// canvas stands in) looks again only after one. Main thread.
#pragma once

#include <cstdint>

namespace eng {

uint64_t ParentChanges();

}  // namespace eng
