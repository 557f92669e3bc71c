/*
 * Folds the state of a running game into one 64-bit number, so that two runs can be compared frame
 * by frame. Compute walks clocks, random generators, scenes, the game manager, the fighters and
 * the local player in a fixed order, and the Add methods mix each value into one running state.
 * The order is part of the result: adding, dropping or moving a value changes the hashes. Objects
 * are written by name, path or place and never by address, since addresses differ between runs.
 */
#include "game/play/StateHash.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/sdk/SdkDesktop.h"
#include "game/data/ItemData.h"
#include "game/entities/Entity.h"
#include "game/entities/Experience.h"
#include "game/entities/Movement.h"
#include "game/entities/NavmeshMovement.h"
#include "game/entities/StatusEffectHandler.h"
#include "game/entities/monsters/Monster.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/skills/BaseSkill.h"

namespace {

// Each component is mixed in turn, so swapping x and z gives another hash.
void AddVec(StateHash& h, glm::vec3 v) {
    h.AddValue(v.x);
    h.AddValue(v.y);
    h.AddValue(v.z);
}

// The slot count goes first to mark where the list ends, and slots keep their order, so moving an
// item to another slot changes the hash.
void AddInventory(StateHash& h, const Inventory& inventory) {
    h.AddValue(static_cast<uint64_t>(inventory.slots.size()));
    for (const std::shared_ptr<InventorySlot>& slot : inventory.slots) {
        // An empty slot still writes a mark; without it, items shifted across a gap could hash
        // alike.
        if (!slot) {
            h.Add("-");
            continue;
        }
        // A slot may lack an item, and an item its data. "?" and -1 stand in, and the amount is
        // still recorded.
        const Item* item = slot->item.get();
        const ItemData* data = item ? item->data.Get() : nullptr;
        h.Add(data ? std::string_view(data->itemName) : std::string_view("?"));
        h.AddValue(slot->amount);
        h.AddValue(slot->equiping);
        h.AddValue(item ? item->masteryLevel : -1);
        h.AddValue(item ? item->masteryExperience : int64_t{-1});
    }
}

}  // namespace

// Xor and then multiply for each byte, so every byte affects what follows and order counts. The
// unsigned product wraps, which is well defined. State carries on from one call to the next with
// nothing between them, so callers must mark boundaries themselves; a size of 0 changes nothing.
void StateHash::Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        state ^= p[i];
        state *= 1099511628211ull;
    }
}

// The length goes first, since "ab" then "c" would otherwise feed the same bytes as "a" then "bc".
// The cast keeps it eight bytes wide whatever the width of size_t.
void StateHash::Add(std::string_view text) {
    AddValue(static_cast<uint64_t>(text.size()));
    Add(text.data(), text.size());
}

std::string StateHash::Hex(uint64_t hash) {
    // Sixteen digits and the terminator. Leading zeros are kept, so 255 becomes 00000000000000ff
    // and all hashes have one width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Only reads the game, so hashing more or less often must not alter a run; keep it free of calls
// that draw random numbers or change state.
uint64_t StateHash::Compute() {
    StateHash h;
    const eng::Runtime& rt = eng::Runtime::Current();
    h.AddValue(rt.clock.frame);
    h.AddValue(rt.clock.time);
    h.AddValue(rt.clock.unscaledTime);
    h.AddValue(rt.clock.fixedTime);
    h.AddValue(rt.clock.scale);
    const eng::Random::State random = eng::Random::GetState();
    // An extra random draw shows here at once, even while nothing in the world differs yet.
    h.AddValue(random.words);
    // The simulated services: their own generators and what they are yet to deliver.
    for (const eng::SdkServiceState& service : eng::SdkDesktop::States()) {
        h.Add(service.service);
        h.AddValue(service.random);
        // The count separates one service's waiting callbacks from the next service's data.
        h.AddValue(static_cast<uint64_t>(service.pending.size()));
        for (const eng::PendingCallback& p : service.pending) {
            h.AddValue(p.due);
            h.AddValue(p.onMain);
            h.Add(p.what);
        }
    }

    // The island is the loaded scene the map and the monsters belong to.
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) h.Add(eng::SceneManager::GetSceneAt(i).name());
    // Added apart from the list, as the same loaded scenes with another one active are a different
    // state.
    h.Add(eng::SceneManager::GetActiveScene().name());

    // Without a manager nothing is added, not even a mark.
    if (const GameManager* gm = GameManager::Instance.Get()) {
        h.AddValue(gm->gameData.goldAmount);
        h.AddValue(gm->gameData.gemAmount);
        h.AddValue(gm->gameData.coinAmount);
        h.AddValue(gm->x2GoldEndTime.Ticks());
        h.AddValue(gm->x2ExpEndTime.Ticks());
        h.AddValue(gm->removeAdsEndTime.Ticks());
        h.AddValue(gm->totalPlayedTime);
    }

    // Fighters in creation order; a target is named by its place in that order.
    const std::vector<Entity*> fighters = eng::FindObjectsOfType<Entity>(true);
    // Used only for lookup. Its keys are addresses, so walking it would give an order that changes
    // between runs. With the fighters player, bandit, bandit, a bandit aiming at the player writes
    // 0.
    std::map<const Entity*, int32_t> place;
    for (size_t i = 0; i < fighters.size(); ++i) place[fighters[i]] = static_cast<int32_t>(i);
    h.AddValue(static_cast<uint64_t>(fighters.size()));
    for (const Entity* e : fighters) {
        const eng::GameObject* go = e->gameObject();
        h.Add(e->TypeName());
        h.Add(go->name());
        h.AddValue(go->activeInHierarchy());
        h.AddValue(e->IsEnabled());
        AddVec(h, e->transform()->position());
        // The four parts are taken as stored, so a rotation and its negated twin, though they turn
        // the same way, hash differently.
        const glm::quat r = e->transform()->rotation();
        h.AddValue(r.x);
        h.AddValue(r.y);
        h.AddValue(r.z);
        h.AddValue(r.w);
        // A missing part writes -1, which keeps it apart from a fighter whose health is 0.
        h.AddValue(e->health ? e->health->_current : -1);
        h.AddValue(e->mana ? e->mana->_current : -1);
        h.AddValue(e->level ? e->level->current : -1);
        if (const Experience* xp = go->GetComponent<Experience>()) h.AddValue(xp->_current);
        const Entity* target = e->target.Get();
        // A target outside the list gives -1, the same as having none.
        auto t = target ? place.find(target) : place.end();
        h.AddValue(t == place.end() ? int32_t{-1} : t->second);
        h.AddValue(e->isStuned);
        h.AddValue(e->isFreezed);
        h.AddValue(e->stunTimeEnd);
        h.AddValue(e->freezeTimeEnd);
        h.AddValue(e->lastCombatTime);
        h.AddValue(e->entityLifeTime);
        h.AddValue(e->targetDistance);
        if (const Equipment* eq = e->equipment.Get()) {
            h.AddValue(eq->weaponTypeInUse);
            // The skill index counts only during a cast, so a leftover index from an earlier one
            // makes no difference.
            h.AddValue(eq->castingSkill ? eq->currentSkill : int32_t{-1});
            h.AddValue(eq->cacheSkill);
            h.AddValue(eq->castTimeEnd);
            h.AddValue(eq->releaseDamageTimeEnd);
            // When each skill of the weapon in use may cast again.
            if (const Weapon* weapon = eq->weaponInUse())
                for (const eng::Ref<BaseSkill>& ref : weapon->skills)
                    if (const BaseSkill* skill = ref.Get()) {
                        // Cooldowns decide what a fighter can do next, so two runs may look alike
                        // and still part here. Skills whose reference is empty are skipped without
                        // a mark.
                        h.AddValue(skill->coolDownEnd);
                        h.AddValue(skill->isLocking);
                        h.AddValue(skill->isActive);
                    }
        }
        if (const StatusEffectHandler* effects = e->statusEffectHandler.Get()) {
            // The number of effects comes first, so the entries cannot run into the fields after
            // them.
            h.AddValue(static_cast<uint64_t>(effects->statusEffects.size()));
            for (const StatusEffect& effect : effects->statusEffects) {
                h.AddValue(effect.effectTimeEnd);
                h.AddValue(effect.serial);
                const StatusEffectData* data = effect.data.Get();
                // The effect is named by its resource path, which is the same in each run, unlike
                // the pointer.
                h.Add(data ? data->ResourcePath() : std::string());
            }
        }
        // Fields of the derived kinds follow the shared ones. The type name added at the start of
        // each fighter already tells the kinds apart.
        if (const auto* monster = dynamic_cast<const Monster*>(e)) {
            h.AddValue(monster->state);
            AddVec(h, monster->startPosition);
            h.AddValue(monster->deathTimeEnd);
            h.AddValue(monster->respawnTimeEnd);
            h.AddValue(monster->respawn);
            h.AddValue(monster->setupDone);
            h.AddValue(monster->allowMoveTime);
            h.AddValue(monster->ignoreTarget);
        }
        if (const auto* rival = dynamic_cast<const FakePlayer*>(e)) {
            h.AddValue(rival->state);
            h.AddValue(rival->behavior);
            h.AddValue(rival->setupDone);
            h.AddValue(rival->forcePause);
            h.AddValue(rival->numOfEnemyBeKillForDone);
            h.AddValue(rival->killedMonstersInArea);
            h.AddValue(rival->playOnThisIsLandTime);
            h.AddValue(rival->playedTime);
            h.AddValue(rival->deathTimeEnd);
            h.AddValue(rival->respawn);
            h.AddValue(rival->respawnTimeEnd);
            h.AddValue(rival->exitNpcTime);
            h.AddValue(rival->stayInNpcPlace);
            h.AddValue(rival->exitIslandTime);
            h.AddValue(rival->stayTeleportGatePlace);
            h.AddValue(rival->allowMoveTime);
            const MonsterArea* area = rival->currentArea.Get();
            // The position is added as well as the name, because two areas may carry the same
            // name. A rival without an area writes a mark and no position.
            h.Add(area ? std::string_view(area->gameObject()->name()) : std::string_view("-"));
            if (area) AddVec(h, area->transform()->position());
        }
        if (const Movement* move = go->GetComponent<Movement>()) {
            h.AddValue(move->baseSpeed);
            h.AddValue(move->grounded);
        }
        if (const NavmeshMovement* nav = go->GetComponent<NavmeshMovement>()) {
            // Both goals are written along with the agent's motion, so a changed route shows
            // before the fighter has moved away from its old path.
            AddVec(h, nav->destination);
            AddVec(h, nav->targetDestination);
            h.AddValue(nav->trackingCountdown);
            h.AddValue(nav->stopDistance);
            h.AddValue(nav->forceChasing);
            if (const eng::NavMeshAgent* agent = nav->agent.Get()) {
                AddVec(h, agent->velocity());
                h.AddValue(agent->isStopped());
                h.AddValue(agent->hasPath());
            }
        }
        if (const Inventory* inventory = e->inventory.Get()) AddInventory(h, *inventory);
    }
    // The local player is an Entity too; these are the fields the loop over the fighters does not
    // cover.
    if (const Player* player = Player::localPlayer.Get()) {
        h.AddValue(player->autoAttack);
        h.AddValue(player->usingAutoMovement);
        h.AddValue(player->altitude);
        AddVec(h, player->groundPos);
        h.AddValue(player->saveGoldCooldownEnd);
        if (const PlayerInput* input = player->input.Get()) {
            // The stick's direction and the drag state below steer the coming frames, so input
            // that differs shows before the position does.
            h.AddValue(input->inputDirection.x);
            h.AddValue(input->inputDirection.y);
        }
        if (const PlayerMovement* move = player->playerMovement()) {
            AddVec(h, move->direction);
            h.AddValue(move->cameraYaw);
            h.AddValue(move->yawAtDragStart);
            h.AddValue(move->dragStart.x);
            h.AddValue(move->dragStart.y);
            h.AddValue(move->accelerationY);
            h.AddValue(move->allowControl);
            h.AddValue(move->enableGravity);
        }
    }
    return h.value();
}
