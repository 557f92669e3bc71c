/*
 * Drops `popup` into view with two chained tweens and hides it again from either button. It is the
 * `popup` transform's object that gets switched on and off.
 */
#include "game/ui/popups/TeleportPopupNewIsland.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/world/travel/TeleportManager.h"

void TeleportPopupNewIsland::Start() {
    if (eng::Button* track = trackBtn.Get()) track->onClick.AddListener([this] { OnClickTrack(); });
    if (eng::Button* close = closeBtn.Get()) close->onClick.AddListener([this] { OnClickClose(); });
}

void TeleportPopupNewIsland::ShowPopup() {
    eng::Transform* root = popup.Get();
    if (root == nullptr) return;
    // x and z keep their present values; only the height is replaced, so each drop starts from
    // kDropFrom wherever the last one ended.
    glm::vec3 at = root->localPosition();
    at.y = kDropFrom;
    root->SetLocalPosition(at);
    root->gameObject()->SetActive(true);
    eng::Ref<eng::Transform> held(root);
    // The chained tween starts a quarter of a second later, so the root is held by a Ref and
    // looked up again in case it has gone.
    eng::Tweens::LocalMoveY(root, kOvershoot, 0.25f).OnComplete([held] {
        if (eng::Transform* r = held.Get()) eng::Tweens::LocalMoveY(r, 0, 0.1f);
    });
}

void TeleportPopupNewIsland::OnClickTrack() {
    if (eng::Transform* root = popup.Get()) root->gameObject()->SetActive(false);
    if (TeleportManager* manager = teleportManager.Get()) manager->OnClickGoToHarbour();
}

void TeleportPopupNewIsland::OnClickClose() {
    if (eng::Transform* root = popup.Get()) root->gameObject()->SetActive(false);
}
