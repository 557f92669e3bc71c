// The game's tunables. Defaults here, the shipped asset's values
// (assets/Resources/GameSettings.json), then the saved copy "GameSettings.json"
// in the data folder laid over it at every enable; every field name is also
// its remote-configuration key.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "game/framework/SingletonAsset.h"

namespace Orvik {

// Keeps each tunable as a plain member and lists it by name in Visit. OnEnable writes the current
// values to JSON first and then loads the saved copy over them; if that load fails, the snapshot
// is put back, since a broken load may already have changed some fields. Last, a float left
// infinite or NaN returns to its snapshot value. The snapshot must therefore be taken before the
// load.
class GameSettings : public Utilities::SingletonAsset<GameSettings> {
    ENG_TYPE_NAMED(GameSettings, eng::Asset, "Orvik.GameSettings")

    int32_t inter_ad_countdown = 20;
    int32_t appopen_ad_countdown = 20;
    // Being float, this can hold infinity or NaN and is covered by the finite check; the int32_t
    // countdowns above cannot, and the check passes over them.
    float banner_ad_capping_time = 30;
    float native_ad_capping_time = 30;
    float extent_native_click_size_horizontal = 0;
    float extent_native_click_size_bottom = 0;
    std::string native_ads_id = "sixisles-native-default";
    bool inter_ad_active = false;
    bool open_ad_active = false;
    bool require_internet = false;
    bool rating_app_active = true;
    int32_t rating_app_level = 5;
    int32_t rating_app_loop_level = 5;
    // One flat field per map, because values are set by name. A further map needs its own member
    // and its own line in Visit.
    int32_t number_fake_player_map1 = 1;
    int32_t number_fake_player_map2 = 1;
    int32_t number_fake_player_map3 = 1;
    int32_t number_fake_player_map4 = 1;
    int32_t number_fake_player_map5 = 1;
    int32_t number_fake_player_map6 = 1;
    // Kept as text. A plain string comparison would place "1.0.11" before "1.0.9", because '1'
    // sorts before '9', so versions have to be compared part by part as numbers.
    std::string target_version = "1.0.11";
    bool force_update = false;
    float watchRewardAdCooldown = 30;
    // As a factor, 1 leaves a value unchanged and 1.5 turns 200 into 300. A 0 is finite, so the
    // finite check lets it through.
    float multiplier_exp_required = 1;
    float multiplier_monster_heal_island_1 = 1;
    float multiplier_monster_heal_island_2 = 1;
    float multiplier_monster_heal_island_3 = 1;
    float multiplier_monster_heal_island_4 = 1;
    float multiplier_monster_heal_island_5 = 1;
    float multiplier_monster_heal_island_6 = 1;
    float multiplier_monster_damage_island_1 = 1;
    float multiplier_monster_damage_island_2 = 1;
    float multiplier_monster_damage_island_3 = 1;
    float multiplier_monster_damage_island_4 = 1;
    float multiplier_monster_damage_island_5 = 1;
    float multiplier_monster_damage_island_6 = 1;
    float multiplier_price_item_common = 1;
    float multiplier_price_item_uncommon = 1;
    float multiplier_price_item_rare = 1;
    float multiplier_price_item_legendary = 1;
    float multiplier_claim_exp = 1;
    float multiplier_bonus_exp = 2;
    float multiplier_bonus_gold = 2;
    // The values follow the group number up to 5 and then jump to 8 and 150, so they have to be
    // read from the fields and cannot be computed from the number.
    int32_t multiplier_skin_group_1 = 1;
    int32_t multiplier_skin_group_2 = 2;
    int32_t multiplier_skin_group_3 = 3;
    int32_t multiplier_skin_group_4 = 4;
    int32_t multiplier_skin_group_5 = 5;
    int32_t multiplier_skin_group_6 = 8;
    int32_t multiplier_skin_group_7 = 150;
    int32_t remove_ads_24h_price = 15;
    std::string defaultLanguage = "en";

    // Passes each field to the visitor as a name and a mutable reference, so one list serves both
    // reading and changing. The visitor must accept int32_t, float, bool and std::string.
    // NonFiniteFields relies on overloads here: its float version tests the value and its template
    // version ignores other types. A float member without a line here would escape that test. The
    // string is the key the visitor sees, so it must match the member's spelling.
    template <class V>
    void Visit(V& v) {
        // The base class's own fields are visited before those of this class.
        SingletonAsset::Visit(v);
        v("inter_ad_countdown", inter_ad_countdown);
        v("appopen_ad_countdown", appopen_ad_countdown);
        v("banner_ad_capping_time", banner_ad_capping_time);
        v("native_ad_capping_time", native_ad_capping_time);
        v("extent_native_click_size_horizontal", extent_native_click_size_horizontal);
        v("extent_native_click_size_bottom", extent_native_click_size_bottom);
        v("native_ads_id", native_ads_id);
        v("inter_ad_active", inter_ad_active);
        v("open_ad_active", open_ad_active);
        v("require_internet", require_internet);
        v("rating_app_active", rating_app_active);
        v("rating_app_level", rating_app_level);
        v("rating_app_loop_level", rating_app_loop_level);
        v("number_fake_player_map1", number_fake_player_map1);
        v("number_fake_player_map2", number_fake_player_map2);
        v("number_fake_player_map3", number_fake_player_map3);
        v("number_fake_player_map4", number_fake_player_map4);
        v("number_fake_player_map5", number_fake_player_map5);
        v("number_fake_player_map6", number_fake_player_map6);
        v("target_version", target_version);
        v("force_update", force_update);
        v("watchRewardAdCooldown", watchRewardAdCooldown);
        v("multiplier_exp_required", multiplier_exp_required);
        v("multiplier_monster_heal_island_1", multiplier_monster_heal_island_1);
        v("multiplier_monster_heal_island_2", multiplier_monster_heal_island_2);
        v("multiplier_monster_heal_island_3", multiplier_monster_heal_island_3);
        v("multiplier_monster_heal_island_4", multiplier_monster_heal_island_4);
        v("multiplier_monster_heal_island_5", multiplier_monster_heal_island_5);
        v("multiplier_monster_heal_island_6", multiplier_monster_heal_island_6);
        v("multiplier_monster_damage_island_1", multiplier_monster_damage_island_1);
        v("multiplier_monster_damage_island_2", multiplier_monster_damage_island_2);
        v("multiplier_monster_damage_island_3", multiplier_monster_damage_island_3);
        v("multiplier_monster_damage_island_4", multiplier_monster_damage_island_4);
        v("multiplier_monster_damage_island_5", multiplier_monster_damage_island_5);
        v("multiplier_monster_damage_island_6", multiplier_monster_damage_island_6);
        v("multiplier_price_item_common", multiplier_price_item_common);
        v("multiplier_price_item_uncommon", multiplier_price_item_uncommon);
        v("multiplier_price_item_rare", multiplier_price_item_rare);
        v("multiplier_price_item_legendary", multiplier_price_item_legendary);
        v("multiplier_claim_exp", multiplier_claim_exp);
        v("multiplier_bonus_exp", multiplier_bonus_exp);
        v("multiplier_bonus_gold", multiplier_bonus_gold);
        v("multiplier_skin_group_1", multiplier_skin_group_1);
        v("multiplier_skin_group_2", multiplier_skin_group_2);
        v("multiplier_skin_group_3", multiplier_skin_group_3);
        v("multiplier_skin_group_4", multiplier_skin_group_4);
        v("multiplier_skin_group_5", multiplier_skin_group_5);
        v("multiplier_skin_group_6", multiplier_skin_group_6);
        v("multiplier_skin_group_7", multiplier_skin_group_7);
        v("remove_ads_24h_price", remove_ads_24h_price);
        v("defaultLanguage", defaultLanguage);
    }

    // The messages in OnEnable spell this name out again, so a rename has to change both places.
    std::string FileName() const override { return "GameSettings.json"; }
    void OnEnable() override;

    // Remote configuration sets fields by name through this table. A value
    // of the wrong type, or a number that is not finite, is refused with an
    // error and the field keeps its value.
    std::vector<eng::FieldInfo> Fields() { return eng::FieldTable::Of(*this); }
    // Sets the value first and tests it afterwards, so the old value is saved beforehand. If
    // multiplier_claim_exp is 1 and the new value ends up infinite, the field goes back to 1 and
    // the call returns false. False also means the table did not take the value. Only this field
    // is in the saved object, so another field found non-finite at that moment would get its
    // default.
    bool SetField(std::string_view name, const eng::Json& value);

    // A new asset's values, for readers that find no settings asset.
    static const GameSettings& Defaults();

private:
    // The float fields that hold infinity or NaN, by name.
    std::vector<std::string> NonFiniteFields();
    // Puts each such field back to its value in `before` (a Write of this
    // asset), or to the default when that was not finite either; logs each.
    void RefuseNonFinite(const eng::Json& before, std::string_view source);
};

}  // namespace Orvik
