// One skill button of the HUD: slot i shows the i-th skill of the weapon in
// use and asks for skill id i. The HUD draws its cooldown, locks and
// highlight; the slot itself only raises onClick when tapped.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UISkillSlot : public eng::Behaviour {
    ENG_TYPE(UISkillSlot, eng::Behaviour)
public:
    eng::Event<> onClick;
    eng::Ref<eng::Button> button;
    // Filled radially over the icon while the skill is not ready.
    eng::Ref<eng::Image> cooldownCircle;
    eng::Ref<eng::Image> skillIcon;
    eng::Ref<eng::GameObject> caching;
    eng::Ref<eng::GameObject> lockByLevelIcon;
    eng::Ref<eng::GameObject> lockIcon;
    eng::Ref<eng::Label> levelUnlockTxt;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("onClick", onClick);
        v("button", button);
        v("cooldownCircle", cooldownCircle);
        v("skillIcon", skillIcon);
        v("caching", caching);
        v("lockByLevelIcon", lockByLevelIcon);
        v("lockIcon", lockIcon);
        v("levelUnlockTxt", levelUnlockTxt);
    }
    static void Operations(eng::OpTable<UISkillSlot>& ops) { ops("UseSkill", &UISkillSlot::UseSkill); }

    void Start() override;
    void UseSkill();
};
