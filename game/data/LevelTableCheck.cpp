/*
 * Checks the level table in one pass, comparing each row with its position and with the row before
 * it, then checks the length. Faults are gathered rather than stopping the pass, so one bad row
 * can give several and a single run shows them all. An empty table skips the loop and fails on
 * length alone.
 */
#include "game/data/LevelTableCheck.h"

#include <algorithm>

#include "engine/core/Format.h"

std::vector<std::string> LevelTableCheck::Check(const std::vector<LevelInfor>& rows,
                                                const std::string& where) {
    std::vector<std::string> faults;
    const int needed = std::max(kPlayerLevelCap, kMasteryLevelCap);
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelInfor& row = rows[i];
        const int index = static_cast<int>(i);
        // Levels count from 1 and indexes from 0, so Items[4] must hold level 5.
        const int expected = index + 1;
        if (row.level != expected)
            faults.push_back(
                eng::Format("{0} Items[{1}]: level {2} where level {3} belongs; the table must "
                            "list every level from 1 in order",
                            where, index, row.level, expected));
        if (row.exp <= 0 || row.mastery <= 0)
            faults.push_back(
                eng::Format("{0} Items[{1}] (level {2}): exp {3} and mastery {4} must be positive", where,
                            index, row.level, row.exp, row.mastery));
        // The first row has no predecessor to rise above.
        if (i == 0) continue;
        const LevelInfor& before = rows[i - 1];
        // Equal values are a fault too. Comparing neighbours is enough: if each step rises, the
        // whole column does.
        if (row.exp <= before.exp)
            faults.push_back(
                eng::Format("{0} Items[{1}] (level {2}): exp {3} does not rise above {4} of level {5}", where,
                            index, row.level, row.exp, before.exp, before.level));
        if (row.mastery <= before.mastery)
            faults.push_back(
                eng::Format("{0} Items[{1}] (level {2}): mastery {3} does not rise above {4} of level {5}",
                            where, index, row.level, row.mastery, before.mastery, before.level));
    }
    // Only a shortage is a fault; rows beyond the caps are accepted.
    if (static_cast<int>(rows.size()) < needed)
        faults.push_back(eng::Format("{0}: {1} rows, but the level caps need a row for every level up to {2}",
                                     where, static_cast<int>(rows.size()), needed));
    return faults;
}
