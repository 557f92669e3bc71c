// The player's level and four base stat levels, saved one key each under
// "level_data_{0}"; the worn skin adds its bonuses to the stat levels (not to
// the points). Each level gives three stat points; the stat panel spends and
// refunds them. A level-up refills the bars, shows the notice, effect and
// sound, and saves the level.
#pragma once

#include "game/entities/Level.h"

class Player;

class PlayerLevel : public Level {
    ENG_TYPE(PlayerLevel, Level)
public:
    static constexpr int32_t kPointsPerLevel = 3;

    eng::Ref<Player> player;

    template <class V>
    void Visit(V& v) {
        Level::Visit(v);
        v("player", player);
    }

    void InitComponent(bool active) override;
    int meleeLevel() const override;
    int swordLevel() const override;
    int defenseLevel() const override;
    int fruitLevel() const override;
    void LevelUp() override;

    int availablePoint() const;
    bool hasAbilityPoint() const { return availablePoint() > 0; }
    bool CanPlus(int amount) const { return availablePoint() >= amount; }
    bool CanRefund() const;
    void Refund();
    void PlusMelee(int amount);
    void PlusSword(int amount);
    void PlusFruit(int amount);
    void PlusDefense(int amount);

private:
    Player* owner() const;
    const class CharacterSkin* skin() const;
};
