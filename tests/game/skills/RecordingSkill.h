// Skills for the casting suites: each notes when the driver called it, on the
// caster's life clock, and otherwise behaves as its kind.
#pragma once

#include <vector>

#include "game/entities/Entity.h"
#include "game/skills/ActiveSkill.h"
#include "game/skills/DamageSkill.h"

// Entry i of cancelNoCooldown belongs to entry i of cancels, since both are appended in the same
// call. The other lists are independent and may differ in length.
struct CastCalls {
    std::vector<double> starts, releases, finishes, cancels;
    std::vector<bool> cancelNoCooldown;
    int updates = 0;
};

// Minus one marks a call made while the skill had no caster.
inline double LifeClockOf(const BaseSkill& skill) {
    const Entity* caster = skill.caster.Get();
    return caster ? caster->entityLifeTime : -1;
}

// Each override runs the base first and notes the call afterwards. If the base itself calls
// another of these overrides, that inner call is therefore noted earlier.
class RecordingSkill : public DamageSkill {
    ENG_TYPE(RecordingSkill, DamageSkill)
public:
    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
    }
    void OnCastingStarted() override {
        DamageSkill::OnCastingStarted();
        calls.starts.push_back(LifeClockOf(*this));
    }
    void StartReleaseDamage() override {
        DamageSkill::StartReleaseDamage();
        calls.releases.push_back(LifeClockOf(*this));
    }
    void OnFinishCast() override {
        DamageSkill::OnFinishCast();
        calls.finishes.push_back(LifeClockOf(*this));
    }
    void OnUpdateCasting() override {
        DamageSkill::OnUpdateCasting();
        ++calls.updates;
    }
    void OnCancelCast(bool noCooldown) override {
        DamageSkill::OnCancelCast(noCooldown);
        calls.cancels.push_back(LifeClockOf(*this));
        calls.cancelNoCooldown.push_back(noCooldown);
    }
    // Not handed to the visitor: Visit passes on the base's fields only.
    CastCalls calls;
};

// Only finishes and cancels are noted for this kind; starts, releases and updates stay empty or
// zero.
class RecordingActiveSkill : public ActiveSkill {
    ENG_TYPE(RecordingActiveSkill, ActiveSkill)
public:
    template <class V>
    void Visit(V& v) {
        ActiveSkill::Visit(v);
    }
    void OnFinishCast() override {
        ActiveSkill::OnFinishCast();
        calls.finishes.push_back(LifeClockOf(*this));
    }
    void OnCancelCast(bool noCooldown) override {
        ActiveSkill::OnCancelCast(noCooldown);
        calls.cancels.push_back(LifeClockOf(*this));
        calls.cancelNoCooldown.push_back(noCooldown);
    }
    CastCalls calls;
};
