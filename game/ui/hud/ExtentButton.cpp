/*
 * Folds a group of menu buttons with a scale sequence and a sideways slide that run together, and
 * answers for the group's badges while it is folded. `isShowPersonalized` holds the state the
 * group is heading for, not the one it has reached, so it changes as soon as the tweens start.
 */
#include "game/ui/hud/ExtentButton.h"

#include "engine/tween/Tweens.h"
#include "game/ui/PopupAnimation.h"

bool ExtentButton::ActiveCondition() {
    if (isShowPersonalized) return false;
    for (const eng::Ref<NotifyButton>& child : childElements)
        if (const NotifyButton* c = child.Get(); c != nullptr && c->hasNotify()) return true;
    return false;
}

void ExtentButton::OnClick() {
    NotifyButton::OnClick();
    ExtentPersonalizedGroup();
}

void ExtentButton::Start() {
    NotifyButton::Start();
    isShowPersonalized = true;
    // Only x is set; the group keeps its own y.
    if (eng::RectTransform* group = personalizedGroup.Get())
        group->SetAnchoredPosition({showPos, group->anchoredPosition().y});
}

void ExtentButton::ExtentPersonalizedGroup() {
    eng::RectTransform* group = personalizedGroup.Get();
    if (group != nullptr) {
        // A tap in the middle of a fold turns it round from where it is.
        scaling.Kill();
        sliding.Kill();
        eng::Transform* tf = group->transform();
        scaling = eng::Tweens::NewSequence();
        if (isShowPersonalized) {
            scaling.Append(eng::Tweens::Scale(tf, 0.0f, kFoldSeconds));
            sliding = PopupAnimation::MoveAnchorX(group, hidePos, kFoldSeconds);
        } else {
            // Grows past full size to 1.2 in 0.2 s, while the slide arrives, then settles to 1 in
            // another 0.15 s.
            scaling.Append(eng::Tweens::Scale(tf, kUnfoldPeak, kFoldSeconds))
                .Append(eng::Tweens::Scale(tf, 1.0f, kUnfoldSettleSeconds));
            sliding = PopupAnimation::MoveAnchorX(group, showPos, kFoldSeconds);
        }
    }
    isShowPersonalized = !isShowPersonalized;
}
