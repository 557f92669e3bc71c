// The definition check of the level table: one row per level from 1 up to
// the higher of the player's level cap and the weapons' mastery cap, in
// order, with both requirements positive and rising from row to row. Run by
// the game manager when it reads the table and by the data tests.
#pragma once

#include <string>
#include <vector>

#include "game/data/LevelInfor.h"

class LevelTableCheck {
public:
    // The caps the player's and the weapons' levels are given in the scenes.
    static constexpr int kPlayerLevelCap = 100;
    static constexpr int kMasteryLevelCap = 100;

    // Every fault, each naming `where` and the row.
    static std::vector<std::string> Check(const std::vector<LevelInfor>& rows, const std::string& where);
};
