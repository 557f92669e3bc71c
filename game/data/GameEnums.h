// The enumerations the whole game shares. Save keys and logs use the
// enumerator names, so each is declared with ENG_ENUM.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

// Gives each shared enumeration fixed numbers and lists its enumerators again in ENG_ENUM, which
// supplies their names. A new enumerator therefore has to be added in both places, and renaming
// one changes the text that saves and logs use. The numbers of different enumerations do not line
// up even where the names do, so convert between them by name and not by cast.
enum class ItemType : int32_t { FIGHTING = 0, SWORD = 1, FRUIT = 2, HAT = 3, COAT = 4, FLAGMENT = 5 };
ENG_ENUM(ItemType, FIGHTING, SWORD, FRUIT, HAT, COAT, FLAGMENT)

enum class ItemRarity : int32_t { COMMON = 0, UNCOMMON = 1, RARE = 2, LEGENDARY = 3 };
ENG_ENUM(ItemRarity, COMMON, UNCOMMON, RARE, LEGENDARY)

enum class ItemTab : int32_t { ALL = 0, SWORD = 1, FIGHTING = 2, FRUIT = 3, ACCESSORY = 4, FLAG = 5 };
// The order differs from ItemType: FIGHTING is 2 here and 0 there, and a cast of FRUIT (3) would
// give HAT.
ENG_ENUM(ItemTab, ALL, SWORD, FIGHTING, FRUIT, ACCESSORY, FLAG)

enum class UnlockType : int32_t { FREE = 0, GOLD = 1, GEM = 2, WATCH_ADS = 3 };
ENG_ENUM(UnlockType, FREE, GOLD, GEM, WATCH_ADS)

enum class Currency : int32_t { GOLD = 0, GEM = 1, ADS = 3 };
// The value 2 is not used. ADS equals UnlockType::WATCH_ADS at 3, but GOLD and GEM are one lower
// than there, so casting UnlockType::GOLD (1) would give GEM.
ENG_ENUM(Currency, GOLD, GEM, ADS)

enum class ChessType : int32_t { WOODEN = 0, GOLDEN = 1 };
ENG_ENUM(ChessType, WOODEN, GOLDEN)

enum class SpinnerType : int32_t { GOLDEN_SPINNER = 0, WOODEN_SPINNER = 1 };
// Golden comes first here, while ChessType starts with wooden.
ENG_ENUM(SpinnerType, GOLDEN_SPINNER, WOODEN_SPINNER)

enum class SkinGroup : int32_t {
    Group1 = 0,
    Group2 = 1,
    Group3 = 2,
    Group4 = 3,
    Group5 = 4,
    Group6 = 5,
    Group7 = 6
};
// The number in the name is one above the value: Group1 is 0 and Group7 is 6.
ENG_ENUM(SkinGroup, Group1, Group2, Group3, Group4, Group5, Group6, Group7)

enum class ModelBaseType : int32_t { QUEMBA = 0, VIP = 1 };
ENG_ENUM(ModelBaseType, QUEMBA, VIP)

enum class EquipmentPosition : int32_t {
    RIGHT_HAND = 0,
    LEFT_HAND = 1,
    RIGHT_OUT = 2,
    LEFT_OUT = 3,
    COAT = 4,
    HAT = 5,
    LEFT_FOOT = 6,
    RIGHT_FOOT = 7,
    CENTER = 8
};
// COAT is 4 as in ItemType, but HAT is 5 here and 3 there.
ENG_ENUM(EquipmentPosition, RIGHT_HAND, LEFT_HAND, RIGHT_OUT, LEFT_OUT, COAT, HAT, LEFT_FOOT, RIGHT_FOOT,
         CENTER)

enum class StatCategory : int32_t { BASE = 0, MELEE = 1, DEFENSE = 2, SWORD = 3, KELVO_FRUIT = 4 };
ENG_ENUM(StatCategory, BASE, MELEE, DEFENSE, SWORD, KELVO_FRUIT)

enum class RewardType : int32_t { SKIN = 0, EQUIPMENT = 1, GOLD = 2, GEM = 3, COIN = 4, REMOVE_ADS = 5 };
ENG_ENUM(RewardType, SKIN, EQUIPMENT, GOLD, GEM, COIN, REMOVE_ADS)

// The tutorial's steps and their states; the saved tutorial record holds them.
enum class TutorialStep : int32_t {
    Controller = 0,
    AcceptQuest = 1,
    FindEnemy = 2,
    Attack = 3,
    ShowStats = 4,
    ShowInventory = 5,
    SwapSkill = 6,
    FindNpcShop = 7,
    Teleport = 8,
    Done = 9
};
ENG_ENUM(TutorialStep, Controller, AcceptQuest, FindEnemy, Attack, ShowStats, ShowInventory, SwapSkill,
         FindNpcShop, Teleport, Done)

enum class TutorialStepState : int32_t { Active = 0, Complete = 1 };
ENG_ENUM(TutorialStepState, Active, Complete)
