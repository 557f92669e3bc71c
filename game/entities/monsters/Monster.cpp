/*
 * Sets a monster up from its definition and drives it with a state machine. InitComponents must
 * finish before Update does anything; after that each state step returns the next state. IdleStep
 * is the hub: it picks a skill on one step and casts it on a later one, starts chases, walks home
 * and wanders, while the other steps lead back to it. Target, chosen skill, allowMoveTime and
 * ignoreTarget carry the decisions from step to step.
 */
#include "game/entities/monsters/Monster.h"

#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/entities/AiFighter.h"
#include "game/entities/ModelBase.h"
#include "game/entities/Movement.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/GameSettings.h"
#include "game/framework/Utils.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"

namespace {

// A second attacker takes over when closer than this fraction of the target's distance.
constexpr float kSwitchFactor = 0.8f;
// A hungry monster stops regenerating above this share of its health.
constexpr float kFedShare = 0.9f;
// When scaled is false, the definition's own numbers are used and the two factors are not read.
struct IslandMultipliers {
    float level = 1;
    float health = 1;
    bool scaled = false;
};

// The damage setting multiplies the monster's level and the heal setting its health. Without
// settings, or for an island outside 1 to 6, the result stays unscaled.
IslandMultipliers MultipliersOf(int32_t island) {
    IslandMultipliers m;
    const Orvik::GameSettings* s = Orvik::GameSettings::Instance();
    if (s == nullptr) return m;
    switch (island) {
        case 1:
            m = {s->multiplier_monster_damage_island_1, s->multiplier_monster_heal_island_1, true};
            break;
        case 2:
            m = {s->multiplier_monster_damage_island_2, s->multiplier_monster_heal_island_2, true};
            break;
        case 3:
            m = {s->multiplier_monster_damage_island_3, s->multiplier_monster_heal_island_3, true};
            break;
        case 4:
            m = {s->multiplier_monster_damage_island_4, s->multiplier_monster_heal_island_4, true};
            break;
        case 5:
            m = {s->multiplier_monster_damage_island_5, s->multiplier_monster_heal_island_5, true};
            break;
        case 6:
            m = {s->multiplier_monster_damage_island_6, s->multiplier_monster_heal_island_6, true};
            break;
        default:
            break;
    }
    return m;
}

}  // namespace

void Monster::Operations(eng::OpTable<Monster>& ops) {
    ops("OnChangeHealth", &Monster::OnChangeHealth);
}

// The listener is removed through the stored source, which is tested first because the language
// manager may be gone before the monster.
Monster::~Monster() {
    if (LanguageManager* language = languageSource.Get())
        language->onChangeLanguage.RemoveListener(languageListener);
}

bool Monster::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) == nullptr;
}

// ---- set-up ----

void Monster::PutWeaponInInventory() {
    Inventory* bag = inventory.Get();
    // A bag that already holds slots is left alone, so repeated set-up does not add a second
    // weapon.
    if (bag == nullptr || !bag->slots.empty() || !weapon) return;
    bag->Add(std::make_shared<Item>(weapon.Get(), 1, 0), false, false, 1);
}

void Monster::InitComponents() {
    // The equipment wears the inventory's first slot when it is initialised,
    // on the body model's points.
    PutWeaponInInventory();
    if (Equipment* e = equipment.Get())
        if (eng::GameObject* model = baseModel.Get())
            if (ModelBase* points = model->GetComponent<ModelBase>()) e->ChangeBaseModel(points);
    Entity::InitComponents();
    ApplyDefinition();
    // Update does nothing until this is set, so the state machine cannot step a half-built
    // monster.
    setupDone = true;
    ShowName();
    // The test of languageSource keeps a repeated set-up from adding a second listener.
    if (LanguageManager* language = LanguageManager::Instance(); language != nullptr && !languageSource) {
        languageSource = language;
        // The listener holds a reference it can test, not a bare pointer to the monster.
        eng::Ref<Monster> self(this);
        languageListener = language->onChangeLanguage.AddListener([self] {
            if (Monster* m = self.Get()) m->ShowName();
        });
    }
    startPosition = position();
    // This has to follow ApplyDefinition, which fills in isAggressive and aggressiveRange.
    if (isAggressive && !aggressiveZone) {
        eng::SphereCollider* zone = gameObject()->AddComponent<eng::SphereCollider>();
        zone->SetIsTrigger(true);
        zone->SetRadius(aggressiveRange);
        aggressiveZone = zone;
    }
}

void Monster::ApplyDefinition() {
    const MonsterStat* stat = monsterStat.Get();
    if (stat == nullptr) {
        eng::Log::Error(gameObject()->name() + " has no monster definition.");
        return;
    }
    const IslandMultipliers m = MultipliersOf(stat->islandAppearIndex);
    // The product is cut to a whole number: level 15 with a factor of 1.5 gives 22, and the three
    // base levels below then become 23.
    const int32_t lv = m.scaled ? eng::TruncToInt(static_cast<double>(m.level) * stat->level) : stat->level;
    const int32_t hp =
        m.scaled ? eng::TruncToInt(static_cast<double>(m.health) * stat->baseHealth) : stat->baseHealth;
    if (Level* l = level.Get()) {
        l->current = lv;
        const int32_t stats = eng::SaturatingAdd(lv, 1);
        l->baseMeleeLevel = stats;
        l->baseSwordLevel = stats;
        l->baseFruitLevel = stats;
    }
    if (Health* h = health.Get()) {
        h->baseHealth.baseValue = hp;
        h->SetCurrent(hp);
    }
    respawnTime = stat->respawnTime;
    deathTime = stat->deathTime;
    moveDistance = stat->moveDistance;
    followDistance = stat->followDistance;
    isAggressive = stat->isAggressive;
    aggressiveRange = stat->aggressiveRange;
    minRewardExperience = stat->minRewardExperience;
    maxRewardExperience = stat->maxRewardExperience;
    minRewardGold = stat->minRewardGold;
    maxRewardGold = stat->maxRewardGold;
}

// The label shows the definition's showLevel, not the scaled level the monster fights with. A
// language change calls this again, to renew both text and font.
void Monster::ShowName() {
    eng::Label* label = nameTxt.Get();
    if (label == nullptr) return;
    const MonsterStat* stat = monsterStat.Get();
    label->SetText(eng::Format("{0} [Lv.{1}]", LanguageManager::Translate(monsterTranslateName),
                               stat != nullptr ? stat->showLevel : 0));
    if (const LanguageManager* language = LanguageManager::Instance())
        if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
}

void Monster::OnChangeHealth() {
    const Health* h = health.Get();
    // A monster without a health component counts as full, so its name stays visible.
    const bool full = h == nullptr || h->IsFull();
    if (eng::Label* label = nameTxt.Get()) label->gameObject()->SetActive(full);
    if (Health* bar = health.Get()) bar->ActiveUIBar(!full);
}

// ---- targets ----

void Monster::SetTarget(Entity* newTarget) {
    // While the monster walks home this refuses every change, even clearing the target with null.
    if (ignoreTarget) return;
    Entity* current = target.Get();
    // A real player who can still be attacked is not given up for a FakePlayer. Null is not a
    // FakePlayer, so clearing the target still works.
    if (dynamic_cast<Player*>(current) != nullptr && CanAttack(current) &&
        dynamic_cast<FakePlayer*>(newTarget) != nullptr)
        return;
    target = newTarget;
}

// The first attacker becomes the target. With a target 10 units away, another attacker must be
// nearer than 8 to take over, except that a Player takes over at any distance. SetTarget can still
// refuse the change.
void Monster::OnAggro(Entity* attacker) {
    if (!CanAttack(attacker)) return;
    Entity* current = target.Get();
    if (current == nullptr) {
        SetTarget(attacker);
        return;
    }
    if (current == attacker) return;
    const glm::vec3 here = position();
    const float toAttacker = glm::distance(here, attacker->position());
    const float toTarget = glm::distance(here, current->position());
    if (toAttacker < kSwitchFactor * toTarget || dynamic_cast<Player*>(attacker) != nullptr)
        SetTarget(attacker);
}

void Monster::OnTriggerStay(eng::Collider* other) {
    // The zone only fills an empty target; it does not replace one.
    if (!isAggressive || target || other == nullptr || !other->gameObject()->CompareTag("Player")) return;
    Entity* found = other->gameObject()->GetComponent<Entity>();
    if (found == nullptr) found = other->GetComponentInParent<Entity>();
    // Straight into the field: the zone works while the monster walks home hungry too.
    if (found != nullptr) target = found;
}

void Monster::Revive(float healthPercentage, float manaPercentage, bool inPlace) {
    if (!canRespawn) return;
    Entity::Revive(healthPercentage, manaPercentage, inPlace);
    respawn = false;
}

// ---- per frame ----

void Monster::Update() {
    if (!setupDone) return;
    Entity::Update();
    // The base update runs on every frame, the state machine only on the frames AiFighter picks.
    if (AiFighter::StepsThisFrame()) state = StepState();
}

MonsterState Monster::StepState() {
    switch (state) {
        case MonsterState::IDLE:
            return IdleStep();
        case MonsterState::MOVING:
            return MovingStep();
        case MonsterState::CASTING:
            return CastingStep();
        case MonsterState::STUNNED:
            return StunnedStep();
        case MonsterState::DEAD:
            return DeadStep();
    }
    return state;
}

bool Monster::Dying() const {
    return AiFighter::HealthIsZero(this);
}

bool Monster::Stunned() const {
    return AiFighter::Stunned(*this);
}

// Both times count from the moment of death: with a deathTime of 30 and a respawnTime of 10, a
// monster that dies at 100 is hidden from 130 and may return from 140.
MonsterState Monster::Die() {
    const double now = eng::Time::time();
    respawnTimeEnd = now + respawnTime + deathTime;
    deathTimeEnd = now + deathTime;
    if (Movement* m = movement.Get()) m->Stop();
    return MonsterState::DEAD;
}

// The controller switched off here is switched on again by StunnedStep, or by DeadStep if the
// monster dies while stunned.
MonsterState Monster::BeStunned(bool casting) {
    if (casting) CancelCast();
    if (Movement* m = movement.Get()) {
        m->Stop();
        m->EnableController(false);
    }
    return MonsterState::STUNNED;
}

// Runs at the start of idle and moving steps, so the faster recovery holds during the walk home
// and after arrival, until IdleStep ends the hunger.
void Monster::Hunger() {
    if (!ignoreTarget) return;
    const MonsterStat* stat = monsterStat.Get();
    if (Health* h = health.Get(); h != nullptr && stat != nullptr)
        h->baseRecoveryRate = stat->inHungryHealthRecoveryRate;
}

void Monster::CancelCast() {
    AiFighter::CancelCast(*this);
}

bool Monster::TargetIsDead() const {
    return AiFighter::HealthIsZero(target.Get());
}

float Monster::TargetDistanceFromHome() const {
    const Entity* t = target.Get();
    if (t == nullptr) return 0;
    // The bounds point is the one nearest the monster, though the distance is then measured from
    // home.
    const glm::vec3 nearest = t->col ? t->col->bounds().ClosestPoint(position()) : t->position();
    return glm::distance(startPosition, nearest);
}

bool Monster::TargetTooFar() const {
    return target && TargetDistanceFromHome() > followDistance;
}

bool Monster::TargetOutOfReach() const {
    return AiFighter::TargetOutOfReach(*this);
}

void Monster::ChooseSkill() {
    if (const Entity* t = target.Get()) {
        // The distance is refreshed before the choice and cut to whole units, so 4.9 becomes 4.
        const glm::vec3 here = position();
        const glm::vec3 nearest = t->col ? t->col->bounds().ClosestPoint(here) : t->position();
        // Measured as the skills' reach is, along the ground.
        targetDistance = eng::TruncToInt(static_cast<double>(Utils::DistanceFromTo(here, nearest)));
    }
    AiFighter::ChooseNextSkill(*this);
}

void Monster::Approach() {
    AiFighter::Approach(*this, true);
}

void Monster::GoHome(bool stopFirst) {
    // The target must be cleared before ignoreTarget is set below, because SetTarget does nothing
    // once that flag is up.
    SetTarget(nullptr);
    CancelCast();
    if (Movement* m = movement.Get()) {
        m->LookAtY(startPosition);
        // Asked for when the monster is already walking, so the old walk is stopped before the new
        // one is ordered.
        if (stopFirst) m->Stop();
        m->Navigate(startPosition, 0);
    }
    ignoreTarget = true;
}

// The order of the tests is the priority: death, stun, end of hunger, a dead target, the leash,
// reach, casting, choosing a skill, and wandering last.
MonsterState Monster::IdleStep() {
    Hunger();
    if (Dying()) return Die();
    if (Stunned()) return BeStunned(false);
    Health* h = health.Get();
    // With a maximum of 200, hunger goes on at 170 health and is over at 190. The recovery rate
    // then returns to 0 and SetTarget accepts targets again.
    if (ignoreTarget && h != nullptr &&
        static_cast<float>(h->current()) > kFedShare * static_cast<float>(h->max())) {
        ignoreTarget = false;
        h->baseRecoveryRate = 0;
    }
    const double now = eng::Time::time();
    Movement* m = movement.Get();
    Equipment* e = equipment.Get();
    if (target && TargetIsDead()) {
        CancelCast();
        return MonsterState::IDLE;
    }
    if (TargetTooFar()) {
        // Until allowMoveTime has passed the monster stands still, so walks started from idle are
        // at least kMoveWait apart.
        if (now <= allowMoveTime) return MonsterState::IDLE;
        GoHome(false);
        allowMoveTime = now + AiFighter::kMoveWait;
        return MonsterState::MOVING;
    }
    if (TargetOutOfReach()) {
        if (now <= allowMoveTime) return MonsterState::IDLE;
        allowMoveTime = now + AiFighter::kMoveWait;
        Approach();
        return MonsterState::MOVING;
    }
    // This skill was chosen on an earlier step. If the cast does not start, the choice is dropped
    // below and a later step chooses afresh.
    if (BaseSkill* skill = e != nullptr ? e->GetCurrentSkill() : nullptr) {
        if (e->CastCheckSelf(skill)) {
            if (e->CastCheckTarget(skill)) {
                e->CastSkill();
                // CastSkill returns nothing, so a set castingSkill is the sign that the cast
                // began.
                if (e->castingSkill) return MonsterState::CASTING;
            } else {
                // A target the skill cannot be used on is given up.
                SetTarget(nullptr);
            }
        }
        e->currentSkill = -1;
        return MonsterState::IDLE;
    }
    if (Entity* t = target.Get(); t != nullptr && t->alive()) {
        // Only the choice is made here; the cast waits for a later step, which checks reach again
        // first.
        ChooseSkill();
        return MonsterState::IDLE;
    }
    // With a moveProbability of 0.1 and a frame of 0.02 seconds, the chance is 0.002 on each step
    // that gets this far.
    if (eng::Random::Value() <= moveProbability * eng::Time::deltaTime() && now > allowMoveTime) {
        allowMoveTime = now + AiFighter::kMoveWait;
        // The offset is taken from home, not from the current position, so repeated walks do not
        // drift away. The circle's y becomes the ground's z.
        const glm::vec2 offset = eng::Random::InsideUnitCircle() * moveDistance;
        const glm::vec3 destination =
            Utils::NavMeshClosestPoint(startPosition + glm::vec3(offset.x, 0, offset.y));
        if (m != nullptr) {
            m->LookAtY(destination);
            m->Navigate(destination, 0);
        }
        return MonsterState::MOVING;
    }
    return MonsterState::IDLE;
}

MonsterState Monster::MovingStep() {
    Hunger();
    Movement* m = movement.Get();
    Equipment* e = equipment.Get();
    // Tested before death and stun: a cast that forbids walking hands over to CastingStep, which
    // checks both on the next step.
    if (e != nullptr && !e->allowMoving()) {
        if (m != nullptr) m->Stop();
        return MonsterState::CASTING;
    }
    if (Dying()) return Die();
    if (Stunned()) return BeStunned(false);
    // The walk has ended, or there is no movement part, so IdleStep decides what comes next.
    if (m == nullptr || !m->IsMoving()) {
        if (m != nullptr) m->Stop();
        return MonsterState::IDLE;
    }
    if (target && TargetIsDead()) {
        CancelCast();
        m->Stop();
        return MonsterState::IDLE;
    }
    if (TargetTooFar()) {
        GoHome(true);
        return MonsterState::MOVING;
    }
    // Unlike in IdleStep there is no wait here: the skill and the path are renewed on every step
    // to follow a moving target.
    if (TargetOutOfReach()) {
        ChooseSkill();
        Approach();
        return MonsterState::MOVING;
    }
    // In reach: the skill is chosen and the monster stops, so that IdleStep can cast it.
    if (Entity* t = target.Get(); t != nullptr && t->alive()) {
        ChooseSkill();
        m->Stop();
        return MonsterState::IDLE;
    }
    // With no target to deal with, a wander or the walk home simply goes on.
    return MonsterState::MOVING;
}

MonsterState Monster::CastingStep() {
    Movement* m = movement.Get();
    Equipment* e = equipment.Get();
    if (target && m != nullptr) m->LookAtTarget();
    if (Dying()) return Die();
    if (Stunned()) return BeStunned(true);
    const BaseSkill* casting = e != nullptr ? e->castingSkill.Get() : nullptr;
    // Read before the target tests, because both ways of losing the target need it. A skill
    // without this flag is not cancelled when the monster returns to idle.
    const bool cancelWithTarget = casting != nullptr && casting->cancelCastIfTargetDied;
    if (!target) {
        if (cancelWithTarget) CancelCast();
        return MonsterState::IDLE;
    }
    if (TargetIsDead()) {
        if (cancelWithTarget) CancelCast();
        SetTarget(nullptr);
        return MonsterState::IDLE;
    }
    // castTimeEnd is on the fighter's life clock, so it is compared with entityLifeTime and not
    // with the frame clock used for walks and respawning.
    if (casting != nullptr && entityLifeTime < e->castTimeEnd) return MonsterState::CASTING;
    if (Entity* t = target.Get(); t != nullptr && !t->alive()) SetTarget(nullptr);
    // With no skill chosen, IdleStep picks a new one for the next attack.
    if (e != nullptr) e->currentSkill = -1;
    return MonsterState::IDLE;
}

MonsterState Monster::StunnedStep() {
    if (Dying()) return Die();
    // The state holds for as long as the stun does; no end time is kept here.
    if (Stunned()) return MonsterState::STUNNED;
    if (Movement* m = movement.Get()) m->EnableController(true);
    return MonsterState::IDLE;
}

// Death has two phases. Until deathTimeEnd the body stays visible, then the model is hidden and
// respawn is set; later steps wait for respawnTimeEnd.
MonsterState Monster::DeadStep() {
    const double now = eng::Time::time();
    if (respawn) {
        if (now < respawnTimeEnd) return MonsterState::DEAD;
        if (Movement* m = movement.Get()) {
            // A monster that died stunned has its agent off; the warp must move it all the same.
            m->Warp(startPosition);
            m->EnableController(true);
        } else {
            transform()->SetPosition(startPosition);
        }
        // Follows the move home, so the monster comes back to life at its start with full shares
        // of health and mana.
        Revive(1, 1, false);
        return MonsterState::IDLE;
    }
    if (now >= deathTimeEnd) {
        respawn = true;
        if (eng::GameObject* model = modelContainer.Get()) model->SetActive(false);
    }
    return MonsterState::DEAD;
}
