// The store: a scrolling page with the two chests, the gem packs and the
// gold packs, filled from the store's data asset. It reloads the packs at
// the first login of a day and the gold amounts at each level-up, answers
// whether a free pack or chest is due (the HUD's store button polls it),
// and returns to the treasure panel on closing when opened from there.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/StoreData.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/panels/UIChess.h"
#include "game/ui/panels/UIGemPack.h"
#include "game/ui/panels/UIGoldPack.h"

class Level;

class UIStore : public eng::Behaviour {
    ENG_TYPE(UIStore, eng::Behaviour)
public:
    static constexpr float kScrollSeconds = 1.0f;

    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::RectTransform> content;
    eng::Ref<UIChess> woodenChess, goldenChess;
    std::vector<eng::Ref<UIGemPack>> gemPacks;
    std::vector<eng::Ref<UIGoldPack>> goldPacks;
    eng::Ref<StoreData> storeData;
    float targetScale = 0.9f;
    bool fromInstruction = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("scrollRect", scrollRect);
        v("frame", frame);
        v("closeBtn", closeBtn);
        v("content", content);
        v("woodenChess", woodenChess);
        v("goldenChess", goldenChess);
        v("gemPacks", gemPacks);
        v("goldPacks", goldPacks);
        v("storeData", storeData);
        v("targetScale", targetScale);
    }
    static void Operations(eng::OpTable<UIStore>& ops) {
        ops("Close", &UIStore::Close);
        ops("GoToGoldShop", &UIStore::GoToGoldShop);
        ops("GotoGemShop", &UIStore::GotoGemShop);
        ops("OnFirstTimeLoginInDay", &UIStore::OnFirstTimeLoginInDay);
        ops("OnFirstTimePlayGame", &UIStore::OnFirstTimePlayGame);
        ops("InteractBorder", &UIStore::InteractBorder);
    }

    void Start() override;
    // Joins the gold amounts to the local player's level-ups once it exists.
    void Update() override;
    void OnDestroy() override;

    // Opens at the top, then scrolls the page to `posY` once the open ends.
    void Show(float posY, bool fromInstruction);
    void Close();
    void GoToGoldShop();
    void GotoGemShop();
    // Every pack takes its record of the store's data; the chests take theirs.
    void LoadData();
    // The day's counts of the packs read again.
    void OnFirstTimeLoginInDay();
    void OnFirstTimePlayGame() {}
    void InteractBorder();

    // Every fault of the store's data against the live game database's
    // gacha pool and scripted first chests.
    static std::vector<std::string> Faults(const StoreData& store);

    bool HasFreeItem();
    bool FreeToClaimGemPack();
    bool FreeToClaimGoldPack();
    bool FreeToClaimWoodenChess();
    bool FreeToClaimGoldenChess();

private:
    bool FreeToClaimChess(ChessType type, const ChessData& settings);
    void JoinLevelUps();

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion;
    eng::SequenceHandle opening;
    eng::TweenHandle scrolling;
    eng::Ref<Level> boundLevel;
    eng::ListenerId levelListener = 0;
};
