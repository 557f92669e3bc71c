// The shipped item and skin set: every item and skin with a text id is
// defined once, fragments pair with their items, and the worn looks name
// attachment points, materials and mastery caps that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Png.h"
#include "engine/ui/Sprite.h"
#include "game/GameApp.h"
#include "game/data/AccessoryData.h"
#include "game/data/LevelTableCheck.h"
#include "game/data/WeaponData.h"
#include "game/gameplay/GameDatabase.h"
#include "support/EngineFixture.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = GameApp::AssetsDir();

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

std::string FileName(const std::string& itemName) {
    std::string out;
    for (char c : itemName)
        if (c != ' ') out += c;
    return out;
}

class ShippedItemSet : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());  // the icons and the weapons' sounds
        auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
        ASSERT_NE(tpl, nullptr);
        db = eng::Instantiate(tpl)->GetComponent<GameDatabase>();
        ASSERT_NE(db, nullptr);
    }

    // Every material a template part draws with is a file, and every model
    // part of `modelType` names a known attachment point.
    void CheckTemplate(const fs::path& file, const char* modelType, std::set<std::string>& positions) {
        const Json tpl = ReadJson(file);
        ASSERT_TRUE(tpl.is_object() && tpl.contains("template")) << file;
        const Json& root = tpl["template"];
        ASSERT_FALSE(root.value("children", Json::array()).empty()) << file << " has no model parts";
        for (const Json& part : root["children"]) {
            bool model = false;
            for (const Json& c : part.value("components", Json::array())) {
                if (c.value("type", "") != modelType) continue;
                model = true;
                for (const char* field : {"usingPostion", "notUsePostion"}) {
                    const std::string position = c["fields"].value(field, "USING");
                    if (position == "USING") continue;
                    EXPECT_TRUE(eng::EnumParse<EquipmentPosition>(position).has_value())
                        << file << ": " << field << " " << position;
                    positions.insert(position);
                }
            }
            EXPECT_TRUE(model) << file << ": part " << part.value("name", "") << " is no " << modelType;
            CheckMaterials(file, part);
        }
    }

    void CheckMaterials(const fs::path& file, const Json& node) {
        for (const Json& c : node.value("components", Json::array())) {
            if (c.value("type", "") != "MeshRenderer") continue;
            for (const Json& m : c["fields"].value("materials", Json::array())) {
                EXPECT_TRUE(fs::exists(kAssets / (m.value("asset", "") + ".json")))
                    << file << ": no material " << m.dump();
            }
        }
        for (const Json& child : node.value("children", Json::array())) CheckMaterials(file, child);
    }

    GameDatabase* db = nullptr;
};

TEST_F(ShippedItemSet, EveryNamedItemAndSkinIsDefinedOnceWithItsFragment) {
    EXPECT_TRUE(db->Check().empty());
    std::map<ItemType, int> byType;
    std::map<LanguageantIndex, int> nameIds;
    std::set<std::string> names;
    for (const auto& ref : db->itemsData) {
        const ItemData& item = *ref;
        ++byType[item.itemType];
        ++nameIds[item.localizationNameId];
        names.insert(item.itemName);
        const bool weapon = item.itemType <= ItemType::FRUIT;
        if (item.itemType == ItemType::FLAGMENT) {
            EXPECT_EQ(dynamic_cast<const WeaponData*>(&item), nullptr);
            EXPECT_EQ(dynamic_cast<const AccessoryData*>(&item), nullptr);
        } else {
            EXPECT_EQ(dynamic_cast<const WeaponData*>(&item) != nullptr, weapon) << item.itemName;
            EXPECT_EQ(dynamic_cast<const AccessoryData*>(&item) != nullptr, !weapon) << item.itemName;
            EXPECT_FALSE(item.description.empty()) << item.itemName;
        }
        if (item.unlockType != UnlockType::FREE) {
            EXPECT_GT(item.Price(), 0) << item.itemName;
        }
    }
    EXPECT_EQ(byType[ItemType::FIGHTING], 6);
    EXPECT_EQ(byType[ItemType::SWORD], 7);
    EXPECT_EQ(byType[ItemType::FRUIT], 12);
    EXPECT_EQ(byType[ItemType::HAT], 11);
    EXPECT_EQ(byType[ItemType::COAT], 10);
    EXPECT_EQ(byType[ItemType::FLAGMENT], 46);
    // Each item's name id and each fragment's id is used once; every item has its fragment.
    for (const auto& [id, count] : nameIds) EXPECT_EQ(count, 1) << static_cast<int>(id);
    for (const auto& ref : db->itemsData)
        if (ref->itemType != ItemType::FLAGMENT) {
            EXPECT_TRUE(names.count(ref->itemName + "_frag")) << ref->itemName;
        }
    // Every item and fragment text id of the language has its definition, except the
    // two wing fragments whose items have no text of their own.
    for (const char* id :
         {"straw_hat_name", "top_hat_name", "black_cape_name", "cutlass_name", "iron_mace_name", "flame_name",
          "water_kung_fu_name", "sharw_saw_des", "swan_frag", "water_kungfu_frag"}) {
        bool used = false;
        for (const auto& ref : db->itemsData)
            used = used || eng::EnumName(ref->localizationNameId) == id ||
                   eng::EnumName(ref->localizationDesId) == id;
        EXPECT_TRUE(used) << id;
    }

    // Eighteen skins, each named as its text id.
    ASSERT_EQ(db->skinsData.size(), 18u);
    for (const auto& skin : db->skinsData) {
        EXPECT_TRUE(eng::EnumParse<LanguageantIndex>("skin_" + skin->skinName + "_name").has_value())
            << skin->skinName;
        EXPECT_EQ(skin->baseType == ModelBaseType::VIP, skin->skinGroup == SkinGroup::Group7)
            << skin->skinName;
        EXPECT_NE(skin->bodyMaterial.Get(), nullptr) << skin->skinName;
    }
}

TEST_F(ShippedItemSet, EveryWornLookNamesItsPointsMaterialsAndMasteryCap) {
    std::set<std::string> positions;
    for (const auto& ref : db->itemsData) {
        const ItemData& item = *ref;
        if (item.itemType == ItemType::FLAGMENT) continue;
        const fs::path file = kAssets / "templates" / "items" / (FileName(item.itemName) + ".json");
        ASSERT_TRUE(fs::exists(file)) << item.itemName;
        std::set<std::string> used;
        CheckTemplate(file, "ItemModel", used);
        positions.insert(used.begin(), used.end());
        const Json root = ReadJson(file)["template"];
        std::set<std::string> types;
        int cap = 0;
        for (const Json& c : root["components"]) {
            types.insert(c.value("type", ""));
            if (c.value("type", "") == "Level") cap = c["fields"].value("max", 0);
        }
        if (item.itemType == ItemType::HAT || item.itemType == ItemType::COAT) {
            EXPECT_TRUE(types.count("Accessory")) << item.itemName;
            EXPECT_EQ(used, (std::set<std::string>{item.itemType == ItemType::HAT ? "HAT" : "COAT"}))
                << item.itemName;
        } else {
            EXPECT_TRUE(types.count("Weapon") && types.count("Level")) << item.itemName;
            EXPECT_GE(cap, 1) << item.itemName;
            EXPECT_LE(cap, LevelTableCheck::kMasteryLevelCap) << item.itemName;
        }
    }
    // Swords go into both holsters; styles and fruits into the hands and feet.
    for (const char* p :
         {"RIGHT_HAND", "LEFT_HAND", "RIGHT_OUT", "LEFT_OUT", "HAT", "COAT", "LEFT_FOOT", "RIGHT_FOOT"})
        EXPECT_TRUE(positions.count(p)) << p;

    for (const auto& skin : db->skinsData) {
        const fs::path parts = kAssets / "templates" / "skins" / (skin->skinName + ".json");
        if (skin->skinName == "default") {
            EXPECT_FALSE(fs::exists(parts));
            continue;
        }
        ASSERT_TRUE(fs::exists(parts)) << skin->skinName;
        std::set<std::string> used;
        CheckTemplate(parts, "SkinModel", used);
        if (skin->baseType == ModelBaseType::VIP) {
            EXPECT_TRUE(fs::exists(kAssets / "templates" / "bodies" / (skin->skinName + ".json")))
                << skin->skinName;
        }
    }
}

}  // namespace

TEST_F(ShippedItemSet, EveryItemAndSkinHasAnIconTheBuildDrew) {
    // Each definition names the picture the build drew of it: an item's after its
    // template, a fragment its item's, a skin's after its name.
    std::vector<std::pair<std::string, const eng::Sprite*>> icons;
    for (const auto& ref : db->itemsData) {
        const ItemData& item = *ref;
        std::string file = item.itemName;
        if (item.itemType == ItemType::FLAGMENT) file.resize(file.size() - 5);
        std::erase(file, ' ');
        icons.emplace_back("Icons/Items/" + file, item.icon.Get());
    }
    for (const auto& ref : db->skinsData) icons.emplace_back("Icons/Skins/" + ref->skinName, ref->icon.Get());
    EXPECT_EQ(icons.size(), 2 * 46u + 18u);
    for (const auto& [name, sprite] : icons) {
        SCOPED_TRACE(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->ResourcePath(), name);
        const std::string file = rt->FindAssetFile(sprite->texturePath);
        ASSERT_FALSE(file.empty());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        const auto image = eng::Png::Decode(bytes);
        ASSERT_TRUE(image && image->IsValid());
        EXPECT_EQ(image->width, sprite->pixelRect.z);
        // Something drawn (a thin sword covers little) on a see-through background.
        size_t covered = 0;
        for (size_t i = 3; i < image->pixels.size(); i += 4) covered += image->pixels[i] > 128 ? 1 : 0;
        const size_t all = image->pixels.size() / 4;
        EXPECT_GT(covered, all / 64);
        EXPECT_LT(covered, all * 9 / 10);
        EXPECT_EQ(image->pixels[3], 0) << "the corner shows through";
    }
}

// A player on an island can buy the items meant for it: the island's earnings
// are reckoned as the item tool does from the shipped monsters (three kills a
// minute of its ordinary monsters over its minutes, its boss twice), so a
// change of the monsters' gold that the item prices do not follow fails here.
TEST_F(ShippedItemSet, TheGoldItemsOfAnIslandCostNoMoreThanItsMonstersPay) {
    const int minutes[] = {10, 15, 22, 31, 44, 120};
    std::map<int, std::vector<std::pair<int, double>>> monsters;  // island -> (level, mean gold)
    for (const auto& e : fs::directory_iterator(kAssets / "Resources" / "Monsters")) {
        const Json m = ReadJson(e.path())["fields"];
        monsters[m.value("islandAppearIndex", 0)].emplace_back(
            m.value("level", 0), (m.value("minRewardGold", 0) + m.value("maxRewardGold", 0)) / 2.0);
    }
    std::map<int, double> earnings;
    for (int island = 1; island <= 6; ++island) {
        auto list = monsters[island];
        ASSERT_GE(list.size(), 2u) << island;
        std::sort(list.begin(), list.end());
        double mean = 0;
        for (size_t i = 0; i + 1 < list.size(); ++i) mean += list[i].second;
        mean /= static_cast<double>(list.size() - 1);
        earnings[island] = mean * 3 * minutes[island - 1] + list.back().second * 2;
    }
    // Each island's items, a sample of every kind and rarity bought with gold.
    const std::pair<const char*, int> items[] = {
        {"Cutlass", 1},      {"Straw Hat", 1},   {"Pink Coat", 1},    {"Chop Fruit", 1},
        {"Jitte", 2},        {"Dark Step", 2},   {"Rubber Fruit", 2}, {"Marine Cap", 2},
        {"Twin Hooks", 3},   {"Flame Fruit", 3}, {"Black Spikes", 3}, {"Dual Katana", 4},
        {"Swan Glasses", 4}, {"Ice Fruit", 4},   {"Choppa Hat", 5},   {"Tomoe Ring", 5},
    };
    for (const auto& [name, island] : items) {
        const ItemData* item = db->GetItemDataByName(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->unlockType, UnlockType::GOLD) << name;
        EXPECT_LE(item->Price(), earnings[island]) << name << " on island " << island;
        EXPECT_GT(item->Price(), earnings[island] / 10) << name << " is not worth its island's gold";
    }
}
