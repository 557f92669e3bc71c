// The scene singleton that spawns the short-lived combat effects from the
// "GameEffect" pool: the floating damage number, death, hit, landing,
// level-up, revive, freeze and stun. Each goes back to the pool after its
// fixed time, or, for freeze and stun, when the fighter's state ends. It also
// holds the material frozen fighters are drawn with. Combat, the entity, the
// player's level-up, revival and landing call it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/render/Material.h"

class Entity;

class EffectManager : public eng::Behaviour {
    ENG_TYPE(EffectManager, eng::Behaviour)
public:
    // The first instance created; later ones leave it unchanged.
    static inline eng::Ref<EffectManager> Instance;

    eng::Ref<eng::GameObject> textDamage;
    eng::Ref<eng::GameObject> deathEffect;
    eng::Ref<eng::GameObject> hitEffect;
    eng::Ref<eng::GameObject> groundedEffect;
    eng::Ref<eng::GameObject> levelEffect;
    eng::Ref<eng::GameObject> freezeEffect;
    eng::Ref<eng::GameObject> stunEffect;
    eng::Ref<eng::GameObject> reviveEffect;
    eng::Ref<eng::Material> freezeMat;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("textDamage", textDamage);
        v("deathEffect", deathEffect);
        v("hitEffect", hitEffect);
        v("groundedEffect", groundedEffect);
        v("levelEffect", levelEffect);
        v("freezeEffect", freezeEffect);
        v("stunEffect", stunEffect);
        v("reviveEffect", reviveEffect);
        v("freezeMat", freezeMat);
    }

    void Awake() override;

    // Until the game manager has built the pool, each of these shows nothing
    // (and the freeze and stun ones give an empty handle).
    // A number shown where others still fly starts higher, a step for each,
    // so a brawl's numbers stay apart; the player's own losses look and move
    // apart from what it deals.
    void ShowTextDamage(const glm::vec3& position, int32_t damage, bool playerLoss = false);
    void ShowDeathEffect(const glm::vec3& position);
    void ShowBeAttackEffect(const glm::vec3& position);
    void ShowGroundedEffect(const glm::vec3& position);
    void ShowLevelEffect(eng::Transform* parent);
    void ShowReviveEffect(eng::Transform* parent);
    // At the fighter's centre, under it; the caller returns it.
    eng::SpawnHandle ShowFreezeEffect(Entity* entity);
    // At the fighter's top, under it; the caller returns it.
    eng::SpawnHandle ShowStunEffect(Entity* entity);

private:
    struct ShownNumber {
        glm::vec3 at;
        double time;
        int step;
    };
    // The spot above `position` a new number starts at, clear of the recent ones.
    glm::vec3 NumberSpot(const glm::vec3& position);

    std::vector<ShownNumber> shownNumbers;

    eng::SpawnHandle Spawn(const eng::Ref<eng::GameObject>& effect, const glm::vec3& position,
                           eng::Transform* parent, float returnAfter);
};
