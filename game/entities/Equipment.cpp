/*
 * Puts items on a fighter and keeps what depends on them in step: models on their attachment
 * points, skills, animator controllers and bonus totals. The slots map holds one worn item per
 * type, and weaponTypeInUse picks the weapon that is held. InitComponent wears the first inventory
 * slot; later changes come through Equip, which builds the worn object, and ChangeWeapon, which
 * switches between weapons already worn. Both end by raising events, once the slots are up to
 * date. UpdateBonusStat rebuilds the totals from everything worn.
 */
#include "game/entities/Equipment.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Runtime.h"
#include "game/data/AccessoryData.h"
#include "game/data/WeaponData.h"
#include "game/entities/AnimatorHandler.h"
#include "game/entities/Entity.h"
#include "game/entities/ModelBase.h"
#include "game/items/Inventory.h"
#include "game/items/ItemEquipment.h"
#include "game/items/ItemModel.h"
#include "game/items/Weapon.h"
#include "game/skills/StatusEffectSkill.h"

namespace {

// Covers an empty slot, a worn object without an item and an item without data, so callers need a
// single null test.
const ItemData* DataOf(const ItemEquipment* item) {
    return item != nullptr && item->item != nullptr ? item->item->data.Get() : nullptr;
}

// The body plan a controller's clips were made for; none when no clip names one.
const eng::Avatar* BodyOfController(const eng::AnimatorController& controller) {
    // The first clip that names an avatar decides for the whole controller, so a controller should
    // not mix clips of different body plans.
    for (const eng::AnimatorLayer& layer : controller.layers)
        for (const eng::AnimatorState& state : layer.states)
            if (state.clip && state.clip->avatar) return state.clip->avatar.Get();
    return nullptr;
}

// Of a weapon's controllers, the one for `body`'s plan; the first (the
// humanoid's) when none is made for it.
eng::AnimatorController* ControllerForBody(const WeaponData& weapon, const eng::Avatar* body) {
    // Stays null only if the weapon lists no live controller. A null body skips the comparison and
    // gets the first one.
    eng::AnimatorController* first = nullptr;
    for (const auto& ref : weapon.controllers) {
        eng::AnimatorController* c = ref.Get();
        if (c == nullptr) continue;
        if (first == nullptr) first = c;
        if (body != nullptr && BodyOfController(*c) == body) return c;
    }
    return first;
}

}  // namespace

void Equipment::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    // Can run again on a later initialisation: Equip turns away a slot already marked as worn, so
    // the weapon is not built twice.
    SetUpWeapon();
}

void Equipment::Update() {
    SkillCaster::Update();
    // A swing that ends before its clip's off event (the cast finished early
    // or was cut short) must not leave a trail on the blade.
    if (trailShown && !castingSkill) HideTrails();
}

void Equipment::CancelCast(bool noCooldown) {
    SkillCaster::CancelCast(noCooldown);
    // Hidden at once, not at the next Update.
    if (trailShown) HideTrails();
}

void Equipment::ActiveTrail(bool active) {
    if (!active) {
        HideTrails();
        return;
    }
    // Only the weapon in use shows a trail, but HideTrails clears it on every weapon, so a switch
    // in between leaves none behind.
    if (Weapon* weapon = weaponInUse()) {
        weapon->ActiveTrail(true);
        trailShown = true;
    }
}

void Equipment::HideTrails() {
    for (Weapon* weapon : GetAllWeapon()) weapon->ActiveTrail(false);
    trailShown = false;
}

Entity* Equipment::casterEntity() const {
    return entity ? entity.Get() : GetComponent<Entity>();
}

// Null when nothing is worn for the type in use, or when the item there is not a weapon.
Weapon* Equipment::weaponInUse() const {
    auto it = slots.find(weaponTypeInUse);
    return it == slots.end() ? nullptr : dynamic_cast<Weapon*>(it->second.Get());
}

int Equipment::weaponBaseStat() const {
    const Entity* owner = entity ? entity.Get() : GetComponent<Entity>();
    const Level* level = owner ? owner->level.Get() : nullptr;
    if (level == nullptr) return 0;
    switch (weaponTypeInUse) {
        case ItemType::FIGHTING:
            return level->meleeLevel();
        case ItemType::SWORD:
            return level->swordLevel();
        // Fruit levels count double: level 30 gives a stat of 60. The product saturates instead of
        // overflowing.
        case ItemType::FRUIT:
            return eng::SaturatingMul(level->fruitLevel(), 2);
        default:
            return 0;
    }
}

// A separate list of the items still alive, so callers do not walk the slots themselves.
std::vector<ItemEquipment*> Equipment::EquippedItems() const {
    std::vector<ItemEquipment*> out;
    for (const auto& [type, item] : slots)
        if (ItemEquipment* i = item.Get()) out.push_back(i);
    return out;
}

// Only records the item and links it back to this fighter. Unlike Equip it places no models,
// updates no bonuses and raises no event; a null item empties the slot.
void Equipment::Wear(ItemType type, ItemEquipment* item) {
    slots[type] = item;
    if (item == nullptr) return;
    item->equipment = this;
    item->entity = entity;
}

void Equipment::SetUpWeapon() {
    Entity* owner = casterEntity();
    Inventory* inventory = owner != nullptr ? owner->inventory.Get() : nullptr;
    if (inventory != nullptr) {
        // A fighter without items has nothing to wear; looking into the first
        // slot would read past the end of the list.
        const bool empty = inventory->slots.empty() || inventory->slots.front() == nullptr ||
                           inventory->slots.front()->item == nullptr || !inventory->slots.front()->item->data;
        if (empty) {
            eng::Log::Warning("Equipment on '" + gameObject()->name() +
                              "': the inventory holds no weapon to set up");
        } else {
            // Holding the slot by its own shared pointer keeps it alive through the events that
            // Equip and ChangeWeapon raise.
            const std::shared_ptr<InventorySlot> slot = inventory->slots.front();
            // Set before Equip, which then takes its branch for the weapon in use and does not
            // call ChangeWeapon itself. The call below does that once the weapon is in its slot.
            weaponTypeInUse = slot->item->data->itemType;
            Equip(slot, false);
            ChangeWeapon(weaponTypeInUse);
        }
    }
    // Also reached without an inventory, so a weapon put on through Wear still gets its skills.
    if (Weapon* weapon = weaponInUse()) weapon->LoadSkill(owner);
}

std::vector<Weapon*> Equipment::GetAllWeapon() const {
    std::vector<Weapon*> out;
    // The result always runs in this order, and hats and coats are never looked at.
    for (ItemType type : {ItemType::FIGHTING, ItemType::SWORD, ItemType::FRUIT}) {
        auto it = slots.find(type);
        if (it == slots.end()) continue;
        if (auto* weapon = dynamic_cast<Weapon*>(it->second.Get())) out.push_back(weapon);
    }
    return out;
}

eng::Transform* Equipment::GetItemEquipTransform(EquipmentPosition position) const {
    switch (position) {
        case EquipmentPosition::RIGHT_HAND:
            return rightHandWeapon.Get();
        case EquipmentPosition::LEFT_HAND:
            return leftHandWeapon.Get();
        case EquipmentPosition::RIGHT_OUT:
            return offRightWeapon.Get();
        case EquipmentPosition::LEFT_OUT:
            return offLeftWeapon.Get();
        case EquipmentPosition::COAT:
            return coatTransfrom.Get();
        case EquipmentPosition::HAT:
            return hatTransfrom.Get();
        case EquipmentPosition::LEFT_FOOT:
            return leftFootTransfrom.Get();
        case EquipmentPosition::RIGHT_FOOT:
            return rightFootTransfrom.Get();
        // CENTER and any position not named above lead to the model container. Any point can be
        // null here, which PlaceModels checks.
        default: {
            const Entity* owner = entity.Get();
            eng::GameObject* container = owner != nullptr ? owner->modelContainer.Get() : nullptr;
            return container != nullptr ? container->transform() : nullptr;
        }
    }
}

void Equipment::PlaceModels(ItemType type, ItemEquipment* item) {
    if (item == nullptr) return;
    // Everything below depends on weaponTypeInUse, so it must hold the new type before models are
    // placed. A sword put away moves to its notUsePostion and stays visible; a fruit put away
    // moves there too but is switched off.
    const bool inUse = type == weaponTypeInUse;
    const bool accessory = type == ItemType::HAT || type == ItemType::COAT;
    // A sword stays in sight in its holster; a style or a fruit only shows in use.
    const bool shown = inUse || accessory || type == ItemType::SWORD;
    for (const eng::Ref<ItemModel>& ref : item->models) {
        ItemModel* model = ref.Get();
        if (model == nullptr) continue;
        eng::Transform* point =
            GetItemEquipTransform(inUse || accessory ? model->usingPostion : model->notUsePostion);
        // A body without the wanted point carries the model at its centre. If that is missing as
        // well, the model stays where it is.
        if (point == nullptr) point = GetItemEquipTransform(EquipmentPosition::CENTER);
        if (point != nullptr) model->SetPostition(point);
        // The weapon in use comes first on its point, before any hidden one
        // kept there: skills take the first child of the hand as the held weapon.
        if (inUse && point != nullptr) model->transform()->SetAsFirstSibling();
        model->gameObject()->SetActive(shown);
    }
}

void Equipment::PlaceAllModels(bool accessoriesToo) {
    // Walks a copy of the map, so a change to the slots during placement cannot upset the loop.
    for (const auto& [type, item] : std::map<ItemType, eng::Ref<ItemEquipment>>(slots)) {
        if (!accessoriesToo && (type == ItemType::HAT || type == ItemType::COAT)) continue;
        PlaceModels(type, item.Get());
    }
}

void Equipment::GiveControllers(ItemEquipment* item) {
    const auto* weapon = dynamic_cast<const WeaponData*>(DataOf(item));
    Entity* owner = entity.Get();
    if (weapon == nullptr || owner == nullptr) return;
    // Each animator gets the weapon's moves for its own body plan, so a round
    // or four-legged fighter swings and runs with the bones it has.
    std::vector<eng::AnimatorController*> controllers;
    const AnimatorHandler* handler = owner->animator.Get();
    if (handler != nullptr && !handler->animators.empty()) {
        // Keeps one entry per animator, in the same order, even for an empty one. A fighter with a
        // humanoid and a four-legged animator gets two entries, each matched to its own avatar
        // where the weapon has a controller for it.
        for (const eng::Ref<eng::Animator>& a : handler->animators)
            controllers.push_back(ControllerForBody(*weapon, a ? a->avatar() : nullptr));
    } else {
        // With no animators to match against, the weapon's whole list is passed on as it stands.
        for (const auto& c : weapon->controllers) controllers.push_back(c.Get());
    }
    owner->SetAnimator(controllers);
}

void Equipment::ChangeWeapon(ItemType type) {
    auto it = slots.find(type);
    // A type with nothing worn leaves the current weapon in use.
    if (it == slots.end() || !it->second) return;
    if (trailShown) HideTrails();
    // Comes before the calls below, because placement, skills and bonuses all read the type in
    // use.
    weaponTypeInUse = type;
    PlaceAllModels(false);
    GiveControllers(it->second.Get());
    if (Weapon* weapon = weaponInUse()) weapon->LoadSkill(casterEntity());
    UpdateBonusStat();
    // Raised after the bonuses are recomputed, so listeners read the new totals.
    onChange.Invoke(type);
}

void Equipment::Equip(const std::shared_ptr<InventorySlot>& slot, bool equipOnly) {
    // A slot already worn is turned away, so equipping it twice neither rebuilds the item nor
    // raises the events again.
    if (slot == nullptr || slot->equiping || slot->item == nullptr) return;
    ItemData* data = slot->item->data.Get();
    if (data == nullptr) return;
    const ItemType type = data->itemType;
    const bool weapon = dynamic_cast<WeaponData*>(data) != nullptr;
    Entity* owner = entity.Get();
    Inventory* inventory = owner != nullptr ? owner->inventory.Get() : nullptr;

    eng::GameObject* tpl = data->modelItem.Get();
    // Checked before the old item comes off, so an item without a usable model leaves the fighter
    // wearing what it had.
    if (tpl == nullptr || tpl->GetComponent<ItemEquipment>() == nullptr) {
        eng::Log::Error("Equipment on '" + gameObject()->name() + "': the item \"" + data->itemName +
                        "\" has no worn model to put on");
        return;
    }
    // The worn one comes off first: a weapon tells its passives before the new one exists.
    if (auto it = slots.find(type); it != slots.end() && it->second) {
        ItemEquipment* old = it->second.Get();
        // The old item goes back by its name, and only if it still has data; a fighter without an
        // inventory just takes it off.
        if (inventory != nullptr)
            if (const ItemData* oldData = DataOf(old)) inventory->BackToInventory(oldData->itemName);
        old->UnEquip();
    }
    eng::GameObject* made = eng::Instantiate(tpl, equipmentContainer.Get());
    ItemEquipment* worn = made != nullptr ? made->GetComponent<ItemEquipment>() : nullptr;
    if (worn == nullptr) return;
    // The links and the item are set before anything else uses the worn object: placement, skills
    // and controllers follow below.
    worn->entity = entity;
    worn->equipment = this;
    worn->item = slot->item;
    PlaceModels(type, worn);
    // Must be stored before ChangeWeapon, which looks the type up in the slots and returns if it
    // finds nothing.
    slots[type] = worn;

    // A weapon of another type than the one held. With a sword in hand, a new fruit is only put
    // away when equipOnly is set; otherwise the fighter switches to it.
    if (weapon && type != weaponTypeInUse) {
        if (equipOnly) {
            slot->equiping = true;
        } else {
            ChangeWeapon(type);
            slot->equiping = true;
            UpdateBonusStat();
        }
    } else {
        // A new weapon of the type in use already has its models in the hand from PlaceModels, so
        // only skills and moves are left to load. Accessories skip both.
        if (weapon) {
            if (auto* inUse = dynamic_cast<Weapon*>(worn)) inUse->LoadSkill(casterEntity());
            GiveControllers(worn);
        }
        slot->equiping = true;
        // With equipOnly the totals keep their values until the next UpdateBonusStat.
        if (!equipOnly) UpdateBonusStat();
    }
    onEquip.Invoke();
    onChange.Invoke(type);
    // Comes last, when the slot is already marked as worn and the old item has gone back.
    if (inventory != nullptr) inventory->onChange.Invoke();
}

void Equipment::ChangeBaseModel(ModelBase* modelBase) {
    if (modelBase == nullptr) return;
    // Assigns through the base type, so only the attachment points are copied and the slots,
    // bonuses and links stay.
    static_cast<AttachmentPoints&>(*this) = *modelBase;
    if (Entity* owner = entity.Get()) {
        owner->bodys = modelBase->bodys;
        owner->baseModel = modelBase->gameObject();
    }
    // Accessories are included here, unlike in ChangeWeapon, because the new body brings new
    // points for hats and coats too.
    PlaceAllModels(true);
}

void Equipment::ActiveAccessory(bool active) {
    for (const auto& [type, item] : slots) {
        // DataOf gives null for an empty slot, so the item is only followed below when it exists.
        if (dynamic_cast<const AccessoryData*>(DataOf(item.Get())) == nullptr) continue;
        for (const eng::Ref<ItemModel>& model : item->models)
            if (ItemModel* m = model.Get()) m->gameObject()->SetActive(active);
    }
}

// Starts from zero each time, so repeated calls do not pile up and an item taken off drops out.
// The fields are written only at the end, from finished sums.
void Equipment::UpdateBonusStat() {
    float damage = 0, defense = 0, healthRecovery = 0, manaRecovery = 0, speed = 0, cooldown = 0;
    // Summed in 64 bits and saturated to int at the end, so large bonuses cannot wrap around.
    int64_t health = 0, mana = 0;
    // Active passives of every worn weapon; regeneration only from the weapon in use.
    const Weapon* inUse = weaponInUse();
    // With a sword in use, an active passive of a worn fighting style still adds its damage and
    // health bonus, but not its regeneration.
    for (Weapon* weapon : GetAllWeapon())
        for (BaseSkill* skill : weapon->SkillsList()) {
            const auto* passive = dynamic_cast<const StatusEffectSkill*>(skill);
            const StatusEffectData* d =
                passive != nullptr && passive->isActive ? passive->data.Get() : nullptr;
            if (d == nullptr) continue;
            damage += d->damageBonus;
            defense += d->defenseBonus;
            health += d->healthMaxBonus;
            mana += d->manaMaxBonus;
            speed += d->moveSpeedBonus;
            cooldown += d->coolDownReduceBonus;
            if (weapon == inUse) {
                healthRecovery += d->healthPercentPerSecondBonus;
                manaRecovery += d->manaPercentPerSecondBonus;
            }
        }
    for (const auto& [type, item] : slots) {
        const auto* a = dynamic_cast<const AccessoryData*>(DataOf(item.Get()));
        if (a == nullptr) continue;
        damage += a->damageBonus;
        defense += a->defenseAgainstAttack;
        cooldown += a->reduceAttackCooldown;
        // The extra bonuses of an accessory follow the weapon type in use: with 0.1 general and
        // 0.2 sword damage it adds 0.3 while a sword is held and 0.1 with a fruit. This is why
        // switching weapons must recompute the totals.
        switch (weaponTypeInUse) {
            case ItemType::FIGHTING:
                damage += a->meleeDamageBonus;
                defense += a->defenseAgainstMeleeAttack;
                cooldown += a->reduceMeleeCoolDown;
                break;
            case ItemType::SWORD:
                damage += a->swordDamageBonus;
                defense += a->defenseAgainstSwordAttack;
                cooldown += a->reduceSwordCoolDown;
                break;
            case ItemType::FRUIT:
                damage += a->fruitDamageBonus;
                defense += a->defenseAgainstFruitAttack;
                cooldown += a->reduceFruitCoolDown;
                break;
            default:
                break;
        }
        health += a->healthMaxBonus;
        mana += a->manaMaxBonus;
        speed += a->movementSpeedBonus;
    }
    damageBonus = damage;
    defenseBonus = defense;
    healthBonus = eng::SaturateToInt(health);
    healthRecoveryBonus = healthRecovery;
    manaBonus = eng::SaturateToInt(mana);
    manaRecoveryBonus = manaRecovery;
    moveSpeedBonus = speed;
    coolDownReduceBonus = cooldown;
}
