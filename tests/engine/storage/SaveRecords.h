// Records of the shapes the game saves: a wallet, an inventory slot, a logger
// record with a list and a date-time, a tutorial map keyed by enumerators.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"

namespace records {

enum class ItemType { SWORD, FIGHTING, FRUIT, HAT };
// Saved files hold these names, not numbers: the tests read "SWORD" and "HAT" from a list and drop
// "BOW".
ENG_ENUM(ItemType, SWORD, FIGHTING, FRUIT, HAT)

enum class Step { Move, Rotate, Quest };
ENG_ENUM(Step, Move, Rotate, Quest)

enum class StepState { Active, Done };
ENG_ENUM(StepState, Active, Done)

struct Wallet {
    // The default is not zero, so a wallet that fell back to its defaults differs from one whose
    // gold was read as 0.
    int32_t goldAmount = 100;
    int32_t gemAmount = 0;
    int32_t coinAmount = 0;
    template <class V>
    void Visit(V& v) {
        // These texts are the member names in the save file. Changing one makes the old member
        // unknown, and the field then keeps its default.
        v("goldAmount", goldAmount);
        v("gemAmount", gemAmount);
        v("coinAmount", coinAmount);
    }
    bool operator==(const Wallet&) const = default;
};

// The tests fill this by position, as in {"Cutlass", 2, 40, true, 1}, so the order of the fields
// matters.
struct Slot {
    std::string itemName;
    int32_t masteryLevel = 0;
    int64_t masteryExperience = 0;
    bool equiping = false;
    int32_t amount = 0;
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("masteryLevel", masteryLevel);
        v("masteryExperience", masteryExperience);
        v("equiping", equiping);
        v("amount", amount);
    }
    bool operator==(const Slot&) const = default;
};

struct Logger {
    std::vector<int32_t> checkpointData;
    eng::DateTime loginAppFirstTime;
    template <class V>
    void Visit(V& v) {
        v("checkpointData", checkpointData);
        v("loginAppFirstTime", loginAppFirstTime);
    }
    bool operator==(const Logger&) const = default;
};

struct Tutorial {
    bool tutDone = false;
    // Travels as an object with names on both sides, such as {"Move": "Done"}.
    std::map<Step, StepState> steps;
    template <class V>
    void Visit(V& v) {
        v("tutDone", tutDone);
        v("steps", steps);
    }
    bool operator==(const Tutorial&) const = default;
};

}  // namespace records
