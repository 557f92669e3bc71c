// The HUD's folding menu: its button folds the group of menu buttons away
// to the left and brings it back. While the group is folded its own badge
// stands for theirs: it shows when any of them shows one.
#pragma once

#include <vector>

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/NotifyButton.h"

class ExtentButton : public NotifyButton {
    ENG_TYPE(ExtentButton, NotifyButton)
public:
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kUnfoldPeak = 1.2f;
    static constexpr float kUnfoldSettleSeconds = 0.15f;

    // The menu buttons of the group.
    std::vector<eng::Ref<NotifyButton>> childElements;
    eng::Ref<eng::RectTransform> personalizedGroup;
    bool isShowPersonalized = true;
    // The group's anchored x when shown and when folded.
    float showPos = 20;
    float hidePos = -375;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("childElements", childElements);
        v("personalizedGroup", personalizedGroup);
        v("isShowPersonalized", isShowPersonalized);
        v("showPos", showPos);
        v("hidePos", hidePos);
    }
    static void Operations(eng::OpTable<ExtentButton>& ops) {
        ops("ExtentPersonalizedGroup", &ExtentButton::ExtentPersonalizedGroup);
    }

    // Folded, and some menu button of the group shows its badge.
    bool ActiveCondition() override;
    // The click sound, then the group folds or unfolds.
    void OnClick() override;
    // The group starts shown, at showPos.
    void Start() override;

    void ExtentPersonalizedGroup();

private:
    eng::SequenceHandle scaling;
    eng::TweenHandle sliding;
};
