// The dark power's bomb: the flame destroyer's fireball, with a dark mark at
// the caster's feet from the start of the cast until the fireball is off.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/fruits/FlameDestroyerSkill.h"

class DarkBombSkill : public FlameDestroyerSkill {
    ENG_TYPE(DarkBombSkill, FlameDestroyerSkill)
public:
    eng::Ref<eng::GameObject> footEffectTemplate;

    template <class V>
    void Visit(V& v) {
        FlameDestroyerSkill::Visit(v);
        v("footEffectTemplate", footEffectTemplate);
    }

    void OnCastingStarted() override;
};
