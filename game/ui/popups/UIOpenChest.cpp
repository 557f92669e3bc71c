/*
 * Runs a chest opening as one timed chain. Show clears what an earlier opening left, brings the
 * frame in and hands over to Reveal, which opens the lid, switches on the effects, fades in the
 * logo and sends off the item's card. `rarityIndex` picks the effects and the logo, and
 * `chessAnim` is the chest both phases animate. Both phases keep their sequence in `opening`, so
 * one Kill at the next Show stops whichever is running.
 */
#include "game/ui/popups/UIOpenChest.h"

#include "engine/tween/Tweens.h"
#include "game/data/ItemData.h"

void UIOpenChest::OnEnable() {
    if (buttons.First()) PopupAnimation::Join(closeBtn, this, &UIOpenChest::Close);
}

void UIOpenChest::ShowEffects(std::initializer_list<std::vector<eng::Ref<eng::GameObject>>*> lists) {
    for (std::vector<eng::Ref<eng::GameObject>>* list : lists)
        for (size_t i = 0; i < list->size(); ++i)
            if (eng::GameObject* effect = (*list)[i].Get())
                effect->SetActive(static_cast<int32_t>(i) == rarityIndex);
}

void UIOpenChest::Show(const ItemData* item, ChessType type) {
    if (item == nullptr) return;
    eng::SkeletonPlayer* shown = (type == ChessType::GOLDEN ? goldenChess : woodenChess).Get();
    PopupAnimation::SetShown(woodenChess, type != ChessType::GOLDEN);
    PopupAnimation::SetShown(goldenChess, type == ChessType::GOLDEN);
    chessAnim = shown;
    // Back to the closed pose, since an earlier reveal leaves the same chest on its open
    // animation.
    if (shown != nullptr) shown->SetAnimation(0, "close", false);

    // Killed before the reset below; a reveal still running would switch the effects and the close
    // button back on in the middle of the new opening.
    opening.Kill();
    logoFade.Kill();
    for (auto* list : {&openEffect, &glowEffect, &lightEffect})
        for (eng::Ref<eng::GameObject>& effect : *list) PopupAnimation::SetShown(effect, false);
    PopupAnimation::SetShown(closeBtn, false);
    // The logo's fade starts from whatever alpha it finds, so it has to be zero by then.
    if (eng::Image* logo = rarityLogoImg.Get()) logo->SetAlpha(0);
    if (UIChessReward* card = reward.Get()) card->Hide();

    gameObject()->SetActive(true);
    rarityIndex = static_cast<int32_t>(item->rarity);
    if (eng::Image* logo = rarityLogoImg.Get()) {
        const size_t rarity = static_cast<size_t>(rarityIndex);
        // A negative rarity becomes a huge size_t and fails this same check; out of range, the
        // logo keeps the sprite it had.
        if (rarity < rarityLogos.size()) {
            logo->sprite = rarityLogos[rarity];
            logo->SetNativeSize();
        }
    }
    eng::Transform* popupFrame = frame.Get();
    if (popupFrame == nullptr) {
        Reveal(item);
        return;
    }
    eng::Ref<UIOpenChest> self(this);
    // The item is looked up again after the slide; the cast is there to build the Ref, and nothing
    // here alters the item.
    eng::Ref<ItemData> shownItem(const_cast<ItemData*>(item));
    opening = PopupAnimation::OpenSideways(popupFrame);
    opening.AppendCallback([self, shownItem] {
        if (UIOpenChest* popup = self.Get()) popup->Reveal(shownItem.Get());
    });
}

void UIOpenChest::Reveal(const ItemData* item) {
    eng::Ref<UIOpenChest> self(this);
    eng::Ref<ItemData> shownItem(const_cast<ItemData*>(item));
    if (eng::SkeletonPlayer* chest = chessAnim.Get()) chest->SetAnimation(0, "open", false);
    eng::SequenceHandle reveal = eng::Tweens::NewSequence();
    // Counted from the lid's start, the burst and light effects come at 0.75 s, and the glow, the
    // logo's fade and the card at 0.9 s; the logo is fully visible at 1.2 s.
    reveal.AppendInterval(kLidSeconds)
        .AppendCallback([self] {
            if (UIOpenChest* popup = self.Get())
                popup->ShowEffects({&popup->openEffect, &popup->lightEffect});
        })
        .AppendInterval(kBurstSeconds)
        .AppendCallback([self, shownItem] {
            UIOpenChest* popup = self.Get();
            if (popup == nullptr) return;
            if (eng::Image* logo = popup->rarityLogoImg.Get()) {
                eng::Ref<eng::Image> fading(logo);
                // The fade runs beside the sequence, so killing `opening` would not stop it; its
                // own handle lets Show do that.
                popup->logoFade =
                    eng::Tweens::To<float>([fading] { return fading.Get() ? fading.Get()->alpha() : 1.0f; },
                                           [fading](float a) {
                                               if (eng::Image* l = fading.Get()) l->SetAlpha(a);
                                           },
                                           1.0f, kLogoFadeSeconds)
                        .SetOwner(logo);
            }
            popup->ShowEffects({&popup->glowEffect});
            UIChessReward* card = popup->reward.Get();
            // Without a card or an item no landing will ever bring up the close button, so it is
            // shown here.
            if (card == nullptr || !shownItem) {
                PopupAnimation::SetShown(popup->closeBtn, true);
                return;
            }
            eng::SkeletonPlayer* chest = popup->chessAnim.Get();
            // The card flies between anchored positions, from the chest to the target; a missing
            // end falls back to zero.
            const eng::RectTransform* from =
                chest != nullptr ? eng::RectTransform::Of(chest->gameObject()) : nullptr;
            const eng::RectTransform* to = popup->itemMoveTarget.Get();
            card->Show(
                shownItem.Get(), from != nullptr ? from->anchoredPosition() : glm::vec2(0),
                to != nullptr ? to->anchoredPosition() : glm::vec2(0),
                [self] {
                    if (UIOpenChest* p = self.Get()) PopupAnimation::SetShown(p->closeBtn, true);
                },
                1);
        });
    // The reveal dies with the popup's frame, as its opening does.
    if (eng::Transform* popupFrame = frame.Get()) reveal.SetOwner(popupFrame);
    // Takes the handle over from the finished slide, so the next Show kills this reveal.
    opening = reveal;
}

void UIOpenChest::Close() {
    motion.Close(gameObject(), frame.Get());
}
