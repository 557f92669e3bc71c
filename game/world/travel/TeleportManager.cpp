/*
 * Runs the boat ride from one island to the next and keeps the island map panel and the new-island
 * popup up to date. OnStartTeleport notes the departure harbour and scene, then starts Ride, which
 * loads the next scene in the background while the player walks to the boat. OnBoardingSpot plays
 * the voyage as a chain of fades and sets doneVoyage at its end; Ride waits for that flag before
 * it lets the new scene activate. RemoveOldIsland then unloads the old scene and places the
 * player. The harbour look-ups depend on currentTelepostIndex, which stays on the departure
 * harbour throughout.
 */
#include "game/world/travel/TeleportManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameApp.h"
#include "game/entities/Level.h"
#include "game/entities/NavmeshMovement.h"
#include "game/gameplay/GameManager.h"
#include "game/online/LogFirebaseManager.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/ui/hud/QuestUI.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/quests/PlayerQuest.h"
#include "game/world/travel/TeleportGate.h"

namespace {

constexpr const char* kGateTag = "TeleportGate";

TeleportGate* GateOfTaggedObject(eng::GameObject* go) {
    return go != nullptr ? go->GetComponent<TeleportGate>() : nullptr;
}

void ShowTravelObject(eng::Component* c, bool show) {
    if (c != nullptr) c->gameObject()->SetActive(show);
}

}  // namespace

void TeleportManager::Awake() {
    // A second manager destroys its whole object and leaves Instance alone. Start, Update and
    // OnDestroy compare with Instance again so that such a copy does none of the shared work.
    if (Instance && Instance.Get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void TeleportManager::Start() {
    if (Instance.Get() != this) return;
    // Faults are only logged; the panel is filled from the same data either way.
    if (const TeleportData* data = teleportData.Get())
        for (const std::string& fault : TeleportData::Check(data->gateData, GameApp::BuildList(), 1))
            eng::Log::Error(fault);
    LoadUI();
}

// The player is made after the manager starts; its level-up is joined once it exists.
void TeleportManager::Update() {
    if (playerLevel || Instance.Get() != this) return;
    Player* player = Player::localPlayer.Get();
    Level* level = player != nullptr ? player->level.Get() : nullptr;
    if (level == nullptr) return;
    playerLevel = level;
    // The listener holds a reference and not the raw pointer, so it can test whether the level
    // still exists when it is called.
    eng::Ref<Level> joined(level);
    levelListener = level->onLevelUp.AddListener([this, joined] {
        if (const Level* l = joined.Get()) ShowPopupNewIsland(l->current);
    });
}

void TeleportManager::OnDestroy() {
    // The listener captures this manager, so it must be removed before the manager goes.
    if (Level* level = playerLevel.Get()) level->onLevelUp.RemoveListener(levelListener);
    if (Instance.Get() == this) Instance = nullptr;
}

void TeleportManager::LoadUI() {
    TeleportUIManager* panel = teleportUIManager.Get();
    const TeleportData* data = teleportData.Get();
    if (panel != nullptr && data != nullptr) panel->OnLoadUI(*data);
}

void TeleportManager::BlockUI() {
    if (TeleportUIManager* panel = teleportUIManager.Get()) panel->OnBlockUI();
}

void TeleportManager::PlayerCome() {
    if (GameManager* game = GameManager::Instance.Get()) game->HideAllPopup();
    if (TeleportUIManager* panel = teleportUIManager.Get()) panel->OnShowUI(true);
    // Listeners are told even when there is no panel to show.
    showMapAction.Invoke();
}

void TeleportManager::PlayerLeave() {
    if (TeleportUIManager* panel = teleportUIManager.Get()) panel->OnShowUI(false);
}

void TeleportManager::OnStartTeleport(int32_t /*sceneIndex*/, const std::string& sceneName) {
    if (GameManager* game = GameManager::Instance.Get()) game->ClearAllFakePlayer();
    // Noted while the old island is the one being played. During the ride the next island's
    // harbour can be loaded as well, and this index is what tells the two apart.
    if (const TeleportGate* gate = GateOfTaggedObject(eng::GameObject::FindWithTag(kGateTag)))
        currentTelepostIndex = gate->sceneIndex;
    if (TeleportUIManager* panel = teleportUIManager.Get()) panel->OnBlockUI();
    // Kept for RemoveOldIsland, which unloads this scene; it has to be read before the next one
    // becomes active.
    currentScene = eng::SceneManager::GetActiveScene();
    StartCoroutine(Ride(sceneName));
}

// The name is taken by value because the coroutine goes on after OnStartTeleport has returned and
// the caller's string may be gone.
eng::Routine TeleportManager::Ride(std::string sceneName) {
    rideRunning = true;
    boarded = false;
    doneVoyage = false;
    co_await eng::NextFrame();
    const std::shared_ptr<eng::AsyncOperation> load = eng::SceneManager::LoadSceneAsync(sceneName);
    if (!load) {
        rideRunning = false;
        co_return;
    }
    // Holds the new island back so that the walk and the voyage play out on the old one.
    load->allowSceneActivation = false;
    if (QuestUI* tracker = QuestUI::questUI.Get()) tracker->OnClickUnTrackBtn();
    GameManager* game = GameManager::Instance.Get();
    if (game != nullptr) ShowTravelObject(game->ingamePanel.Get(), false);
    Player* player = Player::localPlayer.Get();
    // Arriving calls OnBoardingSpot. If the walk does not arrive in time, or there is no player,
    // the time limit in the loop below calls it instead.
    if (player != nullptr)
        player->SetDestination(
            GetComeBoardPoint(), 0.5f, [this] { OnBoardingSpot(); }, true, true);
    const double walkEnds = eng::Time::time() + kBoardingWalkSeconds;
    // A walk the navigation cannot finish must not hold the HUD and the skills for good.
    while (!doneVoyage) {
        // OnBoardingSpot sets `boarded`, so this branch runs once at most, and a walk that reports
        // its arrival later is ignored.
        if (!boarded && eng::Time::time() >= walkEnds) {
            if (Player* p = Player::localPlayer.Get()) {
                p->CancelFocusTargetAttack();
                if (NavmeshMovement* walker = p->autoMovement.Get())
                    walker->Warp(GetComeBoardPoint()->position());
            }
            OnBoardingSpot();
        }
        co_await eng::NextFrame();
    }
    while (!load->isDone()) {
        // Reached only after the voyage has ended in black, so the change of scene is hidden from
        // the player.
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
    // The record is loaded first so that only its target scene changes. It is written after the
    // load is done; a ride cut short before that leaves the saved scene as it was.
    SceneData record = FileLoader::LoadSceneData();
    record.targetScene = sceneName;
    FileSaver::SaveSceneData(&record);

    StartCoroutine(RemoveOldIsland());
    if ((game = GameManager::Instance.Get()) != nullptr) ShowTravelObject(game->ingamePanel.Get(), true);
    // The crossing may still be running, and its update writes the player's position each time. It
    // has to stop before RemoveOldIsland warps the player, or it would pull them back to the boat.
    moveBoardTween.Kill();
    // The one-second delay holds the black screen a little longer while the old island is being
    // removed; control returns to the player only once the fade is over.
    FadeBlack(0, 1, 1, [this] {
        ActiveTeleportCam(false);
        if (Player* p = Player::localPlayer.Get())
            if (PlayerMovement* joystick = p->playerMovement()) joystick->SetEnabled(true);
        if (TeleportUIManager* panel = teleportUIManager.Get())
            ShowTravelObject(panel->blackImage.Get(), false);
    });
    if (LogFirebaseManager* logger = LogFirebaseManager::Instance.Get())
        logger->LogCheckPointIsland(sceneName);
}

// The player's agent stays off from boarding until it is put on the new
// island's mesh here: while off, nothing else moves the player.
eng::Routine TeleportManager::RemoveOldIsland() {
    co_await eng::NextFrame();
    Player* player = Player::localPlayer.Get();
    if (player != nullptr) {
        if (PlayerQuest* quest = player->quest.Get()) quest->CancelShowDistantUI();
        // The player is made in the first island played; it must not go with it.
        eng::DontDestroyOnLoad(player->gameObject());
    }
    if (const std::shared_ptr<eng::AsyncOperation> unload =
            eng::SceneManager::UnloadSceneAsync(currentScene)) {
        co_await *unload;
    }
    // Searched for only after the wait for the unload, since two islands' maps could be found
    // before it.
    map = eng::FindObjectOfType<Map>();
    if (Map* island = map.Get()) {
        if (eng::Transform* root = island->mapObject.Get()) root->gameObject()->SetActive(true);
        island->LoadFakePlayer();
        if ((player = Player::localPlayer.Get()) != nullptr)
            if (NavmeshMovement* walker = player->autoMovement.Get()) {
                // Undoes the switch-off in OnBoardingSpot and comes before the warp. An island
                // without a respawn point gets no warp, and the player stays where the voyage
                // ended.
                walker->EnableController(true);
                if (const eng::Transform* respawn = island->respawnTransfrom.Get())
                    walker->Warp(respawn->position());
            }
    }
    // The player is fetched again because frames have passed since the first look-up.
    if ((player = Player::localPlayer.Get()) != nullptr)
        if (PlayerQuest* quest = player->quest.Get()) quest->OnSceneLoaded();
    // The map is blocked from the ride's start; the next island's harbour needs it.
    if (TeleportUIManager* panel = teleportUIManager.Get()) panel->OnUnBlockUI();
    // The ride counts as running until the old island is gone, not just until the new one is
    // loaded.
    rideRunning = false;
}

// Called by the finished walk and by Ride's time limit; whichever comes second finds `boarded` set
// and does nothing.
void TeleportManager::OnBoardingSpot() {
    if (boarded) return;
    boarded = true;
    Player* player = Player::localPlayer.Get();
    if (player != nullptr) {
        if (NavmeshMovement* walker = player->autoMovement.Get()) {
            walker->EnableController(false);
            walker->Warp(GetOnBoardPoint()->position());
        }
        if (PlayerMovement* joystick = player->playerMovement()) joystick->SetEnabled(false);
    }
    ActiveTeleportCam(true);
    // Completed, not just killed: no panel stays half-closed, no claim callback is lost.
    eng::Tweens::KillAll(true);
    if (TeleportUIManager* panel = teleportUIManager.Get()) ShowTravelObject(panel->blackImage.Get(), true);
    // Must follow KillAll, which would otherwise finish this fade at once. The steps are nested so
    // that each starts when the one before it ends: 0.75 seconds to black, 0.25 of waiting and
    // 0.75 back to clear, then the boat sails.
    FadeBlack(1, 0.75f, 0, [this] {
        if (teleportClip)
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayEntitySound(teleportClip, 1);
        TeleportGate* gate = FindCurrenTeleportGate();
        if (gate != nullptr)
            if (eng::ParticleSystem* wake = gate->boardEffect.Get()) wake->Play();
        FadeBlack(0, 0.75f, 0.25f, [this] {
            eng::Transform* boat = GetBoard();
            const glm::vec3 to = GetTargetPoint()->position();
            eng::Ref<eng::Transform> aboard(GetOnBoardPoint());
            // The player is not attached to the boat, so each update copies the deck spot's
            // position to them.
            moveBoardTween = eng::Tweens::Move(boat, to, 10).SetEase(eng::Ease::Linear).OnUpdate([aboard] {
                Player* rider = Player::localPlayer.Get();
                const eng::Transform* spot = aboard.Get();
                if (rider != nullptr && spot != nullptr) rider->transform()->SetPosition(spot->position());
            });
            // Black is complete 3 + 1 = 4 seconds into the 10-second crossing, so at its steady
            // pace the boat has covered four tenths of the way when doneVoyage is set. Ride kills
            // the rest of the move.
            FadeBlack(1, 1, 3, [this] {
                doneVoyage = true;
                if (TeleportGate* g = FindCurrenTeleportGate())
                    if (eng::ParticleSystem* wake = g->boardEffect.Get()) wake->Pause();
            });
        });
    });
}

// Fades the black image to `alpha` after `delay` and then calls `then`. FadeBlack(0, 0.75, 0.25,
// ...) calls it after one second, with or without an image.
void TeleportManager::FadeBlack(float alpha, float duration, float delay, std::function<void()> then) {
    TeleportUIManager* panel = teleportUIManager.Get();
    eng::Image* black = panel != nullptr ? panel->blackImage.Get() : nullptr;
    if (black == nullptr) {
        // Without a fade image the steps still follow the same timeline.
        eng::Tweens::DelayedCall(delay + duration, std::move(then)).SetOwner(this);
        return;
    }
    eng::Ref<eng::Image> image(black);
    eng::Tweens::Fade(
        [image] {
            // The image can disappear during a fade; the getter then reports a transparent colour
            // and the setter does nothing.
            const eng::Image* i = image.Get();
            const glm::vec4 c = i != nullptr ? i->color() : glm::vec4(0);
            return eng::Color(c.x, c.y, c.z, c.w);
        },
        [image](eng::Color c) {
            if (eng::Image* i = image.Get()) i->SetColor({c.r, c.g, c.b, c.a});
        },
        alpha, duration)
        .SetDelay(delay)
        .SetOwner(black)
        .OnComplete(std::move(then));
}

void TeleportManager::ShowPopupNewIsland(int32_t level) {
    const TeleportData* data = teleportData.Get();
    // Only the exact unlock level finds an island, so most level-ups end at the test below without
    // a popup.
    const GateData* island = data != nullptr ? data->UnlockedAt(level) : nullptr;
    TeleportPopupNewIsland* popup = teleportPopupNewIsland.Get();
    if (island == nullptr || popup == nullptr) return;
    if (eng::Image* icon = popup->islandIcon.Get()) icon->sprite = island->sceneIcon;
    if (eng::Label* name = popup->islandName.Get()) {
        // Without the language service the popup still opens with the new icon, but its name label
        // keeps its former text.
        if (const LanguageManager* language = LanguageManager::Instance()) {
            name->font = language->GetTranslateFont();
            name->SetText(language->GetTranslateString(island->mapNameTrans));
        }
    }
    popup->ShowPopup();
}

// Walks to the harbour object itself and passes no callback: entering its trigger is what opens
// the map.
void TeleportManager::OnClickGoToHarbour() {
    Player* player = Player::localPlayer.Get();
    eng::GameObject* gate = eng::GameObject::FindWithTag(kGateTag);
    if (player != nullptr && gate != nullptr)
        player->SetDestination(gate->transform(), 0.5f, nullptr, false, true);
}

// Searches anew on each call because harbours come and go with their scenes. Gives null when none
// carries the departure index.
TeleportGate* TeleportManager::FindCurrenTeleportGate() const {
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag(kGateTag))
        if (TeleportGate* gate = GateOfTaggedObject(go);
            gate != nullptr && gate->sceneIndex == currentTelepostIndex)
            return gate;
    return nullptr;
}

// Stands in for a missing harbour point, so the four getters below never have to return null for
// one; Ride and OnBoardingSpot use their results without a test.
eng::Transform* TeleportManager::Fallback() const {
    return transform();
}

eng::Transform* TeleportManager::GetOnBoardPoint() const {
    const TeleportGate* gate = FindCurrenTeleportGate();
    return gate != nullptr && gate->onBoardPoint ? gate->onBoardPoint.Get() : Fallback();
}

eng::Transform* TeleportManager::GetComeBoardPoint() const {
    const TeleportGate* gate = FindCurrenTeleportGate();
    return gate != nullptr && gate->comeBoardPoint ? gate->comeBoardPoint.Get() : Fallback();
}

eng::Transform* TeleportManager::GetBoard() const {
    const TeleportGate* gate = FindCurrenTeleportGate();
    return gate != nullptr && gate->board ? gate->board.Get() : Fallback();
}

eng::Transform* TeleportManager::GetTargetPoint() const {
    const TeleportGate* gate = FindCurrenTeleportGate();
    return gate != nullptr && gate->targetPoint ? gate->targetPoint.Get() : Fallback();
}

// Acts on the departure harbour's camera and does nothing once that harbour is gone.
void TeleportManager::ActiveTeleportCam(bool active) const {
    if (const TeleportGate* gate = FindCurrenTeleportGate())
        if (eng::Transform* camera = gate->teleportCamera.Get()) camera->gameObject()->SetActive(active);
}

// Gives the first harbour whose index differs from the departure's, or the world origin when there
// is none. A caller cannot tell that result from a harbour standing at the origin.
glm::vec3 TeleportManager::FindAnotherTeleportGate() const {
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag(kGateTag))
        if (const TeleportGate* gate = GateOfTaggedObject(go);
            gate != nullptr && gate->sceneIndex != currentTelepostIndex)
            return go->transform()->position();
    return glm::vec3(0);
}
