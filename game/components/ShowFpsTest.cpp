#include "game/components/ShowFpsTest.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

void ShowFpsTest::Update() {
    // Real frame time: the label measures the device, not the game's time scale.
    deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    eng::Label* label = fpsTmp.Get();
    if (label == nullptr) return;
    label->SetText(deltaTime > 0 ? std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime))) : "0");
}
