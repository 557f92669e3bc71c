#include "game/gameplay/GameManager.h"

#include "engine/core/SceneManager.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"

namespace {
constexpr double kLoadPoolDelaySeconds = 1;
}  // namespace

eng::Pool* GameManager::GameEffectPool() {
    GameManager* game = Instance.Get();
    return game != nullptr ? game->gameEffectPool.Get() : nullptr;
}

eng::Pool* GameManager::SoundEffectPool() {
    GameManager* game = Instance.Get();
    return game != nullptr ? game->soundEffectPool.Get() : nullptr;
}

void GameManager::Awake() {
    if (!Instance) Instance = this;
    Invoke("LoadPool", kLoadPoolDelaySeconds);
}

void GameManager::OnEnable() {
    sceneLoadedListener = eng::SceneManager::sceneLoaded().AddListener(
        [self = eng::Ref<GameManager>(this)](eng::Scene scene, eng::LoadSceneMode mode) {
            if (GameManager* game = self.Get()) game->OnSceneLoaded(scene, mode);
        });
}

void GameManager::OnDisable() {
    eng::SceneManager::sceneLoaded().RemoveListener(sceneLoadedListener);
    sceneLoadedListener = 0;
}

void GameManager::OnSceneLoaded(eng::Scene, eng::LoadSceneMode) {
    Invoke("LoadPool", kLoadPoolDelaySeconds);
}

void GameManager::LoadPool() {
    PoolManagerMy::DestroyAll();
    if (!PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL))
        gameEffectPool = PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
    if (!PoolManagerMy::Exists(GameConstant::SOUNDEFFECT_POOL))
        soundEffectPool = PoolManagerMy::Create(GameConstant::SOUNDEFFECT_POOL);
}

void GameManager::ShowNoInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->ShowNoInternet();
}

void GameManager::HideInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->Hide();
}
