// The saved tutorial progress; the tutorial writes it on each step change and
// the interstitial buttons read it.
#pragma once

#include <map>

#include "game/data/GameEnums.h"

struct TutorialData {
    bool tutDone = false;
    bool fixedTutDone = false;
    TutorialStep currentStep = TutorialStep::Controller;
    std::map<TutorialStep, TutorialStepState> steps;

    TutorialData() {
        for (TutorialStep step : eng::EnumValues<TutorialStep>()) steps[step] = TutorialStepState::Active;
    }

    template <class V>
    void Visit(V& v) {
        v("tutDone", tutDone);
        v("fixedTutDone", fixedTutDone);
        v("currentStep", currentStep);
        v("steps", steps);
    }
    bool operator==(const TutorialData&) const = default;
};
