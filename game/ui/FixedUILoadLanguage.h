// Puts one fixed text id on one label in the current language, on its first
// frame and on the frame after each language change.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "game/data/LanguageantIndex.h"
#include "game/services/LanguageManager.h"

class FixedUILoadLanguage : public eng::Behaviour {
    ENG_TYPE(FixedUILoadLanguage, eng::Behaviour)
public:
    LanguageantIndex tmpIndex = LanguageantIndex::loading;
    eng::Ref<eng::Label> tmp;
    bool isSet = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("tmpIndex", tmpIndex);
        v("tmp", tmp);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void JoinLanguageChange();
    void OnLanguageChanged();

    // The manager whose change list holds our callback, to leave it on destroy.
    eng::Ref<LanguageManager> joinedManager;
    eng::ListenerId listener = 0;
};
