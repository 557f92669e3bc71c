/*
 * Runs the loading screen, from reading the saved scene data to handing over to the island scene.
 * Opening picks the target scene, starts the clock and consent waits alongside, and holds at the
 * update popup before it lets Update count. Update drives the bar from a timer rather than from
 * real load progress, and starts the additive scene load once the bar passes 10%. The two meet
 * through isCounting: the loaded scene may activate only after the timer has run out.
 * LoadingSceneDone then switches play on and unloads the loading scene, or falls back to the
 * default island.
 */
#include "game/gameplay/LoadingPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "game/framework/GameSettings.h"
#include "game/online/ConsentFlow.h"
#include "game/persistence/FileLoader.h"
#include "game/services/LanguageManager.h"
#include "game/services/WorldTimeAPI.h"
#include "game/world/Map.h"

namespace {

// Bounds both the parser and the comparison loop, so no accepted part is ever left out of a
// comparison.
constexpr size_t kMostVersionParts = 4;

// The parts of "1.0.11"; nothing for an empty text, an empty part, a sign,
// a letter or more than four parts.
std::optional<std::vector<int64_t>> VersionParts(const std::string& text) {
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const size_t end = dot == std::string::npos ? text.size() : dot;
        int64_t value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character that is no digit, so "1a" is caught by ptr !=
        // last, and a number too large for 64 bits by ec. A trailing dot as in "1." leaves an
        // empty last part, which first == last rejects.
        if (first == last || ec != std::errc() || ptr != last || value < 0) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > kMostVersionParts) return std::nullopt;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

// A zero, negative or NaN loading time counts as finished, which also avoids the division. The
// result is not capped and passes 1 when the counter overshoots.
float LoadingPanel::Progress(float counter, float loadingTime) {
    if (!(loadingTime > 0)) return 1;
    return counter / loadingTime;
}

// Compares numerically from the left, and the first differing part decides: "1.0.9" against
// "1.0.11" gives -1 because 9 < 11, where a text comparison would say the opposite. Returns
// nothing when either text does not parse.
std::optional<int> LoadingPanel::CompareVersions(const std::string& a, const std::string& b) {
    const auto left = VersionParts(a);
    const auto right = VersionParts(b);
    if (!left || !right) return std::nullopt;
    for (size_t i = 0; i < kMostVersionParts; ++i) {
        // A missing part ranks below 0: "1.0" is older than "1.0.0".
        const int64_t l = i < left->size() ? (*left)[i] : -1;
        const int64_t r = i < right->size() ? (*right)[i] : -1;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

// True only when the update is forced and the installed version is strictly older. Versions that
// cannot be compared let the player through, so a mistyped target does not lock the game.
bool LoadingPanel::MustUpdate(const std::string& installed, const std::string& target, bool forceUpdate) {
    if (!forceUpdate) return false;
    const std::optional<int> order = CompareVersions(installed, target);
    if (!order) {
        eng::Log::Warning(eng::Format(
            "LoadingPanel: the versions \"{0}\" and \"{1}\" cannot be compared; no update is forced",
            installed, target));
        return false;
    }
    return *order < 0;
}

void LoadingPanel::Start() {
    StartCoroutine(Opening());
}

// Needs sceneData and currentScene set beforehand. An empty name also resets the loading time,
// while an unknown name keeps the saved one. The loading scene itself is refused as a target too.
void LoadingPanel::ChooseTarget() {
    if (sceneData.targetScene.empty()) {
        sceneData.targetScene = kDefaultScene;
        sceneData.loadingTime = kDefaultLoadingTime;
        return;
    }
    // A saved name that is no island of this build (an old save, a hand
    // edit) would leave the game on the loading screen for good.
    const bool known = eng::SceneManager::BuildIndexOf(sceneData.targetScene) >= 0 &&
                       sceneData.targetScene != currentScene.name();
    if (!known) {
        eng::Log::Warning(
            eng::Format("LoadingPanel: the saved island \"{0}\" is no scene of the game; "
                        "loading {1}",
                        sceneData.targetScene, kDefaultScene));
        sceneData.targetScene = kDefaultScene;
    }
}

eng::Routine LoadingPanel::Opening() {
    sceneData = FileLoader::LoadSceneData();
    currentScene = gameObject()->scene();
    ChooseTarget();
    // Not awaited, so a slow network only slows the bar and does not delay the version check.
    StartCoroutine(CallAPI());
    co_await ShowForceUpdate();
    isCounting = true;
}

eng::Routine LoadingPanel::CallAPI() {
    callAPICompleted = false;
    if (WorldTimeAPI* clock = WorldTimeAPI::Instance.Get())
        co_await clock->GetRealDateTimeFromAPI();
    else
        eng::Log::Warning("LoadingPanel: no network clock in the scene; timers run on the device clock");
    co_await Orvik::UMP::ConsentFlow::Instance()->WaitConsentFlowComplete();
    callAPICompleted = true;
}

// Returns only when no update is required. The settings are read anew each round, so a change in
// them can release the hold and take the popup down.
eng::Routine LoadingPanel::ShowForceUpdate() {
    while (true) {
        const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
        const std::string installed = eng::DeviceServices::Info().AppVersion();
        const bool hold =
            settings != nullptr && MustUpdate(installed, settings->target_version, settings->force_update);
        UIConfirmPopup* popup = updatePopup.Get();
        if (!hold) {
            if (popup != nullptr && popup->isShowing) popup->Hide();
            co_return;
        }
        // Shown only while it is down, so waiting rounds do not reopen it; if an answer closes it,
        // the next round brings it back.
        if (popup != nullptr && !popup->isShowing) {
            const std::string url = storePageUrl;
            popup->Show(
                [url](bool yes) {
                    if (yes) eng::DeviceServices::Launcher().OpenUrl(url);
                },
                eng::Format("Your current version is not the latest one. Please update the version {0} to "
                            "continue playing. Thank you",
                            settings->target_version),
                false);
        }
        co_await eng::Seconds(kUpdateRetestSeconds);
    }
}

void LoadingPanel::Update() {
    if (!isCounting) return;
    // Time counts at kSlowSpeed until the clock and consent waits are over, then at full rate.
    countTimeFakeLoading += eng::Time::deltaTime() * (callAPICompleted ? 1.0f : kSlowSpeed);
    const float progress = Progress(countTimeFakeLoading, sceneData.loadingTime);
    if (eng::Slider* bar = loadingbar.Get()) bar->SetValue(progress);
    const double shown = std::floor(static_cast<double>(progress) * 100.0);
    // Clamped before the cast, since converting a double outside the int range is undefined. With
    // 1.2 s counted of 4 s, progress is 0.3 and percent 30.
    percent = static_cast<int>(std::clamp(shown, 0.0, 1e6));
    ShowLabel();
    // Must stay ahead of the stop below: once isCounting is false Update returns early and the
    // load would never start. Even one long frame that overshoots the whole time passes this test
    // first. inited keeps it to a single start.
    if (!inited && percent > 10) {
        inited = true;
        StartCoroutine(LoadYourAsyncScene());
    }
    if (!(sceneData.loadingTime > 0) || countTimeFakeLoading > sceneData.loadingTime) isCounting = false;
}

void LoadingPanel::ShowLabel() {
    eng::Label* label = loadingTxt.Get();
    if (label == nullptr) return;
    LanguageManager* language = LanguageManager::Instance();
    // The label keeps its own font when the language supplies none.
    if (language != nullptr)
        if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
    const std::string word = language != nullptr ? language->GetTranslateString(LanguageantIndex::loading)
                                                 : LanguageManager::Translate(LanguageantIndex::loading);
    label->SetText(eng::Format("{0} {1}%...", word, percent));
}

eng::Routine LoadingPanel::LoadYourAsyncScene() {
    asyncLoad = eng::SceneManager::LoadSceneAsync(sceneData.targetScene, eng::LoadSceneMode::Additive);
    if (!asyncLoad) {
        LoadingSceneDone();  // no such file: it says so and takes the first island
        co_return;
    }
    // Holds the island back so that it cannot come up while the bar is still running.
    asyncLoad->allowSceneActivation = false;
    while (true) {
        if (asyncLoad->isDone()) {
            isLoading = true;
            LoadingSceneDone();
            co_return;
        }
        if (!isCounting && asyncLoad->progress() >= 0.9f) asyncLoad->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}

// Reached both after a finished load and when no load could be started, so the scene's validity
// decides success. A failed island is retried once as kDefaultScene; if that fails as well the
// game quits, which keeps the retry from looping.
void LoadingPanel::LoadingSceneDone() {
    const eng::Scene island = eng::SceneManager::GetSceneByName(sceneData.targetScene);
    if (!island.IsValid()) {
        // A damaged island file: play would start in an empty world.
        if (sceneData.targetScene != kDefaultScene) {
            eng::Log::Error(eng::Format("LoadingPanel: the island {0} could not be loaded; loading {1}",
                                        sceneData.targetScene, kDefaultScene));
            sceneData.targetScene = kDefaultScene;
            StartCoroutine(LoadYourAsyncScene());
            return;
        }
        eng::Log::Error(eng::Format("LoadingPanel: the island {0} could not be loaded; the game stops",
                                    sceneData.targetScene));
        eng::Application::Quit(1);
        return;
    }
    if (eng::GameObject* camera = uiLoadingCamera.Get()) camera->SetActive(false);
    // What play creates (the player, the rival fighters) belongs to the island.
    if (island.IsValid()) eng::SceneManager::SetActiveScene(island);
    if (eng::GameObject* root = dontDestroyGamePlayObject.Get()) root->SetActive(true);
    Map* map = nullptr;
    // The assignment inside the condition keeps the first Map found. If no root has one, map ends
    // up null and the wider search below takes over.
    for (eng::GameObject* go : island.GetRootGameObjects())
        if ((map = go->GetComponentInChildren<Map>(true)) != nullptr) break;
    if (map == nullptr) map = eng::FindObjectOfType<Map>(true);
    if (map != nullptr) {
        if (eng::Transform* mapObject = map->mapObject.Get()) mapObject->gameObject()->SetActive(true);
        map->LoadFakePlayer();
    } else {
        eng::Log::Warning("LoadingPanel: the island " + sceneData.targetScene + " has no Map");
    }
    // The clock's retries end with this screen, so nothing would take its
    // no-internet popup down again over play.
    if (WorldTimeAPI* clock = WorldTimeAPI::Instance.Get()) clock->HideInternetPopup();
    // Comes last because currentScene is the scene this panel itself lives in.
    eng::SceneManager::UnloadSceneAsync(currentScene);
}
