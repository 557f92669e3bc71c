#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

class PhaseHooks : public EngineTest {};

// Hooks run in the order they were added; one added during a phase first runs
// at the phase's next turn, one removed during a phase (by an earlier hook or
// by itself) runs no more, and the others keep running.
TEST_F(PhaseHooks, AddedAndRemovedWhileAPhaseRunsTakeEffectSafely) {
    std::vector<std::string> ran;
    int late = 0, third = 0, self = 0;
    int first = rt->AddPhaseHook(eng::FramePhase::Tweens, [&] {
        ran.push_back("first");
        if (late == 0) late = rt->AddPhaseHook(eng::FramePhase::Tweens, [&] { ran.push_back("late"); });
        if (rt->clock.frame == 2) rt->RemovePhaseHook(third);
    });
    rt->AddPhaseHook(eng::FramePhase::Render, [&] { ran.push_back("render"); });
    self = rt->AddPhaseHook(eng::FramePhase::Tweens, [&] {
        ran.push_back("self");
        rt->RemovePhaseHook(self);
        ran.push_back("self still here");  // its own call finishes after removing itself
    });
    third = rt->AddPhaseHook(eng::FramePhase::Tweens, [&] { ran.push_back("third"); });

    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "self still here", "third", "render"}));
    ran.clear();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "late", "render"}));
    ran.clear();
    rt->RemovePhaseHook(first);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"late", "render"}));
}

}  // namespace
