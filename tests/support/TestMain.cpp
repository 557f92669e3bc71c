#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert log lines through captures; keep the console readable.
    if (std::getenv("ISLES_TEST_LOG") == nullptr) eng::Log::SetEchoToStderr(false);
    return RUN_ALL_TESTS();
}
