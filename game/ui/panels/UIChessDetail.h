// A chest's rarity popup: the four shares of its draw, popped open by the
// chest's detail button and closed by a second tap or by the store's border.
#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"

class UIChessDetail : public eng::Behaviour {
    ENG_TYPE(UIChessDetail, eng::Behaviour)
public:
    static constexpr float kScaleSeconds = 0.2f;

    eng::Ref<eng::Label> commonProbTxt, uncommonProbTxt, rareProbTxt, legendaryProbTxt;
    bool isShowing = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("commonProbTxt", commonProbTxt);
        v("uncommonProbTxt", uncommonProbTxt);
        v("rareProbTxt", rareProbTxt);
        v("legendaryProbTxt", legendaryProbTxt);
    }

    // Writes the shares as "{0}%" and grows the popup to 1 in 0.2 s; closes
    // it instead when it is showing.
    void Show(int32_t commonProb, int32_t uncommonProb, int32_t rareProb, int32_t legendaryProb);
    // Only while showing: shrinks to 0 in 0.2 s, then deactivates.
    void Hide();

private:
    eng::TweenHandle scaling;
};
