// The chest opening: the chest of the kind opened swings its lid open, the
// effects of the item's rarity burst and glow, the rarity's banner fades in
// and the item's card flies out of the chest; the close button shows once
// the card has landed. Every chest of the store opens through the one popup
// the game manager holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonPlayer.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameEnums.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/UIChessReward.h"

class ItemData;

class UIOpenChest : public eng::Behaviour {
    ENG_TYPE(UIOpenChest, eng::Behaviour)
public:
    static constexpr float kLidSeconds = 0.75f;
    static constexpr float kBurstSeconds = 0.15f;
    static constexpr float kLogoFadeSeconds = 0.3f;

    eng::Ref<eng::Image> rarityLogoImg;
    // The chest shown now, one of the two below.
    eng::Ref<eng::SkeletonPlayer> chessAnim;
    eng::Ref<UIChessReward> reward;
    eng::Ref<eng::RectTransform> itemMoveTarget;
    // One of each by ItemRarity, COMMON to LEGENDARY.
    std::vector<eng::Ref<eng::GameObject>> openEffect, glowEffect, lightEffect;
    std::vector<eng::Ref<eng::Sprite>> rarityLogos;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::SkeletonPlayer> woodenChess, goldenChess;
    int32_t rarityIndex = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("rarityLogoImg", rarityLogoImg);
        v("chessAnim", chessAnim);
        v("reward", reward);
        v("itemMoveTarget", itemMoveTarget);
        v("openEffect", openEffect);
        v("glowEffect", glowEffect);
        v("lightEffect", lightEffect);
        v("rarityLogos", rarityLogos);
        v("closeBtn", closeBtn);
        v("frame", frame);
        v("woodenChess", woodenChess);
        v("goldenChess", goldenChess);
    }
    static void Operations(eng::OpTable<UIOpenChest>& ops) { ops("Close", &UIOpenChest::Close); }

    void OnEnable() override;

    void Show(const ItemData* item, ChessType type);
    void Close();

private:
    // Only the effects at `rarityIndex` of the lists given on; the others off.
    void ShowEffects(std::initializer_list<std::vector<eng::Ref<eng::GameObject>>*> lists);
    void Reveal(const ItemData* item);

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion{PopupAnimation::Style::Sideways()};
    eng::SequenceHandle opening;
    eng::TweenHandle logoFade;
};
