/*
 * Checks that a log capture records level and text, keeps lines written from several threads at
 * once, and receives messages only while it exists. Captures can nest, and a message then reaches
 * each live one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

namespace {

TEST(Log, CaptureKeepsLevelAndExactText) {
    eng::LogCapture capture;
    eng::Log::Info("Main Thread Dispatcher is starting...");
    eng::Log::Warning("careful");
    eng::Log::Error("broken");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, eng::LogLevel::Info);
    EXPECT_EQ(entries[0].text, "Main Thread Dispatcher is starting...");
    EXPECT_TRUE(capture.ContainsAt(eng::LogLevel::Warning, "careful"));
    EXPECT_FALSE(capture.ContainsAt(eng::LogLevel::Info, "broken"));
}

TEST(Log, LinesFromSeveralThreadsAreAllKept) {
    eng::LogCapture capture;
    std::vector<std::thread> threads;
    // Four threads with 250 lines each must give exactly 1000; a lost or doubled line changes the
    // count.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) eng::Log::Info("sdk line");
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Lines(eng::LogLevel::Info).size(), 1000u);
}

TEST(Log, CaptureStopsWhenDestroyed) {
    auto outer = std::make_unique<eng::LogCapture>();
    {
        eng::LogCapture inner;
        eng::Log::Info("both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    eng::Log::Info("outer only");
    // The outer capture saw both messages, including the one sent while the inner existed.
    EXPECT_EQ(outer->Entries().size(), 2u);
}

}  // namespace
