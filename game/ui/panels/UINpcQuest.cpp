/*
 * Lists a giver's quests and shows the details of one, with the buttons its state allows. The
 * giver sets itself through GetCurrentNPC, and SpawnQuestBtn adds an entry per quest to the list
 * that the details, the accept click and the language redraw search. Accepting or abandoning first
 * passes the act on, then empties the list, has the giver show its quests again and returns to the
 * same quest's details. The panel hides by scale, so closing it does not deactivate its object.
 */
#include "game/ui/panels/UINpcQuest.h"

#include "engine/core/GameObject.h"
#include "game/framework/CommonsUtils.h"
#include "game/services/LanguageManager.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/PlayerQuest.h"

namespace {

// Replaces only the first occurrence and returns text without the key unchanged. Nested calls fill
// one key each: "{LOCALIZATION}: {LEVELREQUIRED}" with "Level" and 5 becomes "Level: 5".
std::string QuestPanelReplace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    return at == std::string::npos ? text : text.replace(at, key.size(), value);
}

void QuestPanelScale(const eng::Ref<eng::Transform>& root, bool shown) {
    if (eng::Transform* t = root.Get()) t->SetLocalScale(shown ? glm::vec3(1) : glm::vec3(0));
}

}  // namespace

void UINpcQuest::OnEnable() {
    // The joins below must happen once only, or a click after enabling again would act twice.
    if (!buttons.First()) return;
    PopupAnimation::Join(closeBtn, this, &UINpcQuest::OnClose);
    eng::Ref<UINpcQuest> self(this);
    // The quest is read when the click comes, not when the button is joined, because the selection
    // changes in between.
    PopupAnimation::Join(acceptBtn, [self] {
        if (UINpcQuest* panel = self.Get()) panel->OnClickAcceptQuest(panel->currentShowQuest.Get());
    });
    PopupAnimation::Join(abandonQuest, [self] {
        if (UINpcQuest* panel = self.Get()) panel->OnClickAbandonQuest(panel->currentShowQuest.Get());
    });
    redraw.Join(this, &UINpcQuest::Redraw);
}

void UINpcQuest::OnDestroy() {
    redraw.Leave();
}

// The result points into the vector, so it must not be kept across SpawnQuestBtn or ResetUI, which
// can move or drop the elements.
QuestOnNpc* UINpcQuest::Find(const ScriptableQuest* quest) {
    for (auto& [listed, on] : quests)
        if (listed.Get() == quest) return &on;
    return nullptr;
}

void UINpcQuest::SpawnQuestBtn(ScriptableQuest* quest, QuestState state) {
    const UIQuestEntry* source = questEntryTemplate.Get();
    eng::Transform* parent = questParent.Get();
    if (source == nullptr || parent == nullptr || quest == nullptr) return;
    eng::GameObject* made = eng::Instantiate(source->gameObject(), parent, false);
    // A copy of an inactive template starts inactive too, so it is switched on here.
    made->SetActive(true);
    UIQuestEntry* entry = made->GetComponent<UIQuestEntry>();
    entry->SetupUI(quest, this, state);
    quests.emplace_back(quest, QuestOnNpc{entry, state});
}

void UINpcQuest::ShowButtons(bool accept, bool abandon, bool marker) {
    PopupAnimation::SetShown(acceptBtn, accept);
    PopupAnimation::SetShown(abandonQuest, abandon);
    if (eng::Transform* mark = activeQuest.Get()) mark->gameObject()->SetActive(marker);
}

void UINpcQuest::ShowQuestDescription(ScriptableQuest* quest) {
    if (quest == nullptr) return;
    // Every entry is unmarked first, so that only the one found below ends up selected.
    for (auto& [listed, on] : quests)
        if (UIQuestEntry* entry = on.entry.Get()) entry->UnSelected();
    // Hidden before the lookup: a quest that is not in the list shows neither button, while the
    // active marker stays as it was.
    PopupAnimation::SetShown(acceptBtn, false);
    PopupAnimation::SetShown(abandonQuest, false);
    // The translated font is set before the text; without one the labels keep their own.
    const eng::Ref<eng::Font> font =
        LanguageManager::Instance() != nullptr ? LanguageManager::Instance()->GetTranslateFont() : nullptr;
    if (eng::Label* level = levelRequireTmp.Get()) {
        if (font) level->font = font;
        level->SetText(
            QuestPanelReplace(QuestPanelReplace(tmp_level_require, "{LOCALIZATION}",
                                                LanguageManager::Translate(LanguageantIndex::level_required)),
                              "{LEVELREQUIRED}", std::to_string(quest->requiredLevel)));
    }
    if (eng::Label* description = descriptionTmp.Get()) {
        if (font) description->font = font;
        description->SetText(
            QuestPanelReplace(QuestPanelReplace(tmp_des, "{LOCALIZATION}",
                                                LanguageManager::Translate(LanguageantIndex::description)),
                              "{DESCRIPTION}", quest->QuestDescription()));
    }
    if (eng::Label* exp = rewardExpTmp.Get())
        exp->SetText(
            QuestPanelReplace(tmp_reward_exp, "{REWARDEXPERIENCE}", std::to_string(quest->rewardExperience)));
    if (eng::Label* gold = rewardGoldTmp.Get()) gold->SetText(std::to_string(quest->rewardGold));
    QuestOnNpc* on = Find(quest);
    if (on != nullptr) {
        if (UIQuestEntry* entry = on->entry.Get()) entry->Selected();
        // A pending quest can be accepted, one in progress abandoned, and a locked one only read.
        switch (on->state) {
            case QuestState::Pending:
                ShowButtons(true, false, false);
                break;
            case QuestState::InProgress:
                ShowButtons(false, true, true);
                break;
            case QuestState::Lock:
                ShowButtons(false, false, false);
                break;
        }
    }
    currentShowQuest = quest;
}

void UINpcQuest::ResetUI() {
    // The entry objects and the records that refer to them go together, so no record is left
    // pointing at a removed entry.
    Commons::Utils::RemoveAllChildren(questParent.Get());
    quests.clear();
}

void UINpcQuest::OnClickAcceptQuest(ScriptableQuest* quest) {
    NpcQuest* giver = npcQuest.Get();
    if (quest == nullptr || giver == nullptr) return;
    giver->SendQuest(quest);
    // Emptied before the giver lists its quests again, or the old entries would remain beside the
    // new ones.
    ResetUI();
    giver->ShowQuest();
    ShowQuestDescription(quest);
    // Set whatever state the giver has just listed, so that choosing this entry again offers
    // abandon, in line with the buttons below.
    if (QuestOnNpc* on = Find(quest)) on->state = QuestState::InProgress;
    // Comes last because ShowQuestDescription sets the buttons from the listed state and would
    // undo it.
    ShowButtons(false, true, true);
}

void UINpcQuest::OnClickAbandonQuest(ScriptableQuest* quest) {
    NpcQuest* giver = npcQuest.Get();
    if (giver == nullptr) return;
    // The call takes no quest; the argument only chooses the details shown afterwards.
    if (PlayerQuest* own = giver->playerQuest.Get()) own->AbandonQuest();
    ResetUI();
    giver->ShowQuest();
    ShowQuestDescription(quest);
    ShowButtons(true, false, false);
}

void UINpcQuest::OnClose() {
    QuestPanelScale(questPanel, false);
}

void UINpcQuest::OnClickShowPanel() {
    QuestPanelScale(questPanel, true);
}

void UINpcQuest::GetCurrentNPC(NpcQuest* npc) {
    npcQuest = npc;
}

bool UINpcQuest::IsShown() const {
    const eng::Transform* t = questPanel.Get();
    // One axis is enough, since QuestPanelScale sets the three alike.
    return t != nullptr && t->localScale().x > 0;
}

void UINpcQuest::Redraw() {
    for (auto& [listed, on] : quests)
        if (UIQuestEntry* entry = on.entry.Get(); entry != nullptr && listed)
            if (eng::Label* label = entry->questNameTmp.Get())
                PopupAnimation::SetText(label, listed->LocalizationQuestName());
    // currentShowQuest outlives ResetUI, so the quest must also be in the present list before its
    // details are drawn again.
    if (ScriptableQuest* shown = currentShowQuest.Get(); shown != nullptr && Find(shown) != nullptr) {
        // The details again, the buttons as they stand.
        const bool accept = acceptBtn && acceptBtn->gameObject()->activeSelf();
        const bool abandon = abandonQuest && abandonQuest->gameObject()->activeSelf();
        const bool marker = activeQuest && activeQuest->gameObject()->activeSelf();
        ShowQuestDescription(shown);
        // ShowQuestDescription has just set these from the listed state, which may differ from
        // what an accept or abandon click left showing, so the values read beforehand are put
        // back.
        ShowButtons(accept, abandon, marker);
    }
}
