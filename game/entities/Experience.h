// Experience toward the next level of a `Level`: a gain animates the bar, and
// reaching the requirement runs the level-up loop when the bar has filled,
// carrying the rest over, one level-up (with its events) per level, up to the
// level cap. The player's experience and each weapon's mastery use it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/Level.h"

class Experience : public EntityComponent {
    ENG_TYPE(Experience, EntityComponent)
public:
    static constexpr float kAnimSeconds = 0.25f;

    // The level it raises.
    eng::Ref<Level> level;
    int64_t _current = 0;
    // What the bar shows while it animates.
    int64_t animValue = 0;
    eng::Event<> onLevelUp;
    eng::Event<> onChange;
    eng::Event<int64_t> onAnimValueChange;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("level", level);
        v("_current", _current);
        v("onLevelUp", onLevelUp);
        v("onChange", onChange);
        v("onAnimValueChange", onAnimValueChange);
    }

    void OnDestroy() override;

    int64_t current() const { return _current; }
    void SetCurrent(int64_t value);
    virtual void GetExperience(int64_t amount);
    // The requirement of the current level.
    virtual int64_t max() const;
    // The requirement of `level` in the game's level table; 0 without one.
    virtual int64_t ExpForLevel(int32_t level) const;

    float Percent() const;
    float PercentAnim() const;
    void GetExperienceAnimation(int64_t oldValue, int64_t newValue, std::function<void()> callback);

    static int64_t BalanceExperienceReward(int64_t reward, int32_t attackerLevel, int32_t victimLevel,
                                           int32_t maxLevelDifference);

private:
    void LevelUpLoop();

    eng::TweenHandle anim;
};
