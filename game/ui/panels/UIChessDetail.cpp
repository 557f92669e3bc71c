/*
 * Grows and shrinks the popup with one tween handle shared by Show and Hide. isShowing turns true
 * when the growth ends and false when the shrinking ends, so it lags behind the motion. Show
 * during the growth therefore starts it over, and Hide does nothing until it is done.
 */
#include "game/ui/panels/UIChessDetail.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void UIChessDetail::Show(int32_t commonProb, int32_t uncommonProb, int32_t rareProb, int32_t legendaryProb) {
    if (isShowing) {
        Hide();
        return;
    }
    scaling.Kill();
    // Scaled to zero before it is activated, so it never appears at its old size.
    transform()->SetLocalScale(glm::vec3(0));
    gameObject()->SetActive(true);
    const auto percent = [](const eng::Ref<eng::Label>& label, int32_t share) {
        if (eng::Label* l = label.Get()) l->SetText(eng::Format("{0}%", share));
    };
    percent(commonProbTxt, commonProb);
    percent(uncommonProbTxt, uncommonProb);
    percent(rareProbTxt, rareProb);
    percent(legendaryProbTxt, legendaryProb);
    eng::Ref<UIChessDetail> self(this);
    scaling = eng::Tweens::Scale(transform(), 1.0f, kScaleSeconds).OnComplete([self] {
        if (UIChessDetail* popup = self.Get()) popup->isShowing = true;
    });
}

void UIChessDetail::Hide() {
    if (!isShowing) return;
    // Stops the running tween so that two do not drive the same scale.
    scaling.Kill();
    eng::Ref<UIChessDetail> self(this);
    scaling = eng::Tweens::Scale(transform(), 0.0f, kScaleSeconds).OnComplete([self] {
        if (UIChessDetail* popup = self.Get()) {
            // Deactivated only at the end, since the shrinking has to stay visible.
            popup->gameObject()->SetActive(false);
            popup->isShowing = false;
        }
    });
}
