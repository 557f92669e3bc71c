/*
 * Fills and switches the two quest views and turns button clicks into calls on the local player's
 * quest. Quest state comes in through ShowUI and ShowRecommentQuestUI, which keep what they showed
 * so that Redraw can write it again when the language changes. Clicks go the other way: a handler
 * swaps its track and untrack buttons first, then starts or stops the walk. Which button of a pair
 * is active doubles as the record of whether that walk runs.
 */
#include "game/ui/hud/QuestUI.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/world/quests/PlayerQuest.h"

namespace {

void QuestViewSetShown(const eng::Ref<eng::Transform>& root, bool shown) {
    // Zero scale hides the view while its object stays active, so the active flags of the buttons
    // inside remain meaningful.
    if (eng::Transform* t = root.Get()) t->SetLocalScale(shown ? glm::vec3(1) : glm::vec3(0));
}

void QuestButtonSetVisible(const eng::Ref<eng::Button>& button, bool visible) {
    if (eng::Button* b = button.Get()) b->gameObject()->SetActive(visible);
}

// A missing button counts as not hidden, so the untrack handlers do nothing when their track
// button is not set.
bool QuestButtonHidden(const eng::Ref<eng::Button>& button) {
    const eng::Button* b = button.Get();
    return b != nullptr && !b->gameObject()->activeSelf();
}

bool QuestButtonInteractable(const eng::Ref<eng::Button>& button) {
    const eng::Button* b = button.Get();
    return b != nullptr && b->interactable();
}

void QuestButtonSetInteractable(const eng::Ref<eng::Button>& button, bool value) {
    if (eng::Button* b = button.Get()) b->SetInteractable(value);
}

void QuestLabelWrite(const eng::Ref<eng::Label>& label, std::string text,
                     const eng::Ref<eng::Font>* font = nullptr) {
    eng::Label* l = label.Get();
    if (l == nullptr) return;
    // Without a font argument the label keeps its own; the progress and reward labels are written
    // that way.
    if (font != nullptr) l->font = *font;
    l->SetText(std::move(text));
}

PlayerQuest* QuestUILocalQuest() {
    const Player* local = Player::localPlayer.Get();
    return local != nullptr ? local->quest.Get() : nullptr;
}

}  // namespace

void QuestUI::Awake() {
    questUI = this;
}

void QuestUI::OnDestroy() {
    if (LanguageManager* manager = languageManager.Get())
        manager->onChangeLanguage.RemoveListener(languageListener);
    // A newer tracker may have taken the static reference already, and that one must stay.
    if (questUI.Get() == this) questUI = nullptr;
}

void QuestUI::Start() {
    const auto bind = [this](const eng::Ref<eng::Button>& button, void (QuestUI::*handler)()) {
        if (eng::Button* b = button.Get()) b->onClick.AddListener(this, handler);
    };
    bind(abandonBtn, &QuestUI::OnClickAbandon);
    bind(trackBtn, &QuestUI::OnClickTrackBtn);
    bind(unTrackBtn, &QuestUI::OnClickUnTrackBtn);
    bind(trackEnemyBtn, &QuestUI::OnClickTrackEnemy);
    bind(unTrackEnemyBtn, &QuestUI::OnClickUnTrackEnemy);
    languageManager = LanguageManager::Instance();
    if (LanguageManager* manager = languageManager.Get()) {
        // The listener holds a checked reference, so a language change after the tracker is gone
        // does nothing.
        eng::Ref<QuestUI> self(this);
        languageListener = manager->onChangeLanguage.AddListener([self] {
            if (QuestUI* ui = self.Get()) ui->Redraw();
        });
    }
}

eng::Ref<eng::Font> QuestUI::CurrentFont() const {
    const LanguageManager* manager = LanguageManager::Instance();
    return manager != nullptr ? manager->GetTranslateFont() : eng::Ref<eng::Font>();
}

void QuestUI::Redraw() {
    // Only the name and description are rewritten here; progress and rewards hold no translated
    // text.
    if (currentUserQuest) {
        const eng::Ref<eng::Font> font = CurrentFont();
        QuestLabelWrite(questName,
                        LanguageManager::Translate(LanguageantIndex::quest) + ": " + currentQuest.name(),
                        &font);
        QuestLabelWrite(questInfo, currentQuest.QuestDescription(), &font);
    }
    // A non-empty name is the sign that a recommendation has been shown; before that there is no
    // island to write.
    if (!currentRecommendQuest.empty()) WriteRecommended();
}

void QuestUI::ShowUI(int32_t questId, const UserQuestData& data) {
    QuestUpdateUI(questId, data);
    QuestViewSetShown(uiQuest, true);
    QuestViewSetShown(uiRecommendQuest, false);
    // These copies are what Redraw reads, so a later language change repeats this quest.
    currentQuest = Quest(questId);
    currentUserQuest = data;
}

void QuestUI::QuestUpdateUI(int32_t questId, const UserQuestData& data) {
    const Quest quest(questId);
    const eng::Ref<eng::Font> font = CurrentFont();
    QuestLabelWrite(questName, LanguageManager::Translate(LanguageantIndex::quest) + ": " + quest.name(),
                    &font);
    QuestLabelWrite(questInfo, quest.QuestDescription(), &font);
    QuestLabelWrite(questProgress,
                    eng::Format("(<color=red>{0}/{1}</color>)", data.currentKill, quest.QuestTarget()));
    QuestLabelWrite(moneyReward, std::to_string(quest.rewardGold()));
    QuestLabelWrite(expReward, std::to_string(quest.rewardExperience()) + " <color=#5BFD22>EXP</color>");
}

void QuestUI::ShowRecommentQuestUI(LanguageantIndex island) {
    // The key is kept rather than the translated name, so the name can be looked up again in
    // another language.
    recommendedIsland = island;
    WriteRecommended();
    QuestViewSetShown(uiQuest, false);
    QuestViewSetShown(uiRecommendQuest, true);
}

void QuestUI::WriteRecommended() {
    currentRecommendQuest = LanguageManager::Translate(recommendedIsland);
    const eng::Ref<eng::Font> font = CurrentFont();
    QuestLabelWrite(
        npcPosition,
        LanguageManager::Translate(LanguageantIndex::recommend_quest_des) + " " + currentRecommendQuest,
        &font);
}

void QuestUI::UpdateRecommentDistant(int32_t distance) {
    const eng::Ref<eng::Font> font = CurrentFont();
    QuestLabelWrite(recommentDistant,
                    eng::Format("<color #55F9FE>{0}m {1}</color>", distance,
                                LanguageManager::Translate(LanguageantIndex::away)),
                    &font);
}

void QuestUI::ChangeQuestState(bool questView) {
    QuestViewSetShown(uiQuest, questView);
    QuestViewSetShown(uiRecommendQuest, !questView);
}

void QuestUI::OnClickTrackBtn() {
    QuestButtonSetVisible(trackBtn, false);
    QuestButtonSetVisible(unTrackBtn, true);
    if (PlayerQuest* quest = QuestUILocalQuest()) quest->TrackRecommentRoad();
}

void QuestUI::OnClickUnTrackBtn() {
    if (!QuestButtonHidden(trackBtn)) return;
    QuestButtonSetVisible(trackBtn, true);
    QuestButtonSetVisible(unTrackBtn, false);
    if (PlayerQuest* quest = QuestUILocalQuest()) quest->UnTrackRecommentRoad();
}

void QuestUI::OnClickTrackEnemy() {
    // The buttons swap before the walk is requested: if the callback ran during the request,
    // OnClickUnTrackEnemy would already find the track button hidden and could restore the pair.
    QuestButtonSetVisible(trackEnemyBtn, false);
    QuestButtonSetVisible(unTrackEnemyBtn, true);
    eng::Ref<QuestUI> self(this);
    if (PlayerQuest* quest = QuestUILocalQuest())
        quest->MoveToQuestTarget([self] {
            if (QuestUI* ui = self.Get()) ui->OnClickUnTrackEnemy();
        });
}

void QuestUI::OnClickUnTrackEnemy() {
    // Makes a second call harmless, for instance when the walk's callback comes after the player
    // has already pressed untrack.
    if (!QuestButtonHidden(trackEnemyBtn)) return;
    QuestButtonSetVisible(trackEnemyBtn, true);
    QuestButtonSetVisible(unTrackEnemyBtn, false);
    if (PlayerQuest* quest = QuestUILocalQuest()) quest->UnTrackRecommentRoad();
}

void QuestUI::LockTrack() {
    // The first pair's button stands for both, so repeated calls while locked end here.
    if (!QuestButtonInteractable(trackBtn)) return;
    QuestButtonSetInteractable(trackBtn, false);
    QuestButtonSetInteractable(trackEnemyBtn, false);
}

void QuestUI::UnLockTrack() {
    // The separate null test is needed because a missing button also reads as not interactable,
    // which would look like a lock to undo.
    if (trackBtn.Get() == nullptr || QuestButtonInteractable(trackBtn)) return;
    QuestButtonSetInteractable(trackBtn, true);
    QuestButtonSetInteractable(trackEnemyBtn, true);
}

void QuestUI::OnClickAbandon() {
    if (PlayerQuest* quest = QuestUILocalQuest()) quest->AbandonQuest();
    // Also ends a walk to the quest giver if one is running; otherwise its guard returns.
    OnClickUnTrackBtn();
}
