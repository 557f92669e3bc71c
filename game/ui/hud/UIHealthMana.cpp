/*
 * Binds the panel to the local player and keeps its bars and labels current. Health and mana are
 * polled in Update, while level and experience arrive through listeners joined in SetUp. Unbind
 * removes those listeners, and it must run before this object goes because they hold a plain
 * pointer to it.
 */
#include "game/ui/hud/UIHealthMana.h"

#include <string>

#include "engine/core/Time.h"
#include "game/entities/Experience.h"
#include "game/entities/Health.h"
#include "game/entities/Level.h"
#include "game/entities/Mana.h"

namespace {

void ShowBar(const Energy* bar, eng::Slider* slider, eng::Label* status) {
    if (bar == nullptr) return;
    if (slider != nullptr) slider->SetValue(bar->Percent());
    if (status != nullptr)
        status->SetText(std::to_string(bar->current()) + " / " + std::to_string(bar->max()));
}

}  // namespace

Experience* UIHealthMana::ExperienceOf(const Player* owner) {
    return owner != nullptr ? owner->gameObject()->GetComponent<Experience>() : nullptr;
}

void UIHealthMana::Update() {
    player = Player::localPlayer;
    Player* found = player.Get();
    if (found == nullptr) return;
    if (!isSetuped) SetUp(found);
    // Setup stands above this gate, so it need not wait for a frame number divisible by five.
    if (eng::Time::frameCount() % 5 != 0) return;
    ShowBar(found->health.Get(), healthSlider.Get(), healthStatus.Get());
    ShowBar(found->mana.Get(), manaSlider.Get(), manaStatus.Get());
}

void UIHealthMana::SetUp(Player* found) {
    if (eng::GameObject* shown = panel.Get()) shown->SetActive(true);
    isSetuped = true;
    Unbind();
    if (Experience* experience = ExperienceOf(found)) {
        boundExperience = experience;
        experienceListener =
            experience->onAnimValueChange.AddListener([this](int64_t value) { OnChangeExperience(value); });
        // The listener reports only later changes, so the bar gets its first value here, as the
        // level label does from the OnLevelUp call below.
        if (eng::Image* bar = experienceStatus.Get()) bar->SetFillAmount(experience->Percent());
    }
    if (Level* level = found->level.Get()) {
        boundLevel = level;
        levelListener = level->onLevelUp.AddListener([this] { OnLevelUp(); });
    }
    OnLevelUp();
}

void UIHealthMana::Unbind() {
    if (Experience* experience = boundExperience.Get())
        experience->onAnimValueChange.RemoveListener(experienceListener);
    if (Level* level = boundLevel.Get()) level->onLevelUp.RemoveListener(levelListener);
    // Cleared references turn a repeated Unbind into a no-op.
    boundExperience = nullptr;
    boundLevel = nullptr;
}

void UIHealthMana::OnDestroy() {
    Unbind();
}

void UIHealthMana::OnLevelUp() {
    const Player* found = player.Get();
    const Level* level = found != nullptr ? found->level.Get() : nullptr;
    if (eng::Label* label = levelTxt.Get(); label != nullptr && level != nullptr)
        label->SetText(std::to_string(level->current));
}

void UIHealthMana::OnChangeExperience(int64_t value) {
    const Experience* experience = boundExperience.Get();
    eng::Image* bar = experienceStatus.Get();
    if (experience == nullptr || bar == nullptr) return;
    // Dividing as doubles keeps the fraction: 50 of 200 gives 0.25, where whole numbers would give
    // 0. A maximum of zero or less shows an empty bar.
    const int64_t most = experience->max();
    bar->SetFillAmount(most > 0 ? static_cast<float>(static_cast<double>(value) / static_cast<double>(most))
                                : 0);
}
