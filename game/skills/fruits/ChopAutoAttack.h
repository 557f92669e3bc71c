// The chop power's normal attack: the right hand, then the left, fly off the
// arms to where the target's body was at the release, hitting every enemy
// within 1.5 of the hand on the way out, and fly back to their arms. Both
// hands share one hit list, renewed at each hand's launch.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/skills/DamageSkill.h"

class ChopAutoAttack : public DamageSkill {
    ENG_TYPE(ChopAutoAttack, DamageSkill)
public:
    eng::Ref<eng::GameObject> rightHandTemplate;
    eng::Ref<eng::GameObject> leftHandTemplate;
    // The left hand leaves this minus releaseDamageTime seconds after the right.
    float releaseDamageTimeSecondPhase = 0.6f;
    // Units per second of the hands' flight.
    float speed = 14;
    SoundManager::Clip punch;
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("rightHandTemplate", rightHandTemplate);
        v("leftHandTemplate", leftHandTemplate);
        v("releaseDamageTimeSecondPhase", releaseDamageTimeSecondPhase);
        v("speed", speed);
        v("punch", punch);
    }

    void StartReleaseDamage() override;
    // After `delay` seconds of game time, one hand from its anchor to the point and back.
    eng::Routine SpawnHand(eng::Ref<eng::GameObject> hand, eng::Ref<eng::Transform> anchor, glm::vec3 target,
                           float delay);

private:
    void HitAround(const glm::vec3& at);
};
