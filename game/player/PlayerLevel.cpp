/*
 * Keeps the base level and the four stat levels in step with the save. InitComponent reads them,
 * and each method that changes one writes it back under its own category at once. Free points are
 * not stored but worked out from the level and the base stats, so spending and refunding only
 * change those stats. Skin bonuses are added when a stat is read and never enter the saved values.
 */
#include "game/player/PlayerLevel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/gameplay/EffectManager.h"
#include "game/items/CharacterSkin.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/persistence/SaveKeys.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/IngameNotification.h"

void PlayerLevel::InitComponent(bool active) {
    Level::InitComponent(active);
    current = FileLoader::LoadLevelData(StatCategory::BASE);
    // With max 60 a saved 75 becomes 60. A max below 1 is not used as a cap, since it would wipe
    // out the saved level. The cut is made in memory only; the save keeps the old number until the
    // level is next saved.
    if (current > max && max >= 1) {
        eng::Log::Error(eng::Format("Save key \"{0}\": {1} is above the top level; {2} is used",
                                    SaveKeys::LevelData(StatCategory::BASE), current, max));
        current = max;
    }
    baseMeleeLevel = FileLoader::LoadLevelData(StatCategory::MELEE);
    baseDefenseLevel = FileLoader::LoadLevelData(StatCategory::DEFENSE);
    baseSwordLevel = FileLoader::LoadLevelData(StatCategory::SWORD);
    baseFruitLevel = FileLoader::LoadLevelData(StatCategory::KELVO_FRUIT);
}

Player* PlayerLevel::owner() const {
    // The assigned reference wins; the component lookup serves objects where it was not set.
    return player ? player.Get() : GetComponent<Player>();
}

const CharacterSkin* PlayerLevel::skin() const {
    const Player* p = owner();
    return p ? p->skin.Get() : nullptr;
}

int PlayerLevel::meleeLevel() const {
    const CharacterSkin* s = skin();
    // The bonus is looked up on each call, so a change of skin shows at once without a save. No
    // skin counts as a bonus of 0, and the sum stops at the int limits instead of wrapping.
    return eng::SaturatingAdd(baseMeleeLevel, s ? s->GetMeleeStatBonus() : 0);
}

int PlayerLevel::swordLevel() const {
    const CharacterSkin* s = skin();
    return eng::SaturatingAdd(baseSwordLevel, s ? s->GetSwordStatBonus() : 0);
}

int PlayerLevel::defenseLevel() const {
    const CharacterSkin* s = skin();
    return eng::SaturatingAdd(baseDefenseLevel, s ? s->GetDefenseStatBonus() : 0);
}

int PlayerLevel::fruitLevel() const {
    const CharacterSkin* s = skin();
    return eng::SaturatingAdd(baseFruitLevel, s ? s->GetFruitStatBonus() : 0);
}

void PlayerLevel::LevelUp() {
    // Raised before onLevelUp is invoked, so listeners that read current see the new level.
    current = eng::SaturatingAdd(current, 1);
    onLevelUp.Invoke();
    Player* p = owner();
    if (p != nullptr) {
        if (p->health) p->health->RecoverFull();
        if (p->mana) p->mana->RecoverFull();
    }
    if (IngameNotification* notice = IngameNotification::Instance.Get())
        notice->PushNotification("<color=#03ffe6>" + LanguageManager::Translate(LanguageantIndex::level_up) +
                                 "</color> (" + std::to_string(current) + ")");
    if (p != nullptr)
        if (EffectManager* effects = EffectManager::Instance.Get()) effects->ShowLevelEffect(p->transform());
    FileSaver::SaveLevelData(StatCategory::BASE, current);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLevelUpSound();
}

// At level 1 with all four stats at 1, 3 * 1 + 1 = 4 are granted and 4 spent, leaving 0; at level
// 5 the same stats leave 16 - 4 = 12. The result is negative when the stats exceed what the level
// grants.
int PlayerLevel::availablePoint() const {
    // In 64 bits: levels and stats edited far out of range must not wrap.
    const int64_t granted = int64_t{kPointsPerLevel} * current + 1;
    const int64_t spent = int64_t{baseMeleeLevel} + baseSwordLevel + baseFruitLevel + baseDefenseLevel;
    return eng::SaturateToInt(granted - spent);
}

bool PlayerLevel::CanRefund() const {
    // Four is the sum of the stats after Refund, so only a higher sum has points to give back.
    return int64_t{baseMeleeLevel} + baseSwordLevel + baseFruitLevel + baseDefenseLevel > 4;
}

void PlayerLevel::Refund() {
    // Lowering the stats is what frees the points, because availablePoint subtracts them. All four
    // must be saved, or a reload would bring the old stats back.
    baseMeleeLevel = baseDefenseLevel = baseSwordLevel = baseFruitLevel = 1;
    FileSaver::SaveLevelData(StatCategory::MELEE, baseMeleeLevel);
    FileSaver::SaveLevelData(StatCategory::DEFENSE, baseDefenseLevel);
    FileSaver::SaveLevelData(StatCategory::SWORD, baseSwordLevel);
    FileSaver::SaveLevelData(StatCategory::KELVO_FRUIT, baseFruitLevel);
}

// The amount is not compared with the free points here, nor in the three methods below;
// CanPlus(amount) is the caller's check beforehand.
void PlayerLevel::PlusMelee(int amount) {
    baseMeleeLevel = eng::SaturatingAdd(baseMeleeLevel, amount);
    FileSaver::SaveLevelData(StatCategory::MELEE, baseMeleeLevel);
}

void PlayerLevel::PlusSword(int amount) {
    baseSwordLevel = eng::SaturatingAdd(baseSwordLevel, amount);
    FileSaver::SaveLevelData(StatCategory::SWORD, baseSwordLevel);
}

void PlayerLevel::PlusFruit(int amount) {
    baseFruitLevel = eng::SaturatingAdd(baseFruitLevel, amount);
    FileSaver::SaveLevelData(StatCategory::KELVO_FRUIT, baseFruitLevel);
}

void PlayerLevel::PlusDefense(int amount) {
    baseDefenseLevel = eng::SaturatingAdd(baseDefenseLevel, amount);
    FileSaver::SaveLevelData(StatCategory::DEFENSE, baseDefenseLevel);
}
