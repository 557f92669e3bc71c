/*
 * Runs a dash as a tween whose step callback searches for a victim and whose end callback cancels
 * the cast. A kill from elsewhere cancels it too, while StopDash raises killButNotCancel so that
 * its own kill passes quietly. Finish, cancel and contact all go through StopDash.
 */
#include "game/skills/styles/DashToContactSkill.h"

#include "game/entities/Entity.h"
#include "game/player/Player.h"

void DashToContactSkill::StartDash() {
    // A dash still running is stopped quietly first, so its kill callback cannot cancel the cast
    // now starting.
    StopDash();
    Entity* owner = caster.Get();
    Movement* movement = owner ? owner->movement.Get() : nullptr;
    if (movement == nullptr) return;
    killButNotCancel = false;
    const glm::vec3 destination = owner->position() + transform()->forward() * castRange();
    eng::Ref<DashToContactSkill> self(this);
    dashTween = movement->Dash(
        destination, moveSpeed,
        [self] {
            if (DashToContactSkill* s = self.Get()) s->ContactStep();
        },
        [self] {
            if (DashToContactSkill* s = self.Get()) s->CancelOwnCast();
        });
    dashTween.OnKill([self] {
        DashToContactSkill* s = self.Get();
        if (s == nullptr) return;
        if (s->killButNotCancel)
            s->killButNotCancel = false;
        else
            s->CancelOwnCast();
    });
}

void DashToContactSkill::ContactStep() {
    Entity* owner = caster.Get();
    if (owner == nullptr || !IsCasting()) return;
    Entity* contact = nullptr;
    ForEachAttackable(owner->position(), attackRange, affectedAngle,
                      [&contact](Entity* victim, eng::Collider*) {
                          contact = victim;
                          // Returning false ends the search at the first victim handed over;
                          // distances are not compared.
                          return false;
                      });
    if (contact == nullptr) return;
    if (AnimatorHandler* animator = owner->animator.Get()) animator->SetTrigger("Attack");
    // The dash must be stopped before OnContact, or further steps could find another contact.
    StopDash();
    if (Player* player = dynamic_cast<Player*>(owner)) {
        player->SetTarget(contact);
        player->autoAttack = true;
    }
    OnContact(contact);
}

void DashToContactSkill::StopDash() {
    if (!dashTween.IsActive()) return;
    // The kill callback reads this flag, so it has to be up before Kill; it is lowered again below
    // in case no callback consumed it.
    killButNotCancel = true;
    dashTween.Kill();
    killButNotCancel = false;
}

void DashToContactSkill::OnFinishCast() {
    StopDash();
    DamageSkill::OnFinishCast();
}

void DashToContactSkill::OnCancelCast(bool noCooldown) {
    // Stopping before the base cancel keeps the kill callback from cancelling the same cast again.
    StopDash();
    DamageSkill::OnCancelCast(noCooldown);
}
