// The loading screen of the first scene: it picks the island to load (the
// saved one, else "Island1"), fetches the network time and waits for the
// consent flow, holds the game behind the forced-update popup while the
// installed version is too old, runs the progress bar, loads the island
// additively and lets it activate once the bar is full, then hands over to
// play and unloads its own scene. Nothing else calls it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/SceneData.h"
#include "game/ui/popups/UIConfirmPopup.h"

class LoadingPanel : public eng::Behaviour {
    ENG_TYPE(LoadingPanel, eng::Behaviour)
public:
    static constexpr const char* kDefaultScene = "Island1";
    static constexpr float kDefaultLoadingTime = 5;
    // The counter's speed while the network time or the consent is pending.
    static constexpr float kSlowSpeed = 0.05f;
    static constexpr float kUpdateRetestSeconds = 2;

    eng::Ref<UIConfirmPopup> updatePopup;
    eng::Ref<eng::Slider> loadingbar;
    eng::Ref<eng::Label> loadingTxt;
    // The gameplay root, inactive until the island is in.
    eng::Ref<eng::GameObject> dontDestroyGamePlayObject;
    eng::Ref<eng::GameObject> uiLoadingCamera;
    // Where the update popup's confirm button sends the player.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.sixisles.game";

    std::shared_ptr<eng::AsyncOperation> asyncLoad;
    bool isCounting = false;
    bool isLoading = false;
    float countTimeFakeLoading = 0;
    int percent = 0;
    SceneData sceneData;
    eng::Scene currentScene;
    bool callAPICompleted = false;
    bool inited = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("updatePopup", updatePopup);
        v("loadingbar", loadingbar);
        v("loadingTxt", loadingTxt);
        v("dontDestroyGamePlayObject", dontDestroyGamePlayObject);
        v("uiLoadingCamera", uiLoadingCamera);
        v("storePageUrl", storePageUrl);
    }

    void Start() override;
    void Update() override;

    eng::Routine CallAPI();
    eng::Routine ShowForceUpdate();
    eng::Routine LoadYourAsyncScene();
    void LoadingSceneDone();

    // The bar's fraction for a counter value; a loading time of 0 or less
    // (or not a number) gives a full bar at once.
    static float Progress(float counter, float loadingTime);
    // Dotted numeric versions, up to four parts compared in order, a missing
    // part below 0: negative when a is older, 0 when equal, positive when
    // newer. Nothing when either is not such a version.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);
    // Whether the gate holds: the installed version is older than the target
    // and the update is forced. A version that cannot be read never holds it.
    static bool MustUpdate(const std::string& installed, const std::string& target, bool forceUpdate);

private:
    eng::Routine Opening();
    void ShowLabel();
    // The saved target when it names a scene of the game, else the default.
    void ChooseTarget();
};
