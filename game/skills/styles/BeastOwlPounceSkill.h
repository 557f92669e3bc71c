// Superhuman's owl pounce: a dash that stops at the first enemy ahead, then a
// series of cone hits on a schedule from that contact, reaching out to the
// cast range; the cast ends once the schedule has run. No contact, no hits:
// the cast is cancelled when the dash ends.
#pragma once

#include <limits>
#include <vector>

#include "engine/pool/SpawnHandle.h"
#include "game/skills/styles/DashToContactSkill.h"

class BeastOwlPounceSkill : public DashToContactSkill {
    ENG_TYPE(BeastOwlPounceSkill, DashToContactSkill)
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    eng::Ref<eng::GameObject> smokeTemplate;
    // Hits, the contact hit included; each carries an equal share of the damage.
    int numOfAttackTurn = 3;
    // Entry k: seconds after hit k + 1; at least numOfAttackTurn entries.
    std::vector<float> durationBetweenTurn{0.3f, 0.3f, 0.4f};
    eng::SpawnHandle smokeEffect;
    eng::SpawnHandle attackEffect;
    int attackedTurn = 0;
    // Frame-clock seconds.
    double nextAttackTime = kNever;
    double lastAttackTime = kNever;

    template <class V>
    void Visit(V& v) {
        DashToContactSkill::Visit(v);
        v("smokeTemplate", smokeTemplate);
        v("numOfAttackTurn", numOfAttackTurn);
        v("durationBetweenTurn", durationBetweenTurn);
    }
    // A schedule shorter than its hits is refused: the hits are cut to the
    // schedule, with an error naming the template and the field.
    void OnFieldsRead();

    void OnCastingStarted() override;
    void OnUpdateCasting() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
    // One scheduled hit on every enemy in the cone within the cast range.
    void ApplyDamage();

protected:
    void OnContact(Entity* victim) override;

private:
    void ReturnEffects();
};
