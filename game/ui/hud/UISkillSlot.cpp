/*
 * Relays button taps to onClick; Start removes UseSkill before adding it, avoiding a doubled cast.
 */
#include "game/ui/hud/UISkillSlot.h"

void UISkillSlot::Start() {
    if (eng::Button* b = button.Get()) {
        b->onClick.RemoveListener(this, &UISkillSlot::UseSkill);
        b->onClick.AddListener(this, &UISkillSlot::UseSkill);
    }
}

void UISkillSlot::UseSkill() {
    onClick.Invoke();
}
