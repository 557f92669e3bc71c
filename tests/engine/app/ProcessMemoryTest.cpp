/*
 * Checks that the peak memory figure covers memory the process has written to, and that the figure
 * does not drop once that memory is freed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/app/ProcessMemory.h"

namespace {

TEST(ProcessMemory, ThePeakCountsMemoryTouchedAndStaysWhenItIsFreed) {
    const int64_t resident = eng::ProcessMemory::ResidentBytes();
    const int64_t before = eng::ProcessMemory::PeakResidentBytes();
    ASSERT_GT(resident, 0);
    ASSERT_GE(before, resident);
    constexpr size_t kBytes = 64u << 20;
    {
        auto block = std::make_unique<char[]>(kBytes);
        // Writing the bytes is what makes the pages resident; allocating them need not count.
        std::memset(block.get(), 1, kBytes);
        EXPECT_GE(eng::ProcessMemory::ResidentBytes(), static_cast<int64_t>(kBytes));
        volatile char keep = block[kBytes - 1];
        (void)keep;
    }
    EXPECT_GE(eng::ProcessMemory::PeakResidentBytes(), static_cast<int64_t>(kBytes));
    EXPECT_GE(eng::ProcessMemory::PeakResidentBytes(), before);
}

}  // namespace
