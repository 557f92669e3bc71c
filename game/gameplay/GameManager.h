// The game's central scene component, reached through `Instance`. It owns the
// two effect pools that every short-lived effect and positional sound is
// taken from, and the no-internet popup that the connectivity check and the
// ad controller raise.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "game/ui/UIConfirmPopup.h"

class GameManager : public eng::Behaviour {
    ENG_TYPE(GameManager, eng::Behaviour)
public:
    // The first instance created; a later one leaves it and stays alive.
    static inline eng::Ref<GameManager> Instance;

    // The pools "GameEffect" and "SoundEffect": empty until the first
    // LoadPool, one second after creation, and replaced by new empty pools one
    // second after every scene load.
    eng::Ref<eng::Pool> gameEffectPool;
    eng::Ref<eng::Pool> soundEffectPool;

    eng::Ref<UIConfirmPopup> noInternetPopup;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("noInternetPopup", noInternetPopup);
    }
    static void Operations(eng::OpTable<GameManager>& ops) { ops("LoadPool", &GameManager::LoadPool); }

    // The live pools, or null while none exists (before the first LoadPool);
    // effect code takes from and returns to these.
    static eng::Pool* GameEffectPool();
    static eng::Pool* SoundEffectPool();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Destroys every pool of the registry (and so everything pooled so far),
    // then makes the two pools anew.
    void LoadPool();

    // Closable unless the settings require a connection; yes opens the
    // device's Wi-Fi settings.
    void ShowNoInternetPopup();
    void HideInternetPopup();

private:
    void OnSceneLoaded(eng::Scene scene, eng::LoadSceneMode mode);

    eng::ListenerId sceneLoadedListener = 0;
};
