/*
 * Keeps one saved quest record and switches the tracker between two views: the active quest with
 * its kill count, or the recommended giver with its distance. dataQuest.currentQuestID decides
 * which, -1 meaning no quest, while currentQuest holds the definition last loaded. A scene load
 * reads the record first; accepting, killing, abandoning and completing then change both the
 * record and its file. A kill enters at OnKilledEnemy, is matched by the quest's own OnKilled,
 * returns to UpdateKillQuestProgress and reaches CompleteQuest once the target is met.
 */
#include "game/world/quests/PlayerQuest.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/entities/monsters/Monster.h"
#include "game/gameplay/GameManager.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/GAManager.h"
#include "game/services/LanguageManager.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/ui/hud/QuestUI.h"
#include "game/world/Map.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/QuestDataCheck.h"

namespace {

// The island's travel gate, as tagged in its scene.
eng::Transform* QuestTravelGate() {
    eng::GameObject* gate = eng::GameObject::FindWithTag("TeleportGate");
    return gate != nullptr ? gate->transform() : nullptr;
}

// Both pointers are borrowed from the quest data and stay null when no quest qualifies.
struct QuestRecommendation {
    const AllNpcQuestData* entry = nullptr;
    ScriptableQuest* quest = nullptr;
};

// The givers in the table's order, each one's quests in order: a quest at or
// below the level and at or above the best so far becomes the best, so the
// last met among equals wins and a negative level never does.
QuestRecommendation RecommendedQuestOf(const NpcQuestData* data, int32_t level) {
    QuestRecommendation best;
    if (data == nullptr) return best;
    int32_t bestLevel = 0;
    for (const auto& [giver, entry] : data->npcQuestData)
        for (const eng::Ref<ScriptableQuest>& ref : entry.quests) {
            ScriptableQuest* q = ref.Get();
            // At level 10, required levels 5, 10, 10, 12 and 5 pick the first 5, then each 10 in
            // turn; the 12 is above the level and the last 5 is below bestLevel, so the second 10
            // wins.
            if (q == nullptr || q->requiredLevel > level || q->requiredLevel < bestLevel) continue;
            best = {&entry, q};
            bestLevel = q->requiredLevel;
        }
    return best;
}

}  // namespace

void PlayerQuest::Operations(eng::OpTable<PlayerQuest>& ops) {
    // InitComponent schedules the reload by this string, so the two must be renamed together.
    ops("OnSceneLoaded", &PlayerQuest::OnSceneLoaded);
    ops("OnLevelUp", &PlayerQuest::OnLevelUp);
    ops("OnKilledEnemy", &PlayerQuest::OnKilledEnemy);
    ops("AbandonQuest", &PlayerQuest::AbandonQuest);
    ops("TrackRecommentRoad", &PlayerQuest::TrackRecommentRoad);
    ops("UnTrackRecommentRoad", &PlayerQuest::UnTrackRecommentRoad);
    ops("CancelShowDistantUI", &PlayerQuest::CancelShowDistantUI);
}

Player* PlayerQuest::Owner() const {
    // The set reference wins; otherwise the Player on the same object is looked up at each call.
    // The result can still be null, so callers test it.
    if (Player* p = player.Get()) return p;
    return gameObject()->GetComponent<Player>();
}

int32_t PlayerQuest::PlayerLevel() const {
    const Player* p = Owner();
    const Level* l = p != nullptr ? p->level.Get() : nullptr;
    // Without a player or a level part this is level 0, so quests that require level 1 or more are
    // neither recommended nor acceptable.
    return l != nullptr ? l->current : 0;
}

void PlayerQuest::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    // Scheduled before the player test, so the reload is requested even when no player is found.
    Invoke("OnSceneLoaded", kReloadDelaySeconds);
    Player* p = Owner();
    if (p == nullptr) return;
    if (Level* l = p->level.Get()) {
        // Removing first keeps a single listener when InitComponent runs again; otherwise one
        // level-up would be handled twice.
        l->onLevelUp.RemoveListener(this, &PlayerQuest::OnLevelUp);
        l->onLevelUp.AddListener(this, &PlayerQuest::OnLevelUp);
    }
    // The lambda can be removed only by its id, and only from the input it was added to, which may
    // not be the player's present one. Both are therefore remembered.
    if (PlayerInput* old = joinedInput.Get()) old->castSkillEvent.RemoveListener(castListener);
    if (PlayerInput* in = p->input.Get()) {
        // The listener holds a Ref instead of a bare this and tests it at each cast, so it does
        // nothing when the reference comes back empty.
        eng::Ref<PlayerQuest> self(this);
        castListener = in->castSkillEvent.AddListener([self] {
            if (PlayerQuest* q = self.Get()) q->CancelTracks();
        });
        joinedInput = in;
    }
}

void PlayerQuest::CancelTracks() {
    if (QuestUI* ui = QuestUI::questUI.Get()) {
        ui->OnClickUnTrackBtn();
        ui->OnClickUnTrackEnemy();
    }
}

void PlayerQuest::Update() {
    QuestUI* ui = QuestUI::questUI.Get();
    const Player* p = Owner();
    if (ui == nullptr || p == nullptr) return;
    const PlayerMovement* stick = p->playerMovement();
    const Movement* body = p->movement.Get();
    const bool moving = stick != nullptr && stick->InputMoving();
    // A missing movement part counts as grounded and a missing joystick part as not moving, so
    // neither keeps the track buttons locked.
    const bool airborne = body != nullptr && !body->grounded;
    if (moving || airborne) {
        CancelTracks();
        ui->LockTrack();
    } else {
        ui->UnLockTrack();
    }
}

void PlayerQuest::OnSceneLoaded() {
    // The cached target belongs to the island that was left; clearing it makes ShowDistantUI
    // search this one.
    recommendQuestTarget = nullptr;
    CheckIsland();
    LoadQuestData();
    // Must run between the load, which supplies the id it tests, and LoadCurrentQuest, which would
    // build a Quest from an id that has no definition.
    DropUnknownSavedQuest();
    if (LoadCurrentQuest()) return;
    CancelShowDistantUI();
    ShowRecommended();
    StartShowDistantUI();
}

void PlayerQuest::CheckIsland() {
    const NpcQuestData* data = npcQuestData.Get();
    const Map* map = eng::FindObjectOfType<Map>();
    if (data == nullptr || map == nullptr) return;
    for (const std::string& fault : QuestDataCheck::CheckIsland(*data, *map)) eng::Log::Error(fault);
    const std::vector<NpcQuest*> found = eng::FindObjectsOfType<NpcQuest>(true);
    // A vector of NpcQuest pointers does not convert to one of const pointers, so the pointers are
    // copied into the type CheckGivers is given.
    const std::vector<const NpcQuest*> givers(found.begin(), found.end());
    for (const std::string& fault : QuestDataCheck::CheckGivers(*map, givers)) eng::Log::Error(fault);
}

// A quest dropped from the data would fail the tracker at every start; the
// save is repaired instead. While the registry cannot be built at all (its
// own error), the save is kept for a fixed build.
void PlayerQuest::DropUnknownSavedQuest() {
    const int32_t id = dataQuest.currentQuestID;
    if (id == -1) return;
    const auto& all = ScriptableQuest::All();
    if (all.empty() || all.contains(id)) return;
    eng::Log::Warning("PlayerQuest: the saved quest " + std::to_string(id) +
                      " has no definition; the saved quest is cleared");
    ClearQuestData();
}

void PlayerQuest::OnLevelUp() {
    const int32_t level = PlayerLevel();
    // Announces a quest only at the exact level that unlocks it: one requiring 10 is announced at
    // 10, but at 11 it may still be the recommended one and stays silent. This happens even while
    // another quest is active.
    if (const ScriptableQuest* next = LoadRecommentScriptableQuest(level);
        next != nullptr && next->requiredLevel == level)
        if (IngameNotification* notices = IngameNotification::Instance.Get())
            notices->PushNotification("<color=#FF8F00>" +
                                      LanguageManager::Translate(LanguageantIndex::mission) + " " +
                                      next->LocalizationQuestName() + " " +
                                      LanguageManager::Translate(LanguageantIndex::is_unlocked) + "</color>");
    if (LoadCurrentQuest()) return;
    CancelShowDistantUI();
    ShowRecommended();
    StartShowDistantUI();
}

void PlayerQuest::OnKilledEnemy(Entity* victim) {
    if (dataQuest.currentQuestID == -1 || victim == nullptr) return;
    // Only a Monster with a MonsterStat has a name to match; other victims end here.
    const auto* monster = dynamic_cast<const Monster*>(victim);
    const MonsterStat* stat = monster != nullptr ? monster->monsterStat.Get() : nullptr;
    if (stat == nullptr) return;
    currentQuest.OnKilled(stat->monterName);
}

bool PlayerQuest::CanAcceptQuest(const ScriptableQuest* quest) const {
    return quest != nullptr && PlayerLevel() >= quest->requiredLevel;
}

bool PlayerQuest::QuestIsActive(const ScriptableQuest* quest) const {
    // currentQuest outlives a cleared record, so the id is tested first; without that a finished
    // quest would still look active.
    if (dataQuest.currentQuestID == -1 || quest == nullptr) return false;
    return quest->questID == currentQuest.id();
}

void PlayerQuest::AcceptQuest(const ScriptableQuest* quest) {
    if (quest == nullptr) return;
    // Clearing first resets the kill count, so kills for the replaced quest do not carry over. The
    // new id must be set before the save and before LoadCurrentQuest, which builds the quest from
    // it.
    ClearQuestData();
    dataQuest.currentQuestID = quest->questID;
    SaveQuestData();
    LoadCurrentQuest();
    UnTrackRecommentRoad();
    CancelShowDistantUI();
}

void PlayerQuest::AbandonQuest() {
    ShowRecommended();
    ClearQuestData();
    StartShowDistantUI();
    // Raised last, so listeners see the record already cleared, while currentQuest still names the
    // abandoned quest.
    onAbandonCurrentQuest.Invoke();
}

void PlayerQuest::UpdateKillQuestProgress() {
    // The new count is saved and shown before it is judged: with a target of 5, the fifth kill
    // raises 4 to 5, is written out, and only then completes the quest.
    ++dataQuest.currentKill;
    SaveQuestData();
    UpdateUI();
    CheckKillQuestProgress();
}

void PlayerQuest::CheckKillQuestProgress() {
    if (currentQuest.IsFulfilledKillQuest(dataQuest.currentKill)) CompleteQuest();
}

void PlayerQuest::CompleteQuest() {
    ShowRecommended();
    if (QuestUI* ui = QuestUI::questUI.Get()) ui->OnClickUnTrackBtn();
    // Cleared before the rewards are paid: if the experience raises the level, OnLevelUp then
    // finds no active quest and shows the new recommendation. The rewards are still readable
    // because currentQuest is kept.
    ClearQuestData();
    StartShowDistantUI();

    GameManager* game = GameManager::Instance.Get();
    // The gold is paid in 32-bit arithmetic, as the wallet holds it: the
    // reward's low 32 bits times the boost, wrapping.
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(currentQuest.rewardGold()));
    // Without a manager the factor of 1 affects only the amount logged below, since no gold is
    // added then.
    const auto goldFactor = static_cast<uint32_t>(game != nullptr ? game->goldMultiple() : 1);
    // Unsigned multiplication wraps, where signed overflow would be undefined. A reward of
    // 4294967396 has the low bits 100, so a boost of 2 pays 200.
    const auto gold = static_cast<int32_t>(low * goldFactor);
    if (game != nullptr) game->AddGold(gold, true, true);

    const int64_t expFactor = game != nullptr ? game->expMultiple() : 1;
    // Experience keeps all 64 bits, unlike the gold, and is multiplied unsigned for the same
    // reason.
    const auto exp = static_cast<int64_t>(static_cast<uint64_t>(currentQuest.rewardExperience()) *
                                          static_cast<uint64_t>(expFactor));
    if (const Player* p = Owner())
        if (PlayerExperience* own = p->experience.Get()) own->GetExperience(exp);

    onCompleteCurrentQuest.Invoke();
    Orvik::Firebase::Analytics::GAManager::LogEvent(
        "earn_virtual_currency",
        std::vector<std::pair<std::string, std::string>>{
            {"virtual_currency_name", "gold"}, {"value", std::to_string(gold)}, {"source", "quest_reward"}});
}

// Runs the same search as LoadRecommentScriptableQuest, so for one level and unchanged data the
// entry returned here is the one holding that quest.
const AllNpcQuestData* PlayerQuest::LoadRecommentQuest(int32_t level) const {
    return RecommendedQuestOf(npcQuestData.Get(), level).entry;
}

ScriptableQuest* PlayerQuest::LoadRecommentScriptableQuest(int32_t level) const {
    return RecommendedQuestOf(npcQuestData.Get(), level).quest;
}

// Matches by questID, and one shared quest is enough: an entry with quests 1, 2 and 3 finds a
// giver that offers only 3. A giver's list is filled at its start, so one that has not started
// matches nothing. A null entry gives null, not the gate.
eng::Transform* PlayerQuest::FindRecommendTrans(const AllNpcQuestData* entry) {
    if (entry == nullptr) return nullptr;
    for (const NpcQuest* giver : eng::FindObjectsOfType<NpcQuest>())
        for (const eng::Ref<ScriptableQuest>& offered : giver->quests) {
            const ScriptableQuest* q = offered.Get();
            if (q == nullptr) continue;
            for (const eng::Ref<ScriptableQuest>& wanted : entry->quests)
                if (wanted && wanted->questID == q->questID) return giver->transform();
        }
    return QuestTravelGate();
}

void PlayerQuest::TrackRecommentRoad() {
    MoveToRecommentNpcQuest();
    Player* p = Owner();
    PlayerTrackArrow* arrow = p != nullptr ? p->trackArrow.Get() : nullptr;
    if (arrow == nullptr) return;
    if (const eng::Transform* target = FindRecommendTrans(LoadRecommentQuest(PlayerLevel())))
        arrow->TurnOnTrack(target);
}

void PlayerQuest::MoveToRecommentNpcQuest() {
    Player* p = Owner();
    eng::Transform* target = FindRecommendTrans(LoadRecommentQuest(PlayerLevel()));
    if (p == nullptr || target == nullptr) {
        eng::Log::Warning("PlayerQuest: no recommended quest giver nor travel gate to walk to");
        return;
    }
    // The walk ends later, so its callback keeps a Ref and tests it on arrival. When the target is
    // the gate there is no NpcQuest on it, and arriving only ends the tracking.
    eng::Ref<eng::Transform> at(target);
    p->SetDestination(
        target, kGiverStopDistance,
        [at] {
            if (QuestUI* ui = QuestUI::questUI.Get()) ui->OnClickUnTrackBtn();
            if (eng::Transform* t = at.Get())
                if (NpcQuest* giver = t->gameObject()->GetComponent<NpcQuest>()) giver->Interact();
        },
        false, true);
}

void PlayerQuest::MoveToQuestTarget(std::function<void()> callback) {
    if (dataQuest.currentQuestID == -1) return;
    Player* p = Owner();
    if (p == nullptr) return;
    PlayerTrackArrow* arrow = p->trackArrow.Get();
    const Map* map = eng::FindObjectOfType<Map>();
    // The raw monster name is the key here; a shown, translated name would not find the area.
    if (MonsterArea* area = map != nullptr ? map->GetMonsterArea(currentQuest.QuestTargetName()) : nullptr) {
        p->SetDestination(area->transform(), kAreaStopDistance, std::move(callback), false, true);
        if (arrow != nullptr) arrow->TurnOnTrack(area->transform()->position());
        return;
    }
    eng::Transform* gate = QuestTravelGate();
    if (gate == nullptr) {
        eng::Log::Warning(
            "PlayerQuest: the quest's monsters live on another island, and there is no travel gate here");
        return;
    }
    // The caller's callback is not passed on, because reaching the gate is not reaching the
    // monsters.
    p->SetDestination(gate, kGateStopDistance, nullptr, false, true);
    if (arrow != nullptr) arrow->TurnOnTrack(gate->position());
}

void PlayerQuest::UnTrackRecommentRoad() {
    Player* p = Owner();
    if (p == nullptr) return;
    if (PlayerTrackArrow* arrow = p->trackArrow.Get()) arrow->TurnOffTrack();
    // Stops the player's automatic walk whatever its target was, so a walk to the monsters ends
    // here too.
    if (NavmeshMovement* walk = p->autoMovement.Get()) walk->Stop();
}

void PlayerQuest::StartShowDistantUI() {
    // Cancelling first keeps one timer however often this is called. The direct call then shows a
    // distance at once, as the first repeat comes only after 0.1 s.
    CancelShowDistantUI();
    ShowDistantUI();
    eng::Ref<PlayerQuest> self(this);
    InvokeRepeating(kDistanceTimer, kDistancePeriodSeconds, kDistancePeriodSeconds, [self] {
        if (PlayerQuest* q = self.Get()) q->ShowDistantUI();
    });
}

void PlayerQuest::CancelShowDistantUI() {
    CancelInvoke(kDistanceTimer);
}

void PlayerQuest::ShowDistantUI() {
    // The search over the givers runs only while no target is held; once one is found, each tick
    // just measures. With no giver and no gate it is tried again at each tick.
    if (!recommendQuestTarget) recommendQuestTarget = FindRecommendTrans(LoadRecommentQuest(PlayerLevel()));
    const eng::Transform* target = recommendQuestTarget.Get();
    if (target == nullptr) return;
    if (QuestUI* ui = QuestUI::questUI.Get()) ui->UpdateRecommentDistant(CalDistant(target->position()));
}

int32_t PlayerQuest::CalDistant(const glm::vec3& target) const {
    const float d = glm::distance(transform()->position(), target);
    // The limit becomes 2147483648 as a float, so any distance below it fits after truncation, as
    // 12.9 gives 12. Written as a negated less-than, the test also catches NaN, whose conversion
    // to an integer would be undefined.
    if (!(d < static_cast<float>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

void PlayerQuest::ShowRecommended() {
    QuestUI* ui = QuestUI::questUI.Get();
    if (ui == nullptr) return;
    // When no quest qualifies for the level, the tracker's view is left as it was.
    if (const AllNpcQuestData* entry = LoadRecommentQuest(PlayerLevel()))
        ui->ShowRecommentQuestUI(entry->languageTransId);
}

void PlayerQuest::LoadQuestData() {
    dataQuest = FileLoader::LoadQuestData();
}

void PlayerQuest::SaveQuestData() {
    FileSaver::SaveQuestData(&dataQuest);
}

void PlayerQuest::ClearQuestData() {
    FileSaver::ClearQuestData();
    // Reloading brings memory in line with the deleted file; AcceptQuest relies on this to start
    // from a fresh record.
    LoadQuestData();
}

bool PlayerQuest::LoadCurrentQuest() {
    // Callers use the result to choose the view: false means nothing was drawn and the recommended
    // view is theirs to show.
    if (dataQuest.currentQuestID == -1) return false;
    currentQuest = Quest(dataQuest.currentQuestID);
    if (QuestUI* ui = QuestUI::questUI.Get()) ui->ShowUI(currentQuest.questID, dataQuest);
    return true;
}

void PlayerQuest::UpdateUI() {
    // Does not test for an active quest: after a clear it would draw the last quest with the reset
    // record, so call it only while one is active.
    if (QuestUI* ui = QuestUI::questUI.Get()) ui->ShowUI(currentQuest.questID, dataQuest);
}

void PlayerQuest::ResetValue() {
    // Drops only the cached target; the next ShowDistantUI looks for a new one.
    recommendQuestTarget = nullptr;
}
