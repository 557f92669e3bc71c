/*
 * Answers look-ups by scanning the serialized lists in order, so the first match wins and the
 * order of the lists matters. Awake claims the shared instance and logs what Check finds, without
 * refusing to run on faulty data. The import methods rebuild the item and skin lists from the JSON
 * files on disk, sorted by name so that the result is repeatable. Missing assets are skipped by
 * look-ups but kept in place for the checks.
 */
#include "game/gameplay/GameDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/data/DefinitionCheck.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/Utils.h"

namespace {

constexpr const char* kDefaultItemName = "Combat";
constexpr const char* kDefaultSkinName = "default";

// Drops references that resolve to nothing, so callers can use the pointers without testing them.
template <class T>
std::vector<T*> Live(const std::vector<eng::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const eng::Ref<T>& ref : refs)
        if (T* t = ref.Get()) out.push_back(t);
    return out;
}

// Keeps missing entries as null, unlike Live, so positions still match the serialized list. For A,
// missing, B this gives three entries with null at index 1, where Live gives two.
template <class T>
std::vector<const T*> Entries(const std::vector<eng::Ref<T>>& refs) {
    std::vector<const T*> out;
    for (const eng::Ref<T>& ref : refs) out.push_back(ref.Get());
    return out;
}

// An index past the end gives an empty slot instead of failing, so callers can count on beyond the
// scripted rewards.
LuckySpinScriptSlot SlotAt(const std::vector<LuckySpinScriptSlot>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
    return list[static_cast<size_t>(index)];
}

// The definition files of one folder under the resources, by file name.
std::vector<std::string> DefinitionNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the imported order the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path ResourcesFolder() {
    return std::filesystem::path(eng::Runtime::Current().AssetsDir()) / "Resources";
}

}  // namespace

void GameDatabase::Awake() {
    if (!instance) instance = this;
    for (const std::string& fault : Check()) eng::Log::Error(fault);
}

void GameDatabase::OnDestroy() {
    // A later database that is destroyed must not clear the one in use.
    if (instance.Get() == this) instance = nullptr;
}

ItemData* GameDatabase::GetItemDataByName(std::string_view itemName) const {
    for (const eng::Ref<ItemData>& item : itemsData)
        if (item && item->itemName == itemName) return item.Get();
    return nullptr;
}

SkinData* GameDatabase::GetSkinByName(std::string_view name) const {
    for (const eng::Ref<SkinData>& skin : skinsData)
        if (skin && skin->skinName == name) return skin.Get();
    return nullptr;
}

ItemData* GameDatabase::GetDefaultItem() const {
    return GetItemDataByName(kDefaultItemName);
}

std::vector<SkinData*> GameDatabase::GetAllSkinsData() const {
    std::vector<SkinData*> out;
    // Live has already removed the missing skins, so the name can be read directly.
    for (SkinData* skin : Live(skinsData))
        if (skin->skinName != kDefaultSkinName) out.push_back(skin);
    return out;
}

std::vector<ItemData*> GameDatabase::GetAllGachaItems() const {
    return Live(gachaItems);
}

LuckySpinScriptSlot GameDatabase::GetScriptItem(ChessType type, int32_t index) const {
    return SlotAt(type == ChessType::GOLDEN ? godenChessRewardScript : woodenChessRewardScript, index);
}

LuckySpinScriptSlot GameDatabase::GetScriptItem(SpinnerType type, int32_t index) const {
    return SlotAt(type == SpinnerType::WOODEN_SPINNER ? woodenChessRewardScript : godenChessRewardScript,
                  index);
}

// Narrows the pool by rarity first and by tab second, then draws one of the rest. The fallback
// ignores both wishes: if the pool holds no item of the asked rarity in that tab, its first live
// item drops. Null comes back only when the pool is unset or has no live item.
ItemData* GameDatabase::GetMonsterDropItem(ItemTab tab, ItemRarity rarity) const {
    if (!monsterItems) return nullptr;
    std::vector<ItemData*> pool = Live(monsterItems->data);
    if (pool.empty()) return nullptr;
    std::vector<ItemData*> candidates;
    for (ItemData* item : pool)
        if (item->rarity == rarity) candidates.push_back(item);
    candidates = Utils::GetItemsByType(candidates, tab);
    if (candidates.empty()) return pool.front();
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

void GameDatabase::ImportData() {
    ImportItemData();
    ImportSkinData();
}

// Each direct subfolder is one group of items; files lying in the root itself are not read. The
// old list is cleared even when no folder is found, so a failed scan leaves it empty.
void GameDatabase::ImportItemData() {
    const std::filesystem::path root = ResourcesFolder() / "ItemData";
    std::vector<std::string> folders;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    itemsData.clear();
    for (const std::string& folder : folders) {
        eng::Log::Info((root / folder).string());
        // The resource key is built without the extension, with forward slashes. A definition that
        // does not load is left out of the list.
        for (const std::string& name : DefinitionNames(root / folder))
            if (ItemData* item = ResourceManager::GetData<ItemData>("ItemData/" + folder + "/" + name))
                itemsData.emplace_back(item);
    }
}

void GameDatabase::ImportSkinData() {
    skinsData.clear();
    for (const std::string& name : DefinitionNames(ResourcesFolder() / "SkinData"))
        if (SkinData* skin = ResourceManager::GetData<SkinData>("SkinData/" + name))
            skinsData.emplace_back(skin);
}

// Collects faults instead of stopping at the first, so one run reports everything. It changes
// nothing and may be called at any time after the object exists.
std::vector<std::string> GameDatabase::Check() const {
    const std::string where = "GameDatabase on '" + gameObject()->name() + "'";
    std::vector<std::string> faults = DefinitionCheck::CheckItems(Entries(itemsData), where + " itemsData");
    std::vector<std::string> skinFaults =
        DefinitionCheck::CheckSkins(Entries(skinsData), where + " skinsData");
    faults.insert(faults.end(), skinFaults.begin(), skinFaults.end());
    if (GetDefaultItem() == nullptr)
        faults.push_back(where + ": itemsData holds no item \"" + kDefaultItemName + "\", the starting item");
    if (GetSkinByName(kDefaultSkinName) == nullptr)
        faults.push_back(where + ": skinsData holds no skin \"" + kDefaultSkinName + "\"");
    for (size_t i = 0; i < gachaItems.size(); ++i)
        if (!gachaItems[i])
            faults.push_back(
                eng::Format("{0} gachaItems[{1}]: the item asset is missing", where, static_cast<int>(i)));
    // A slot without an item is accepted as long as its amount is 0 or less.
    const auto checkScript = [&](const char* list, const std::vector<LuckySpinScriptSlot>& slots) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].amount > 0 && !slots[i].item)
                faults.push_back(eng::Format("{0} {1}[{2}]: a slot with an amount needs an item", where, list,
                                             static_cast<int>(i)));
    };
    checkScript("woodenChessRewardScript", woodenChessRewardScript);
    checkScript("godenChessRewardScript", godenChessRewardScript);
    // Live is used here because a pool of nothing but missing items would also leave monsters
    // without a drop.
    if (!monsterItems || Live(monsterItems->data).empty())
        faults.push_back(where + ": monsterItems holds no item; monsters need a drop pool");
    return faults;
}
