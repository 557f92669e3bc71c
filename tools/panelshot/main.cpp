// Draws the game a moment after a reward is claimed, the reward popup over
// the HUD's counters, into a PNG, to look at the reward panels:
//   panelshot [--rewards TYPE:TEXT,...] [--frames N] --out FILE [game options]
//   panelshot --open settings|stats|chat [--language CODE] --out FILE [...]
//   panelshot --open store|store-packs|chest-wooden|chest-golden [--item NAME] --out FILE [...]
// The game starts as a player's would, from the loading screen into the
// first island (its loading time shortened); once play has begun the rewards
// are claimed through the game manager (by default gold, gems, an item and a
// skin), or the panel named is opened instead, in the language picked
// through the settings' list: the stats of a level-6 player with some
// points spent, a two-line dialog typed to its end, the store at its top or
// scrolled to its packs, or a chest opening on the item named (a legendary
// sword by default; with --frames about 100 past the open the card has landed). Runs under Xvfb without a
// display; without --data-dir it plays in a fresh folder under the system's temporary directory.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerLevel.h"
#include "game/services/LanguageManager.h"
#include "game/ui/panels/UIStatPanel.h"
#include "game/ui/panels/UIStore.h"
#include "game/ui/popups/UIChatPopup.h"
#include "game/ui/popups/UIOpenChest.h"
#include "game/ui/popups/UISettingPopup.h"
#include "tools/ShotArguments.h"

namespace {

std::string rewardsText = "GOLD:250,GEM:12,EQUIPMENT:Cutlass,SKIN:Brask";
std::string openPanel, languageCode, chestItem = "Shark Saw";
int64_t claimedAt = -1;
constexpr int64_t kOpenAfterFrames = 10;
// The store's page scrolled down to its row of packs.
constexpr float kPacksScroll = 170;

void PickLanguage() {
    const LanguageManager* language = LanguageManager::Instance();
    const std::vector<std::string>& codes = LanguageManager::LanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == languageCode && language != nullptr && language->uiSetting &&
            language->uiSetting->languageDropdown)
            language->uiSetting->languageDropdown->SetValue(static_cast<int>(i));
}

void OpenPanel(GameManager& game) {
    if (openPanel == "settings") {
        if (UISettingPopup* popup = game.settingPopup.Get()) popup->Show();
    } else if (openPanel == "stats") {
        if (auto* level = dynamic_cast<PlayerLevel*>(game.player->level.Get())) {
            level->current = 6;
            level->baseMeleeLevel = 5;
            level->baseSwordLevel = 3;
        }
        eng::GameObject* stats = game.statPanel.Get();
        if (UIStatPanel* panel = stats != nullptr ? stats->GetComponent<UIStatPanel>() : nullptr)
            panel->Show();
    } else if (openPanel == "chat") {
        eng::GameObject* chat = game.chatPopup.Get();
        if (UIChatPopup* popup = chat != nullptr ? chat->GetComponent<UIChatPopup>() : nullptr)
            popup->Show({LanguageantIndex::available_points_des, LanguageantIndex::revive_content},
                        "<color=#FFE08A>Marin</color>", [] {});
    } else if (openPanel == "store" || openPanel == "store-packs") {
        eng::GameObject* storeObject = game.storePanel.Get();
        if (UIStore* store = storeObject != nullptr ? storeObject->GetComponent<UIStore>() : nullptr)
            store->Show(openPanel == "store" ? 0 : kPacksScroll, false);
    } else if (openPanel == "chest-wooden" || openPanel == "chest-golden") {
        eng::GameObject* popupObject = game.openChessPopup.Get();
        const GameDatabase* database = GameDatabase::Instance();
        const ItemData* item = database != nullptr ? database->GetItemDataByName(chestItem) : nullptr;
        if (UIOpenChest* popup = popupObject != nullptr ? popupObject->GetComponent<UIOpenChest>() : nullptr)
            popup->Show(item, openPanel == "chest-golden" ? ChessType::GOLDEN : ChessType::WOODEN);
        if (item == nullptr) eng::Log::Error("panelshot: no item \"" + chestItem + "\"");
    } else {
        eng::Log::Error("panelshot: no panel \"" + openPanel +
                        "\" (settings, stats, chat, store, store-packs, chest-wooden or chest-golden)");
    }
}

std::vector<RewardData> Rewards(GameManager& game) {
    std::vector<RewardData> out;
    std::stringstream list(rewardsText);
    std::string entry;
    const GameDatabase* database = GameDatabase::Instance();
    while (std::getline(list, entry, ',')) {
        const size_t colon = entry.find(':');
        const std::optional<RewardType> parsed =
            colon == std::string::npos ? std::nullopt : eng::EnumParse<RewardType>(entry.substr(0, colon));
        if (!parsed) {
            eng::Log::Error("panelshot: \"" + entry + "\" is not TYPE:TEXT");
            continue;
        }
        const RewardType type = *parsed;
        const std::string text = entry.substr(colon + 1);
        switch (type) {
            case RewardType::GOLD:
                out.push_back(game.GoldToReward(std::atoi(text.c_str())));
                break;
            case RewardType::GEM:
                out.push_back(game.GemToReward(std::atoi(text.c_str())));
                break;
            case RewardType::EQUIPMENT:
                out.push_back(
                    GameManager::ItemToReward(database ? database->GetItemDataByName(text) : nullptr));
                break;
            case RewardType::SKIN:
                out.push_back(GameManager::SkinToReward(database ? database->GetSkinByName(text) : nullptr));
                break;
            default:
                out.push_back(RewardData(type, text, nullptr));
        }
    }
    return out;
}

void Boot(eng::Runtime& runtime) {
    GameApp::Boot(runtime);
    runtime.AddPhaseHook(eng::FramePhase::Input, [] {
        GameManager* game = GameManager::Instance.Get();
        if (game == nullptr || !game->player) return;
        if (claimedAt < 0) {
            claimedAt = eng::Time::frameCount();
            if (!languageCode.empty()) PickLanguage();
            if (openPanel.empty()) game->ClaimReward(Rewards(*game));
        }
        // Once the player has loaded its saved level and stats.
        if (!openPanel.empty() && eng::Time::frameCount() == claimedAt + kOpenAfterFrames) OpenPanel(*game);
    });
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions app;
    app.frames = 200;
    if (!tools::ReadShotArguments("panelshot", argc, argv, app, [&](const std::string& a, auto& next) {
            if (a == "--rewards")
                rewardsText = next();
            else if (a == "--open")
                openPanel = next();
            else if (a == "--language")
                languageCode = next();
            else if (a == "--item")
                chestItem = next();
            else
                return false;
            return true;
        }))
        return 2;
    if (app.dataDir.empty()) {
        const auto dir = std::filesystem::temp_directory_path() / ("panelshot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        app.dataDir = dir.string();
    }
    // A short loading time, so play begins within the frames.
    std::filesystem::create_directories(app.dataDir);
    const auto save = std::filesystem::path(app.dataDir) / "SaveFile.json";
    if (!std::filesystem::exists(save))
        std::ofstream(save) << R"({"SceneData": {"targetScene": "Island1", "loadingTime": 0.05}})"
                            << "\n";
    app.fixedStep = true;
    return eng::Application::Run(app, Boot);
}
