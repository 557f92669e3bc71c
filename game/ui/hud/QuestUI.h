// The HUD's quest tracker. The quest view shows the active quest (name,
// description, kill progress, base rewards) with an abandon button and a
// pair of buttons that walk the player to the quest's monsters; the
// recommended view, shown while no quest is active, names the island of the
// recommended quest giver with the live distance to it and a pair that walks
// there. Views show and hide by their root's scale; each pair shows its track
// or its untrack button. The player's quest state drives it through `questUI`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/UserQuestData.h"
#include "game/world/quests/Quest.h"

class LanguageManager;

class QuestUI : public eng::Behaviour {
    ENG_TYPE(QuestUI, eng::Behaviour)
public:
    // The tracker made last.
    static inline eng::Ref<QuestUI> questUI;

    eng::Ref<eng::Transform> uiQuest;
    // Not driven.
    eng::Ref<eng::Image> questAvata;
    eng::Ref<eng::Label> questName;
    eng::Ref<eng::Label> questInfo;
    eng::Ref<eng::Label> questProgress;
    eng::Ref<eng::Label> moneyReward;
    eng::Ref<eng::Label> expReward;
    eng::Ref<eng::Button> abandonBtn;
    eng::Ref<eng::Transform> uiRecommendQuest;
    // Not driven.
    eng::Ref<eng::Image> compass;
    eng::Ref<eng::Label> npcPosition;
    eng::Ref<eng::Label> recommentDistant;
    eng::Ref<eng::Button> trackBtn;
    eng::Ref<eng::Button> unTrackBtn;
    // Overlays the tutorial shows over each pair.
    eng::Ref<eng::Transform> blockTrackBtn;
    eng::Ref<eng::Button> trackEnemyBtn;
    eng::Ref<eng::Button> unTrackEnemyBtn;
    eng::Ref<eng::Transform> blockTrackEnemyBtn;
    eng::Ref<LanguageManager> languageManager;
    // The quest and record last shown in the quest view.
    Quest currentQuest;
    std::optional<UserQuestData> currentUserQuest;
    // The translated island name last shown in the recommended view.
    std::string currentRecommendQuest;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("uiQuest", uiQuest);
        v("questAvata", questAvata);
        v("questName", questName);
        v("questInfo", questInfo);
        v("questProgress", questProgress);
        v("moneyReward", moneyReward);
        v("expReward", expReward);
        v("abandonBtn", abandonBtn);
        v("uiRecommendQuest", uiRecommendQuest);
        v("compass", compass);
        v("npcPosition", npcPosition);
        v("recommentDistant", recommentDistant);
        v("trackBtn", trackBtn);
        v("unTrackBtn", unTrackBtn);
        v("blockTrackBtn", blockTrackBtn);
        v("trackEnemyBtn", trackEnemyBtn);
        v("unTrackEnemyBtn", unTrackEnemyBtn);
        v("blockTrackEnemyBtn", blockTrackEnemyBtn);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The quest view with the quest's labels, the recommended view hidden.
    void ShowUI(int32_t questId, const UserQuestData& data);
    void QuestUpdateUI(int32_t questId, const UserQuestData& data);
    // The recommended view naming the island; the line follows later language changes.
    void ShowRecommentQuestUI(LanguageantIndex island);
    void UpdateRecommentDistant(int32_t distance);
    // True: the quest view; false: the recommended view.
    void ChangeQuestState(bool questView);

    void OnClickTrackBtn();
    // Only while the walk to the quest giver runs (its track button hidden).
    void OnClickUnTrackBtn();
    void OnClickTrackEnemy();
    // Only while the walk to the monsters runs.
    void OnClickUnTrackEnemy();
    // The track buttons stop answering while the player moves by joystick or is airborne.
    void LockTrack();
    void UnLockTrack();
    void OnClickAbandon();

private:
    void Redraw();
    void WriteRecommended();
    eng::Ref<eng::Font> CurrentFont() const;

    LanguageantIndex recommendedIsland = LanguageantIndex::loading;
    eng::ListenerId languageListener = 0;
};
