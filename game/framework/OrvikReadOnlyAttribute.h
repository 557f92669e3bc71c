// Marks a field as read-only in the editor; it has no effect when the game runs.
#pragma once

namespace Orvik::Utilities {

struct OrvikReadOnlyAttribute {};

}  // namespace Orvik::Utilities
