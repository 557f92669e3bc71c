/*
 * Ties a worn weapon's mastery components to the owned item record and loads its skills. Start
 * copies the saved level and experience from the record into the components; later gains flow back
 * through the two listeners and CopyToItem, and from there to the saved inventory. A weapon
 * without a record skips the copying in both directions. GetSkillById searches the list that
 * LoadSkill builds, not the components themselves.
 */
#include "game/items/Weapon.h"

#include "engine/core/Time.h"
#include "game/data/LanguageantIndex.h"
#include "game/entities/Entity.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/Utils.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"
#include "game/skills/StatusEffectSkill.h"
#include "game/ui/hud/IngameNotification.h"

void Weapon::Start() {
    ItemEquipment::Start();
    ActiveTrail(false);
    // The listeners resolve this handle when an event fires, so a weapon that is gone by then is
    // skipped.
    eng::Ref<Weapon> self(this);
    // An id of 0 means not joined, which keeps a repeated Start from joining twice; OnDestroy sets
    // both ids back to 0.
    if (Experience* exp = experience.Get(); exp != nullptr && experienceListener == 0)
        experienceListener = exp->onChange.AddListener([self] {
            if (Weapon* weapon = self.Get()) weapon->OnGetExperience();
        });
    if (Level* level = masteryLevel.Get(); level != nullptr && levelUpListener == 0)
        levelUpListener = level->onLevelUp.AddListener([self] {
            if (Weapon* weapon = self.Get()) weapon->OnLevelUp();
        });
    if (item == nullptr) return;
    // The level goes first because the experience requirement depends on it. It also means that a
    // CopyToItem set off by the setter below writes back the loaded level, not the component's
    // starting one.
    if (Level* level = masteryLevel.Get()) level->current = item->masteryLevel;
    // Through the setter: a saved experience at the requirement levels up.
    if (Experience* exp = experience.Get()) exp->SetCurrent(item->masteryExperience);
}

void Weapon::OnDestroy() {
    if (Experience* exp = experience.Get(); exp != nullptr && experienceListener != 0)
        exp->onChange.RemoveListener(experienceListener);
    if (Level* level = masteryLevel.Get(); level != nullptr && levelUpListener != 0)
        level->onLevelUp.RemoveListener(levelUpListener);
    experienceListener = levelUpListener = 0;
    ItemEquipment::OnDestroy();
}

void Weapon::LoadSkill(Entity* owner) {
    skills.clear();
    const auto* monster = dynamic_cast<const Monster*>(owner);
    const bool normalOnly = monster != nullptr && monster->useOnlyNormalAttack;
    for (BaseSkill* skill : SkillsList()) {
        // Skills that a normal-attack-only monster does not keep are initialised too.
        skill->InitSkill(owner, this);
        if (skill->isNormalAttack) {
            // A normal attack without a config sets the range to 0, so the range of an earlier
            // weapon does not linger.
            if (owner != nullptr)
                owner->normalAttackRange = skill->skillConfig ? skill->skillConfig->castRange : 0.0f;
            skills.push_back(skill);
        } else if (!normalOnly) {
            skills.push_back(skill);
        }
    }
}

BaseSkill* Weapon::GetSkillById(int32_t skillId) const {
    for (const eng::Ref<BaseSkill>& ref : skills)
        if (BaseSkill* skill = ref.Get(); skill != nullptr && skill->skillId == skillId) return skill;
    return nullptr;
}

std::vector<BaseSkill*> Weapon::SkillsList() const {
    return gameObject()->GetComponents<BaseSkill>();
}

void Weapon::ActiveTrail(bool active) {
    for (const eng::Ref<eng::GameObject>& trail : trails)
        if (eng::GameObject* t = trail.Get()) t->SetActive(active);
}

void Weapon::UnEquip() {
    // A copy: a passive's handler may reload the list.
    const std::vector<eng::Ref<BaseSkill>> loaded = skills;
    for (const eng::Ref<BaseSkill>& ref : loaded)
        if (auto* passive = dynamic_cast<StatusEffectSkill*>(ref.Get())) passive->OnWeaponUnequip();
    // Comes last, since it destroys the object that carries the skills just notified.
    ItemEquipment::UnEquip();
}

bool Weapon::HeldByPlayer() const {
    return dynamic_cast<const Player*>(entity.Get()) != nullptr;
}

// Changes memory only. The record is shared with the inventory slot, so the next save of the list
// picks up the values, whoever starts it.
void Weapon::CopyToItem() {
    if (item == nullptr) return;
    if (const Level* level = masteryLevel.Get()) item->masteryLevel = level->current;
    if (const Experience* exp = experience.Get()) item->masteryExperience = exp->current();
}

void Weapon::SaveInventory() {
    const Entity* owner = entity.Get();
    const Inventory* inventory = owner != nullptr ? owner->inventory.Get() : nullptr;
    // Writes the list directly instead of raising onChange, so a mastery gain does not run the
    // inventory's other listeners.
    if (inventory != nullptr) FileSaver::SaveInventoryData(&inventory->slots);
}

void Weapon::OnGetExperience() {
    if (!HeldByPlayer()) return;
    CopyToItem();
    const double now = eng::Time::time();
    // The record is already up to date here; just the save is throttled. After a save at 100 s,
    // gains up to and including 130 s are not written, and the first later one is.
    if (!(now > saveExperienceCooldownEnd)) return;
    SaveInventory();
    saveExperienceCooldownEnd = now + kSaveCooldownSeconds;
}

void Weapon::OnLevelUp() {
    if (!HeldByPlayer()) return;
    CopyToItem();
    SaveInventory();
    IngameNotification* notice = IngameNotification::Instance.Get();
    const ItemData* data = item != nullptr ? item->data.Get() : nullptr;
    // The save is done by now, so a missing notice panel or definition costs no more than the
    // message.
    if (notice == nullptr || data == nullptr) return;
    const int32_t level = masteryLevel ? masteryLevel->current : 0;
    notice->PushNotification("<<color=" + Utils::GetItemRarityHexColor(data->rarity) + ">" + data->itemName +
                             "</color>> " + LanguageManager::Translate(LanguageantIndex::mastery_level_up) +
                             " (" + std::to_string(level) + ")");
}

void Weapon::OnApplicationPause(bool paused) {
    // A phone may end a paused game without a quit; the throttled gains must not be lost.
    if (!paused || !HeldByPlayer()) return;
    CopyToItem();
    SaveInventory();
}

void Weapon::OnApplicationQuit() {
    if (!HeldByPlayer()) return;
    CopyToItem();
    SaveInventory();
}
