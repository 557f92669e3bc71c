/*
 * Finds one named line in the kernel's status text and scales its kilobytes to bytes, giving 0
 * when the file or line is absent.
 */
#include "engine/app/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// A "Name:   1234 kB" line of /proc/self/status.
int64_t StatusKilobytes(const char* name) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    const size_t length = std::strlen(name);
    long long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        // The colon check stops a name from matching a longer one that starts with it.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &kb);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

}  // namespace

int64_t ProcessMemory::ResidentBytes() {
    return StatusKilobytes("VmRSS") * 1024;
}

int64_t ProcessMemory::PeakResidentBytes() {
    return StatusKilobytes("VmHWM") * 1024;
}

}  // namespace eng
