/*
 * Runs one take of a pooled mine from arming to its return. SetupExplode arms it and starts the
 * life timer, Update looks for the ground until it has settled once, and OnTriggerEnter sets it
 * off. Two ways lead back to the pool, ExplodeBomb after a delay and ResetBomb at once, and both
 * go through Disarm.
 */
#include "game/skills/fruits/LandMineBomb.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kMineGroundProbe = 200;
constexpr const char* kResetBomb = "ResetBomb";
}  // namespace

void LandMineBomb::SetupExplode(Entity* owner, float explodeDuration, float range, float damage, bool isAoe,
                                int lifeTime, const SoundManager::Clip& sound, eng::LayerMask layers) {
    caster = owner;
    duration = explodeDuration;
    if (Explode* blast = bombExplode.Get())
        blast->SetExplodeInfo(owner, range, damage, isAoe, layers, false, 0, 0, nullptr);
    eng::Ref<LandMineBomb> self(this);
    Invoke(kResetBomb, lifeTime, [self] {
        if (LandMineBomb* mine = self.Get()) mine->ResetBomb();
    });
    if (eng::GameObject* render = bombRender.Get()) render->SetActive(true);
    if (auto* trigger = GetComponent<eng::Collider>()) trigger->SetEnabled(true);
    explodeSound = sound;
    interactLayer = layers;
    // A reused mine still has this set from its last spot; clearing it makes Update look for the
    // ground again.
    onGround = false;
    setupDone = true;
}

void LandMineBomb::Update() {
    if (onGround) return;
    eng::RaycastHit hit;
    // The mine is put on the hit point in one step. Triggers are ignored so that it can't settle
    // on one, and after a miss the next frame tries again.
    if (eng::Physics::Raycast(transform()->position(), glm::vec3(0, -1, 0), hit, kMineGroundProbe, layerMask,
                              eng::QueryTriggerInteraction::Ignore)) {
        transform()->SetPosition(hit.point);
        onGround = true;
    }
}

void LandMineBomb::OnTriggerEnter(eng::Collider* other) {
    if (!setupDone || other == nullptr || other->transform()->parent() == nullptr) return;
    Entity* victim = other->GetComponentInParent<Entity>();
    Entity* owner = caster.Get();
    if (victim == nullptr || owner == nullptr || !owner->CanAttack(victim)) return;
    if (Explode* blast = bombExplode.Get()) blast->OnExplode();
    ExplodeBomb();
}

void LandMineBomb::ExplodeBomb() {
    PayloadPool::PlaySound(explodeSound, transform());
    Disarm();
    PayloadPool::ReturnAfter(gameObject(), duration);
    // Left running, the life timer could call ResetBomb during the blast and return the mine
    // before `duration` is over.
    CancelInvoke(kResetBomb);
}

void LandMineBomb::ResetBomb() {
    Disarm();
    PayloadPool::Return(gameObject());
}

void LandMineBomb::Disarm() {
    if (eng::GameObject* render = bombRender.Get()) render->SetActive(false);
    if (auto* trigger = GetComponent<eng::Collider>()) trigger->SetEnabled(false);
}
