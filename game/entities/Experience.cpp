/*
 * Credits a gain at once while the bar catches up by animation, then turns a filled bar into
 * levels. `GetExperience` goes through `SetCurrent`, which starts a tween; when the new total
 * reaches the requirement, the tween's end calls `LevelUpLoop`, so `_current` can stand above
 * `max()` until then. The requirement is looked up from the level's `current`, so it moves with
 * each level-up.
 */
#include "game/entities/Experience.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Level.h"
#include "game/gameplay/GameManager.h"

void Experience::OnDestroy() {
    anim.Kill();
}

int64_t Experience::max() const {
    const Level* owner = level.Get();
    return owner == nullptr ? 0 : ExpForLevel(owner->current);
}

int64_t Experience::ExpForLevel(int32_t level) const {
    const GameManager* manager = GameManager::Instance.Get();
    return manager == nullptr ? 0 : manager->GetExpByLevel(level);
}

void Experience::GetExperience(int64_t amount) {
    SetCurrent(eng::SaturatingAdd(_current, amount));
}

void Experience::SetCurrent(int64_t value) {
    // A value that is no gain is stored at once, floored at 0, with neither animation nor event.
    if (value <= _current) {
        _current = std::max<int64_t>(value, 0);
        return;
    }
    const int64_t old = _current;
    _current = value;
    const int64_t requirement = max();
    if (value < requirement) {
        GetExperienceAnimation(old, value, nullptr);
        onChange.Invoke();
        return;
    }
    eng::Ref<Experience> self(this);
    // The bar stops at the requirement, not at `value`; `onChange` waits for the loop to settle
    // the rest.
    GetExperienceAnimation(old, requirement, [self] {
        if (Experience* experience = self.Get()) experience->LevelUpLoop();
    });
}

void Experience::LevelUpLoop() {
    Level* owner = level.Get();
    // A requirement of 0 (no level table) would climb to the cap for nothing.
    while (owner != nullptr && max() > 0 && _current >= max() && owner->current < owner->max) {
        // Subtract before `LevelUp`, which moves `max()` on: 270 against requirements of 100 and
        // then 150 leaves 170, then 20, two levels higher.
        _current -= max();
        owner->LevelUp();
        onLevelUp.Invoke();
    }
    const int64_t requirement = max();
    const bool atCap = owner == nullptr || owner->current >= owner->max;
    if (atCap && _current >= requirement) {
        // The bar already stands full at the cap.
        _current = std::max<int64_t>(requirement, 0);
    } else {
        GetExperienceAnimation(0, _current, nullptr);
    }
    onChange.Invoke();
}

float Experience::Percent() const {
    const int64_t requirement = max();
    if (_current == 0 || requirement == 0) return 0;
    return static_cast<float>(static_cast<double>(_current) / static_cast<double>(requirement));
}

float Experience::PercentAnim() const {
    const int64_t requirement = max();
    if (_current == 0 || requirement == 0) return 0;
    return static_cast<float>(static_cast<double>(animValue) / static_cast<double>(requirement));
}

void Experience::GetExperienceAnimation(int64_t oldValue, int64_t newValue, std::function<void()> callback) {
    // One bar animation at a time: a newer gain takes over, and its own end runs the loop.
    anim.Kill();
    // Set before the first tick so that `PercentAnim` starts from the old value.
    animValue = oldValue;
    eng::Ref<Experience> self(this);
    anim = eng::Tweens::Value<int64_t>(oldValue, newValue, kAnimSeconds, [self](int64_t value) {
        if (Experience* experience = self.Get()) {
            experience->animValue = value;
            experience->onAnimValueChange.Invoke(value);
        }
    });
    if (callback) anim.OnComplete(std::move(callback));
}

int64_t Experience::BalanceExperienceReward(int64_t reward, int32_t attackerLevel, int32_t victimLevel,
                                            int32_t maxLevelDifference) {
    if (maxLevelDifference <= 0) return reward;
    // Widened to 64 bits so the subtraction cannot overflow. The clamp keeps the factor between 0
    // and 2: reward 100, attacker 10, victim 15 and difference 10 give gap 5, factor 1.5 and 150.
    const int64_t gap = std::clamp<int64_t>(static_cast<int64_t>(victimLevel) - attackerLevel,
                                            -static_cast<int64_t>(maxLevelDifference), maxLevelDifference);
    const float factor = 1.0f + static_cast<float>(gap) / static_cast<float>(maxLevelDifference);
    return eng::RoundToLong(static_cast<double>(static_cast<float>(reward) * factor));
}
