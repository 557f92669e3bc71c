/*
 * Drives the fighter from joystick movement, touches on monsters and the skill cached in its
 * equipment. Each frame Update first lets movement cancel attacks and walks, then StepCasting acts
 * on the current target, and touches choose a new one last. SetDestination,
 * CancelFocusTargetAttack and StepCasting share usingAutoMovement here and cacheSkill and
 * castSkillWhenCloser on the equipment. An automatic walk runs with the CharacterController off,
 * and cancelling the walk turns it on again. OnDeath switches input and movement off, and Revive
 * switches both back on.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/entities/ModelBase.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/Utils.h"
#include "game/gameplay/EffectManager.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Weapon.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerMovement.h"
#include "game/services/GAManager.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/world/Map.h"
#include "game/world/NpcShop.h"

namespace {

void Notify(const std::string& text) {
    if (IngameNotification* notices = IngameNotification::Instance.Get()) notices->PushNotification(text);
}

// A whole number from min up to but not including max; equal (or crossed) bounds give min.
int32_t RollBelow(int32_t min, int32_t max) {
    return max > min ? eng::Random::Range(min, max) : min;
}

bool DevelopmentBuild() {
    const Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    return build != nullptr &&
           build->runtimeEnvironment == Orvik::BuildSettings::RuntimeEnvironment::Development;
}

}  // namespace

void Player::Operations(eng::OpTable<Player>& ops) {
    ops("LoadData", &Player::LoadData);
    ops("UpdatePlayerData", &Player::UpdatePlayerData);
    ops("ActiveMovement", &Player::ActiveMovement);
    ops("DeActiveMovement", &Player::DeActiveMovement);
    ops("BackToVillage", &Player::BackToVillage);
    ops("OnKilledEnemy", &Player::OnKilledEnemy);
}

// Null when no movement is set or when it is of another kind, so callers test the result.
PlayerMovement* Player::playerMovement() const {
    return dynamic_cast<PlayerMovement*>(movement.Get());
}

void Player::Start() {
    Entity::Start();
    if (!localPlayer) localPlayer = this;
    startPos = transform()->position();
}

// The body is bound before the inventory is loaded, because loaded items attach to its points.
// groundLayer is the mask that MeasureAltitude casts against.
void Player::InitComponents() {
    BindDefaultBody();
    groundLayer = eng::LayerMask::GetMask({"Ground"});
    LoadData();
    if (Inventory* bag = inventory.Get()) FileLoader::LoadInventoryData(bag);
    Entity::InitComponents();
}

bool Player::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) != nullptr;
}

// One marker serves all targets: it is moved under the new target, and the template is
// instantiated only when no marker exists. Clearing the target hides the marker and keeps it for
// the next one.
void Player::SetTarget(Entity* newTarget) {
    target = newTarget;
    if (eng::GameObject* marker = targetMarker.Get()) {
        if (newTarget == nullptr) {
            marker->SetActive(false);
            return;
        }
        marker->transform()->SetParent(newTarget->transform(), false);
        marker->transform()->SetLocalPosition({0, 0, 0});
        marker->transform()->SetLocalScale({1, 1, 1});
        marker->SetActive(true);
        return;
    }
    if (newTarget == nullptr) return;
    if (eng::GameObject* tpl = targetMarkerTemplate.Get()) {
        eng::GameObject* made = eng::Instantiate(tpl, newTarget->position(), glm::quat(1, 0, 0, 0));
        made->transform()->SetParent(newTarget->transform(), true);
        made->SetActive(true);
        targetMarker = made;
    }
}

// A dead target stays in `target` but does not count here, which is what stops StepCasting from
// attacking a corpse.
bool Player::HasTarget() const {
    const Entity* t = target.Get();
    return t != nullptr && t->alive();
}

bool Player::TargetOutRange() const {
    const Entity* t = target.Get();
    if (t == nullptr) return false;
    // With a normal attack range of 10 the limit is max(35, 15) = 35; with a range of 30 it is 45.
    const float keep = std::max(kKeepTargetDistance, 1.5f * normalAttackRange);
    if (glm::distance(t->position(), position()) > keep) return true;
    const Health* h = t->health.Get();
    // A target without a Health component is treated like a dead one.
    return h == nullptr || h->current() <= 0;
}

void Player::Update() {
    Entity::Update();
    // A debugging shortcut, kept out of builds for players.
    if (DevelopmentBuild() && eng::Input::GetKeyDown(eng::KeyCode::L)) Freeze(3, 1);

    // Runs before StepCasting, so a frame with joystick movement has neither the automatic attack
    // nor a cached skill left to cast.
    if (PlayerMovement* m = playerMovement(); m != nullptr && m->InputMoving()) {
        autoAttack = false;
        if (PlayerTrackArrow* arrow = trackArrow.Get()) arrow->TurnOffTrack();
        CancelFocusTargetAttack();
        if (TargetOutRange()) SetTarget(nullptr);
    }
    StepCasting();
    // Comes last, so a monster touched in this frame is first attacked in the next one.
    TouchTargeting();
}

void Player::StepCasting() {
    Equipment* gear = equipment.Get();
    if (gear == nullptr) return;
    if (!HasTarget()) {
        // Nothing is left to approach, so the walk towards the lost target ends together with the
        // skill waiting for it.
        if (gear->castSkillWhenCloser) CancelFocusTargetAttack();
        autoAttack = false;
        return;
    }
    Weapon* weapon = gear->weaponInUse();
    // While a skill waits for the player to come closer, this branch returns whether or not it
    // cast, so the normal attack cannot cut in during the approach.
    if (gear->castSkillWhenCloser) {
        BaseSkill* skill = weapon ? weapon->GetSkillById(gear->cacheSkill) : nullptr;
        if (skill != nullptr && skill->CheckDistance(target->position())) {
            // The cast must come before the cancel, which sets cacheSkill to -1 and would lose the
            // skill's id.
            gear->CastSkill(gear->cacheSkill);
            CancelFocusTargetAttack();
        }
        return;
    }
    if (gear->IsUnUseableState()) return;
    const int32_t count = weapon ? static_cast<int32_t>(weapon->skills.size()) : 0;
    // The cached skill goes before the automatic attack. With 4 skills the values 0 to 3 are cast;
    // -1, meaning nothing cached, or 4 and above fall through to skill 0 if autoAttack is on.
    if (gear->cacheSkill >= 0 && gear->cacheSkill < count)
        gear->CastSkill(gear->cacheSkill);
    else if (autoAttack)
        gear->CastSkill(0);
}

// Each touch that began in this frame is tried in turn, so when several hit monsters the last one
// becomes the target. A touch that hits none leaves the current target alone.
void Player::TouchTargeting() {
    const std::vector<glm::vec2> downs = PlayerInteraction::PointerDowns();
    if (downs.empty()) return;
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr) return;
    const eng::LayerMask selectors = eng::LayerMask::GetMask({"TargetSelector"});
    for (const glm::vec2& at : downs) {
        const eng::ViewRay ray = cam->ScreenPointToRay(at);
        eng::RaycastHit hit;
        // Only the TargetSelector layer is tested, and Collide lets trigger colliders be hit too.
        if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, eng::Physics::kInfinity, selectors,
                                   eng::QueryTriggerInteraction::Collide))
            continue;
        // The collider that was hit may sit on a child object, so the monster is looked for up the
        // hierarchy.
        Monster* monster = hit.collider->GetComponentInParent<Monster>();
        if (monster != nullptr && CanAttack(monster)) SetTarget(monster);
    }
}

void Player::LateUpdate() {
    MeasureAltitude();
}

void Player::MeasureAltitude() {
    const glm::vec3 at = transform()->position();
    eng::RaycastHit hit;
    // The ray starts 1 above the player's position so that ground level with the feet is still
    // hit. Its length counts from there, so ground is found down to 98 below the feet. For feet 5
    // above the ground the ray travels 6, but altitude is measured from the feet and gives 5.
    if (eng::Physics::Raycast(at + glm::vec3(0, 1, 0), {0, -1, 0}, hit, kAltitudeReach, groundLayer)) {
        groundPos = hit.point;
        altitude = glm::distance(at, hit.point);
    } else {
        // With no ground in reach groundPos keeps its last value, and only altitude tells that
        // nothing was found.
        altitude = kAltitudeReach;
    }
}

void Player::SetDestination(eng::Transform* destination, float stopDistance, std::function<void()> callback,
                            bool lockMovement, bool forceMovement) {
    // This has to come before usingAutoMovement is set: CancelFocusTargetAttack clears that flag,
    // stops the walk and turns the CharacterController back on, which would undo the new walk.
    if (forceMovement) {
        autoAttack = false;
        CancelFocusTargetAttack();
        if (Equipment* gear = equipment.Get()) gear->CancelCast(true);
    }
    usingAutoMovement = true;
    if (PlayerMovement* m = playerMovement())
        if (eng::CharacterController* cc = m->characterController.Get()) cc->SetEnabled(false);
    // A joystick held as a locked walk begins would read as moving and end
    // the walk at once; the walk ignores it until it ends.
    if (lockMovement)
        if (PlayerInput* in = input.Get()) in->inputDirection = glm::vec2(0);
    NavmeshMovement* walk = autoMovement.Get();
    if (walk == nullptr) return;
    walk->EnableController(true);
    walk->Chase(destination, stopDistance, std::move(callback), lockMovement);
}

// The cached skill is dropped in any case. The rest undoes SetDestination, so it runs only while
// usingAutoMovement is set; repeated calls, as in each frame of joystick movement, then return
// early.
void Player::CancelFocusTargetAttack() {
    Equipment* gear = equipment.Get();
    if (gear != nullptr) gear->cacheSkill = -1;
    if (!usingAutoMovement) return;
    usingAutoMovement = false;
    if (NavmeshMovement* walk = autoMovement.Get()) walk->Stop();
    if (gear != nullptr) gear->castSkillWhenCloser = false;
    if (PlayerMovement* m = playerMovement())
        if (eng::CharacterController* cc = m->characterController.Get()) cc->SetEnabled(true);
}

// The walk is forced but not locked, so it drops running attacks, yet moving the joystick still
// ends it through Update. Without a shop on the map nothing starts and the callback is not called.
void Player::GotoNpcShop(std::function<void()> callback) {
    const Map* map = eng::FindObjectOfType<Map>();
    eng::Transform* shop = map ? map->ncpShop.Get() : nullptr;
    if (shop == nullptr) {
        eng::Log::Warning("Player: no shop keeper on this island to walk to");
        return;
    }
    // The walk can outlast the player or the shop, so the callback holds references and looks both
    // up again on arrival.
    eng::Ref<Player> self(this);
    eng::Ref<eng::Transform> shopRef(shop);
    SetDestination(
        shop, 2,
        [self, shopRef, callback = std::move(callback)] {
            Player* p = self.Get();
            if (p == nullptr) return;
            if (PlayerTrackArrow* arrow = p->trackArrow.Get()) arrow->TurnOffTrack();
            if (eng::Transform* at = shopRef.Get())
                if (NpcShop* keeper = at->gameObject()->GetComponent<NpcShop>()) keeper->Interact();
            // Called on arrival even if the shop keeper can no longer be found, as long as the
            // player still exists.
            if (callback) callback();
        },
        false, true);
    if (PlayerTrackArrow* arrow = trackArrow.Get()) arrow->TurnOnTrack(shop);
}

void Player::Revive(float healthPercentage, float manaPercentage, bool inPlace) {
    Entity::Revive(healthPercentage, manaPercentage, inPlace);
    if (EffectManager* effects = EffectManager::Instance.Get()) effects->ShowReviveEffect(transform());
    // Reviving in place skips the move; otherwise the player is carried to the respawn point
    // before input and movement are switched on again.
    if (!inPlace) BackToVillage();
    if (PlayerInput* in = input.Get()) in->SetEnabled(true);
    if (Movement* m = movement.Get()) m->SetEnabled(true);
}

void Player::BackToVillage() {
    const Map* map = eng::FindObjectOfType<Map>();
    const eng::Transform* spawn = map ? map->respawnTransfrom.Get() : nullptr;
    if (spawn == nullptr) {
        eng::Log::Warning("Player: no respawn point on this island; the player stays where it is");
        return;
    }
    // A movement component does the move itself through Warp; the transform is set directly only
    // when there is none.
    if (Movement* m = movement.Get())
        m->Warp(spawn->position());
    else
        transform()->SetPosition(spawn->position());
    transform()->SetRotation(spawn->rotation());
}

void Player::OnDeath() {
    Entity::OnDeath();
    if (PlayerInput* in = input.Get()) in->SetEnabled(false);
    if (Movement* m = movement.Get()) m->SetEnabled(false);
    // The player may be gone when the delay of 2 seconds ends, so the call holds a reference and
    // checks it.
    eng::Ref<Player> self(this);
    // Real time: the popup comes even while the game's time stands still.
    eng::Tweens::DelayedCall(kReviveDelaySeconds, [self] {
        if (Player* p = self.Get()) p->ShowRevivePopup();
    });
}

void Player::ShowRevivePopup() {
    GameManager* game = GameManager::Instance.Get();
    if (eng::GameObject* popup = game ? game->revivePopup.Get() : nullptr) popup->SetActive(true);
}

// The saved items loaded next hang on the kit body's points.
void Player::BindDefaultBody() {
    CharacterSkin* wardrobe = skin.Get();
    ModelBase* model = wardrobe != nullptr ? wardrobe->BindKitBody() : nullptr;
    if (model == nullptr) return;
    if (Equipment* e = equipment.Get()) e->ChangeBaseModel(model);
}

// The base effect applies even if the skin or the freeze material is missing; then only the look
// stays unchanged.
void Player::ApplyFreezeEffect() {
    Entity::ApplyFreezeEffect();
    EffectManager* effects = EffectManager::Instance.Get();
    eng::Material* freezeMat = effects != nullptr ? effects->freezeMat.Get() : nullptr;
    if (CharacterSkin* wardrobe = skin.Get(); wardrobe != nullptr && freezeMat != nullptr)
        wardrobe->Free(freezeMat);
}

void Player::RemoveFreezeEffect() {
    Entity::RemoveFreezeEffect();
    if (CharacterSkin* wardrobe = skin.Get()) wardrobe->UnFree();
}

void Player::OnKilledEnemy(Entity* victim) {
    // Only the marker is hidden. `target` still points to the victim until something else sets it.
    if (victim != nullptr && victim == target.Get())
        if (eng::GameObject* marker = targetMarker.Get()) marker->SetActive(false);
    const Monster* monster = dynamic_cast<const Monster*>(victim);
    const MonsterStat* stat = monster ? monster->monsterStat.Get() : nullptr;
    // A victim that is not a monster, or has no stats, gives no rewards, no onKillEnemy and no
    // analytics event.
    if (stat == nullptr) return;
    GameManager* game = GameManager::Instance.Get();

    // The roll is multiplied afterwards: bounds 10 and 20 with a multiple of 2 roll 10 to 19 and
    // pay 20 to 38, even amounts only. Without a GameManager the multiple is 1.
    const int32_t gold =
        RollBelow(stat->minRewardGold, stat->maxRewardGold) * (game ? game->goldMultiple() : 1);
    const double now = eng::Time::time();
    // Limits how often kills ask for a save. A kill at 100 seconds saves and sets the end to 130;
    // kills up to and including 130 still add their gold, but with save false.
    const bool save = now > saveGoldCooldownEnd;
    if (save) saveGoldCooldownEnd = now + kSaveGoldSeconds;
    if (game != nullptr) game->AddGold(gold, true, save);
    Notify(eng::Format("{0} <color=yellow>{1}</color> {2}",
                       LanguageManager::Translate(LanguageantIndex::earned), gold,
                       LanguageManager::Translate(LanguageantIndex::golds)));

    const int32_t exp =
        RollBelow(stat->minRewardExperience, stat->maxRewardExperience) * (game ? game->expMultiple() : 1);
    // The weapon in use and the player each get the full amount; it is not split between them.
    if (Equipment* gear = equipment.Get())
        if (Weapon* weapon = gear->weaponInUse())
            if (Experience* mastery = weapon->experience.Get()) mastery->GetExperience(exp);
    if (PlayerExperience* own = experience.Get()) own->GetExperience(exp);
    Notify(eng::Format("{0} <color=yellow>{1} {2}</color>",
                       LanguageManager::Translate(LanguageantIndex::earned), exp,
                       LanguageManager::Translate(LanguageantIndex::exp)));

    // A monster with an empty drop table skips the draw altogether.
    if (!stat->dropChances.empty()) {
        const ItemDropChance row = stat->GetDropItem();
        // The upper bound is left out here too: 1 and 3 give 1 or 2 items, while 1 and 1 give
        // exactly 1.
        const int32_t amount = RollBelow(row.minAmount, row.maxAmount);
        const GameDatabase* database = GameDatabase::Instance();
        // If the database has no item for the drawn type and rarity, the kill gives neither a
        // notice nor an item.
        if (ItemData* item = database ? database->GetMonsterDropItem(row.itemType, row.rarity) : nullptr) {
            Notify(eng::Format("{0} <color={1}><{2}></color> ({3}x)",
                               LanguageManager::Translate(LanguageantIndex::obtained),
                               Utils::GetItemRarityHexColor(item->rarity),
                               LanguageManager::Translate(item->localizationNameId), amount));
            if (Inventory* bag = inventory.Get()) bag->Add(item, amount);
        }
    }

    onKillEnemy.Invoke();
    Orvik::Firebase::Analytics::GAManager::LogEvent(
        "earn_virtual_currency",
        std::vector<std::pair<std::string, std::string>>{
            {"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}, {"source", "kill_monster"}});
}

void Player::OnApplicationQuit() {
    if (GameManager* game = GameManager::Instance.Get()) game->AddCoin(0, false);
}

void Player::LoadData() {
    // Replaces the whole record, so values changed in playerData since the last save are lost.
    playerData = FileLoader::LoadPlayerData();
}

void Player::UpdatePlayerData() {
    // The live Level is copied into the record just before saving. Without one, the record is
    // saved with the level values it already holds.
    if (const Level* l = level.Get()) {
        playerData.level = l->current;
        playerData.meleeLevel = l->baseMeleeLevel;
        playerData.defenseLevel = l->baseDefenseLevel;
        playerData.swordLevel = l->baseSwordLevel;
        playerData.fruitLevel = l->baseFruitLevel;
    }
    FileSaver::SavePlayerData(&playerData);
}

void Player::ActiveMovement() {
    if (Movement* m = movement.Get()) m->SetEnabled(true);
}

void Player::DeActiveMovement() {
    if (Movement* m = movement.Get()) m->SetEnabled(false);
}

bool Player::EventTargetInAttackRange() const {
    const Entity* t = target.Get();
    // Strictly less, so a target exactly at the attack range is outside it. Unlike HasTarget, this
    // does not ask whether the target is alive.
    return t != nullptr && Utils::DistanceFromTo(position(), t->position()) < normalAttackRange;
}
