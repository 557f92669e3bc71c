// One timed period of the HUD (double gold, double experience, ad-free):
// while it runs the time left stands where the offer button was; once it
// has ended the offer is back.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class BoostButton : public eng::Behaviour {
    ENG_TYPE(BoostButton, eng::Behaviour)
public:
    // The offer.
    eng::Ref<eng::Button> button;
    // Holds remainingTimeTxt.
    eng::Ref<eng::GameObject> timeObject;
    eng::Ref<eng::Label> remainingTimeTxt;
    // Raised by the offer button.
    eng::Event<> onClick;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("button", button);
        v("timeObject", timeObject);
        v("remainingTimeTxt", remainingTimeTxt);
        v("onClick", onClick);
    }
    static void Operations(eng::OpTable<BoostButton>& ops) {
        ops("OnClickEvent", &BoostButton::OnClickEvent);
    }

    void Start() override;
    void OnClickEvent();
    // Offer or time left ("27:00:00", days counted as hours) against the network clock.
    void UpdateTime(eng::DateTime endTime);
};
