/*
 * Passes both enter and stay contacts to the fist's TriggerEvent, whose hit list drops the
 * repeated ones.
 */
#include "game/skills/fruits/RubberAAGetTrigger.h"

void RubberAAGetTrigger::OnTriggerEnter(eng::Collider* other) {
    if (RubberSkillHand* hand = rubberAutoAttackHand.Get()) hand->TriggerEvent(other);
}

void RubberAAGetTrigger::OnTriggerStay(eng::Collider* other) {
    if (RubberSkillHand* hand = rubberAutoAttackHand.Get()) hand->TriggerEvent(other);
}
