#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.h"
#include "game/services/WorldTimeAPI.h"
#include "support/EngineFixture.h"

namespace {

// The real clock moved by hand from the moment the runtime starts.
class NetworkClock : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt.reset();
        clock = std::make_shared<eng::ManualClock>();
        clock->Set(1000);
        eng::Services::SetClock(clock);
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
    }
    void TearDown() override {
        rt.reset();
        eng::Services::SetClock(nullptr);
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        EngineTest::TearDown();
    }
    std::shared_ptr<eng::ManualClock> clock;
};

TEST_F(NetworkClock, NowIsTheBasePlusTheRealSecondsSinceStart) {
    clock->Advance(4);
    WorldTimeAPI::_currentDateTime = eng::DateTime(2026, 7, 1, 23, 59, 50);
    clock->Advance(10);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), eng::DateTime(2026, 7, 2, 0, 0, 4));
    EXPECT_EQ(WorldTimeAPI::Today(), eng::DateTime(2026, 7, 2));
}

TEST_F(NetworkClock, WithoutAFetchTheBaseIsYearOne) {
    clock->Advance(61);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), eng::DateTime(1, 1, 1, 0, 1, 1));
}

}  // namespace
