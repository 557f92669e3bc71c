/*
 * Runs a rival fighter as two nested machines: the state says what the body is doing, and the
 * behaviour says what it is after. Update calls StepState on the frames that AiFighter allows and
 * stores the result as the new state. The idle step starts walks, picks targets and skills and
 * switches goals, while the moving step detects arrival and sets how long the fighter stays. Waits
 * are kept as absolute end times on the frame clock, compared with the current time at each step.
 * Nothing runs until SetUp has set setupDone, and ComeToIsland calls SetUp again to turn the same
 * object into a new fighter.
 */
#include "game/entities/rivals/FakePlayer.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/GameConstant.h"
#include "game/entities/AiFighter.h"
#include "game/entities/ModelBase.h"
#include "game/entities/Movement.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/Utils.h"
#include "game/items/CharacterSkin.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/skills/BaseSkill.h"

namespace {

// Distance short of the quest giver at which the walk ends; the walk to the gate uses 0 instead.
constexpr float kNpcStopDistance = 3;
constexpr int32_t kMinKillGoal = 5;
constexpr int32_t kMaxKillGoal = 9;

// A random entry of the list, or null when the list is empty. Callers test the result, so an empty
// list leaves that slot unfilled.
template <class T>
T* PickOne(const std::vector<eng::Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(eng::Random::Index(static_cast<int>(list.size())))].Get();
}

}  // namespace

void FakePlayer::Operations(eng::OpTable<FakePlayer>& ops) {
    ops("OnKilledEnemy", &FakePlayer::OnKilledEnemy);
}

// Narrows the base rule: the victim must pass it and also be a Monster, so other kinds of entity
// are refused.
bool FakePlayer::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) != nullptr;
}

// The body is bound before the base set-up, and the roll comes last because it sets setupDone,
// which lets Update act.
void FakePlayer::InitComponents() {
    BindDefaultBody();
    Entity::InitComponents();
    SetUp();
}

// With no skin component or no kit body the present base model is kept.
void FakePlayer::BindDefaultBody() {
    CharacterSkin* wardrobe = skin.Get();
    ModelBase* model = wardrobe != nullptr ? wardrobe->BindKitBody() : nullptr;
    if (model == nullptr) return;
    if (Equipment* e = equipment.Get()) e->ChangeBaseModel(model);
}

// Runs at creation and again on each return to the island. It leaves state, behavior and the kill
// count alone; the steps handle those.
void FakePlayer::SetUp() {
    playedTime = 0;
    numOfEnemyBeKillForDone = static_cast<float>(eng::Random::RangeInclusive(kMinKillGoal, kMaxKillGoal));
    playOnThisIsLandTime = eng::Random::Range(minPlayTime, maxPlayTime);

    const Map* island = map.Get();
    const FakePlayerData* data = island != nullptr ? island->fakePlayerData.Get() : nullptr;
    if (data == nullptr) eng::Log::Error(gameObject()->name() + ": no rival fighters' data to roll from");
    // Without island data the fighter is level 1 and gets no new name, clothes, weapon or skin,
    // but its stats and health are still set.
    const int32_t rolled = data != nullptr ? eng::Random::Range(data->minLevel, data->maxLevel) : 1;

    if (eng::Label* label = nameTxt.Get(); label != nullptr && data != nullptr && !data->playerNames.empty())
        label->SetText(data->playerNames[static_cast<size_t>(
            eng::Random::Index(static_cast<int>(data->playerNames.size())))]);

    Inventory* bag = inventory.Get();
    if (data != nullptr && bag != nullptr) {
        if (ItemData* hat = PickOne(data->hats)) bag->Add(std::make_shared<Item>(hat, 0, 0), true, true, 1);
        if (ItemData* coat = PickOne(data->coats))
            bag->Add(std::make_shared<Item>(coat, 0, 0), true, true, 1);
        if (ItemData* arms = PickOne(data->weapon)) {
            // The weapon carries the rolled level, whereas hat and coat are made with 0.
            bag->Add(std::make_shared<Item>(arms, rolled, 0), true, true, 1);
            if (Equipment* e = equipment.Get()) e->ChangeWeapon(arms->itemType);
        } else {
            eng::Log::Error(gameObject()->name() +
                            ": the rival fighters' data has no weapon; the fighter gets none");
        }
    }
    if (data != nullptr)
        if (CharacterSkin* wardrobe = skin.Get())
            if (SkinData* look = PickOne(data->skins)) wardrobe->Equip(look);

    if (Level* l = level.Get()) {
        l->current = rolled;
        l->baseMeleeLevel = rolled;
        l->baseSwordLevel = rolled;
        l->baseFruitLevel = rolled;
        l->baseDefenseLevel = rolled;
    }
    if (Health* h = health.Get()) {
        h->baseHealth.baseValue = kHealth;
        // No bonus per level, so the rolled level does not raise health above kHealth.
        h->baseHealth.bonusPerLevel = 0;
        h->SetCurrent(kHealth);
    }
    setupDone = true;
}

// Counts every reported kill whatever the present goal; the total is compared with the kill goal
// only in the idle step while hunting.
void FakePlayer::OnKilledEnemy(Entity*) {
    ++killedMonstersInArea;
}

// The fighter is moved to the respawn point even when inPlace is true.
void FakePlayer::Revive(float healthPercentage, float manaPercentage, bool inPlace) {
    Entity::Revive(healthPercentage, manaPercentage, inPlace);
    BackToVillage();
}

// Without a map or respawn point the fighter stays where it is. A Movement component, when
// present, does the warp itself; the rotation is set on the transform in both cases.
void FakePlayer::WarpToRespawnPoint() {
    const Map* island = map.Get();
    const eng::Transform* point = island != nullptr ? island->respawnTransfrom.Get() : nullptr;
    if (point == nullptr) return;
    if (Movement* m = movement.Get())
        m->Warp(point->position());
    else
        transform()->SetPosition(point->position());
    transform()->SetRotation(point->rotation());
}

void FakePlayer::BackToVillage() {
    WarpToRespawnPoint();
}

// Hides only the parts that are seen. The fighter's own object is not switched off, so its steps
// go on and can end the absence.
void FakePlayer::ShowModel(bool shown) {
    if (eng::GameObject* s = shadow.Get()) s->SetActive(shown);
    if (eng::GameObject* ui = uiComponent.Get()) ui->SetActive(shown);
    if (eng::GameObject* model = modelContainer.Get()) model->SetActive(shown);
}

void FakePlayer::ExitIsland() {
    ShowModel(false);
}

void FakePlayer::ComeToIsland() {
    ShowModel(true);
    // Must come before SetUp, which adds the new hat, coat and weapon; afterwards it would throw
    // those away.
    if (Inventory* bag = inventory.Get()) bag->Clear();
    SetUp();
    // Does nothing on a FakePlayerEquipment, whose override is empty; there the weapon chosen in
    // SetUp stands.
    if (Equipment* e = equipment.Get()) e->SetUpWeapon();
    playedTime = 0;
    WarpToRespawnPoint();
}

// ---- per frame ----

void FakePlayer::Update() {
    // While the effect pools are rebuilt after a scene load the fighters wait, clock included.
    if (forcePause || !setupDone || PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL) == nullptr) return;
    Entity::Update();
    playedTime += eng::Time::deltaTime();
    // The clock above advances on every unpaused frame, whether or not the state machine steps.
    if (AiFighter::StepsThisFrame()) state = StepState();
}

PlayerState FakePlayer::StepState() {
    switch (state) {
        case PlayerState::IDLE:
            return IdleStep();
        case PlayerState::MOVING:
            return MovingStep();
        case PlayerState::CASTING:
            return CastingStep();
        case PlayerState::STUNNED:
            // Health is not tested here: a fighter that reaches zero while stunned passes through
            // IDLE and dies on that step.
            return Stunned() ? PlayerState::STUNNED : PlayerState::IDLE;
        case PlayerState::DEAD:
            return DeadStep();
        case PlayerState::TELEPORTING:
            return state;
    }
    return state;
}

bool FakePlayer::Dying() const {
    return AiFighter::HealthIsZero(this);
}

bool FakePlayer::Stunned() const {
    return AiFighter::Stunned(*this);
}

// Returns DEAD even when reviveNow is true, so a fighter already back at the respawn point still
// waits out both end times in DeadStep.
PlayerState FakePlayer::Die(bool reviveNow) {
    if (Movement* m = movement.Get()) m->Stop();
    const double now = eng::Time::time();
    deathTimeEnd = now + deathTime;
    respawnTimeEnd = now + deathTime + respawnTime;
    if (reviveNow) Revive(1, 1, false);
    return PlayerState::DEAD;
}

bool FakePlayer::TargetIsDead() const {
    return AiFighter::HealthIsZero(target.Get());
}

bool FakePlayer::TargetOutOfReach() const {
    return AiFighter::TargetOutOfReach(*this);
}

void FakePlayer::ApproachTarget(bool turn) {
    AiFighter::Approach(*this, turn);
}

void FakePlayer::CancelCast() {
    AiFighter::CancelCast(*this);
}

// Gives up target, cast and walk together. CastingStep clears the target by itself instead,
// because there the cast is left to finish.
void FakePlayer::DropTarget() {
    SetTarget(nullptr);
    CancelCast();
    if (Movement* m = movement.Get()) m->Stop();
}

std::optional<PlayerState> FakePlayer::TryCast() {
    Equipment* e = equipment.Get();
    BaseSkill* skill = AiFighter::CurrentSkill(*this);
    // A failed own check (mana, cooldown) lets the step go on.
    if (skill == nullptr || !e->CastCheckSelf(skill)) return std::nullopt;
    if (e->CastCheckTarget(skill)) {
        e->CastSkill();
        // Read after CastSkill, because only a cast that really began may enter CASTING.
        if (e->castingSkill) return PlayerState::CASTING;
    }
    // Reached when the target check fails or the cast did not start. Target and skill are both
    // dropped so that later idle steps choose afresh.
    SetTarget(nullptr);
    e->currentSkill = -1;
    return PlayerState::IDLE;
}

void FakePlayer::ChooseSkill() {
    // The fighter never measures targetDistance: it stays 0.
    AiFighter::ChooseNextSkill(*this);
}

// Death is tested first, then stun, then the goal. Each call makes at most one decision, such as a
// goal change or a new target, and leaves the rest to later steps.
PlayerState FakePlayer::IdleStep() {
    if (Dying()) return Die(false);
    Movement* m = movement.Get();
    if (Stunned()) {
        if (m != nullptr) m->Stop();
        return PlayerState::STUNNED;
    }
    const double now = eng::Time::time();
    Map* island = map.Get();
    switch (behavior) {
        case FakePlayerBehaviour::ATTACK_MONSTER: {
            // With a goal of 7, the seventh kill ends the hunt. The goal is kept for later hunts
            // until SetUp rolls again; only the count returns to zero.
            if (static_cast<float>(killedMonstersInArea) >= numOfEnemyBeKillForDone) {
                if (playedTime > playOnThisIsLandTime) {
                    behavior = FakePlayerBehaviour::MOVE_ANOTHER_ISLAND;
                    // Cleared when the goal is set, so that the walk comes first; MovingStep sets
                    // it on arrival.
                    stayTeleportGatePlace = false;
                } else {
                    behavior = FakePlayerBehaviour::FIND_NPC;
                    stayInNpcPlace = false;
                }
                killedMonstersInArea = 0;
                return PlayerState::IDLE;
            }
            if (target && TargetIsDead()) {
                DropTarget();
                return PlayerState::IDLE;
            }
            if (TargetOutOfReach()) {
                // One time limit shared by all three goals: after starting a walk, the idle step
                // starts no other until kMoveWait has passed.
                if (now <= allowMoveTime) return PlayerState::IDLE;
                ApproachTarget(false);
                allowMoveTime = now + AiFighter::kMoveWait;
                return PlayerState::MOVING;
            }
            // An empty result means that no cast was possible yet, so the step goes on to find a
            // target and choose a skill.
            if (std::optional<PlayerState> next = TryCast()) return *next;
            if (!currentArea && island != nullptr) currentArea = island->GetRandomNormalMonsterAreas();
            if (!target)
                if (MonsterArea* area = currentArea.Get()) target = area->GetNextMonster();
            if (!target) {
                // The area had no monster to give, so another is drawn and asked on a later step.
                if (island != nullptr) currentArea = island->GetRandomNormalMonsterAreas();
                return PlayerState::IDLE;
            }
            // Only chosen here; the cast is tried by TryCast on a later step.
            ChooseSkill();
            return PlayerState::IDLE;
        }
        case FakePlayerBehaviour::FIND_NPC: {
            if (!stayInNpcPlace) {
                const eng::Transform* quest = island != nullptr ? island->ncpQuest.Get() : nullptr;
                if (now <= allowMoveTime || quest == nullptr || m == nullptr) return PlayerState::IDLE;
                m->Navigate(quest->position(), kNpcStopDistance);
                allowMoveTime = now + AiFighter::kMoveWait;
                return PlayerState::MOVING;
            }
            if (exitNpcTime < now) {
                behavior = FakePlayerBehaviour::ATTACK_MONSTER;
                // Asks for the area that follows the last one hunted, so the next hunt moves on.
                if (island != nullptr) currentArea = island->GetNextMonsterArea(currentArea.Get());
            }
            return PlayerState::IDLE;
        }
        case FakePlayerBehaviour::MOVE_ANOTHER_ISLAND: {
            if (!stayTeleportGatePlace) {
                const eng::Transform* gate = island != nullptr ? island->teleportGate.Get() : nullptr;
                if (now <= allowMoveTime || gate == nullptr || m == nullptr) return PlayerState::IDLE;
                m->Navigate(gate->position(), 0);
                allowMoveTime = now + AiFighter::kMoveWait;
                return PlayerState::MOVING;
            }
            if (now > exitIslandTime) {
                // Rolls, shows and places the new fighter before hunting resumes, which also
                // restarts playedTime for the new stay.
                ComeToIsland();
                behavior = FakePlayerBehaviour::ATTACK_MONSTER;
                if (island != nullptr) currentArea = island->GetNextMonsterArea(currentArea.Get());
            }
            return PlayerState::IDLE;
        }
    }
    return PlayerState::IDLE;
}

PlayerState FakePlayer::MovingStep() {
    if (Dying()) return Die(true);
    Movement* m = movement.Get();
    const double now = eng::Time::time();
    const bool walking = m != nullptr && m->IsMoving();
    // Having stopped counts as arrival; the distance to the goal is not measured.
    if (behavior == FakePlayerBehaviour::FIND_NPC && !walking) {
        // Between half and all of stayNpcTime: 3 to 6 seconds with the default of 6.
        exitNpcTime = now + eng::Random::Range(0.5f * stayNpcTime, stayNpcTime);
        stayInNpcPlace = true;
        if (m != nullptr) m->Stop();
        return PlayerState::IDLE;
    }
    if (behavior == FakePlayerBehaviour::MOVE_ANOTHER_ISLAND && !walking) {
        // The fighter vanishes first and then waits out its absence in the idle step, 10 to 20
        // seconds by default.
        ExitIsland();
        exitIslandTime = now + eng::Random::Range(0.5f * stayAtTeleportGateTime, stayAtTeleportGateTime);
        stayTeleportGatePlace = true;
        if (m != nullptr) m->Stop();
        return PlayerState::IDLE;
    }
    // Still on the way to the quest giver or gate; the checks below concern only the hunt.
    if (behavior != FakePlayerBehaviour::ATTACK_MONSTER) return PlayerState::MOVING;
    if (!walking) {
        if (m != nullptr) m->Stop();
        return PlayerState::IDLE;
    }
    if (target && TargetIsDead()) {
        DropTarget();
        return PlayerState::IDLE;
    }
    if (!target) {
        // Needs no null test: walking is true here, which implies a Movement.
        m->Stop();
        return PlayerState::IDLE;
    }
    if (TargetOutOfReach()) {
        ApproachTarget(true);
        return PlayerState::MOVING;
    }
    // When no cast is possible the fighter keeps walking and tries again on the next step.
    if (std::optional<PlayerState> next = TryCast()) return *next;
    return PlayerState::MOVING;
}

PlayerState FakePlayer::CastingStep() {
    if (Dying()) return Die(true);
    Movement* m = movement.Get();
    Equipment* e = equipment.Get();
    if (!target || TargetIsDead()) {
        // The cast itself runs on.
        SetTarget(nullptr);
        if (m != nullptr) m->Stop();
        return PlayerState::IDLE;
    }
    // Holds the state until the equipment clears castingSkill.
    if (e != nullptr && e->castingSkill) return PlayerState::CASTING;
    if (m != nullptr) m->Stop();
    if (Entity* t = target.Get(); t != nullptr && !t->alive()) SetTarget(nullptr);
    // A living target is kept, but the skill is chosen anew for the next attack.
    if (e != nullptr) e->currentSkill = -1;
    return PlayerState::IDLE;
}

// Two waits in a row, told apart by respawn, so that this step revives only once. With both delays
// at 3, a death at 100 revives at 103 and acts again from 106.
PlayerState FakePlayer::DeadStep() {
    const double now = eng::Time::time();
    if (respawn) {
        if (now < respawnTimeEnd) return PlayerState::DEAD;
        respawn = false;
        return PlayerState::IDLE;
    }
    if (now >= deathTimeEnd) {
        respawn = true;
        Revive(1, 1, false);
    }
    return PlayerState::DEAD;
}
