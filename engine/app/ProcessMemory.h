// How much memory the running program holds: resident now and the peak so
// far, from the operating system's own count. Soak runs and benchmarks read it.
#pragma once

#include <cstdint>

namespace eng {

class ProcessMemory {
public:
    // Bytes; 0 when the system does not tell.
    static int64_t ResidentBytes();
    static int64_t PeakResidentBytes();
};

}  // namespace eng
