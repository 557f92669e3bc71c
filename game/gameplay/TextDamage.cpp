/*
 * Animates a pooled damage number with three tweens side by side: a movement, a colour fade and a
 * scale sequence whose end returns the object to the pool. The running handles are kept in one
 * list, so a restart or a despawn can stop them together.
 */
#include "game/gameplay/TextDamage.h"

#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"

namespace {
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
// The player's own losses: a warm red darkening as it rises.
constexpr glm::vec4 kLossStart{1, 0.3f, 0.22f, 1};
constexpr glm::vec4 kLossEnd{0.62f, 0.05f, 0.05f, 1};
constexpr float kLossRise = 1.6f;
constexpr float kLossPeak = 1.1f;
}  // namespace

void TextDamage::SetDamage(int32_t damage) {
    const std::string text = eng::Format("-{0}", damage);
    if (eng::Label* label = damageTxt.Get()) label->SetText(text);
    if (eng::Label* shadow = shadowTxt.Get()) shadow->SetText(text);
}

// Killing the scale sequence also drops its closing return to the pool, so a caller that keeps the
// number in play must start GrowAndGo again.
void TextDamage::KillTweens() {
    for (eng::TweenHandle& t : tweens) t.Kill();
    tweens.clear();
}

void TextDamage::OnSpawned() {
    // A number taken again starts clean, whatever its last run left behind.
    KillTweens();
    eng::Transform* t = transform();
    t->SetLocalScale({1, 1, 1});
    eng::Label* label = damageTxt.Get();
    if (label != nullptr) label->SetColor(kWhite);

    const glm::vec3 from = t->position();
    const glm::vec3 offset = eng::Random::InsideUnitSphere() * 3.0f;
    // The sphere's y is used as the ground's z, so the number lands at its starting height, at
    // most 3 units away. The 0.8 s matches the fade (0.3 + 0.5) and the scaling (0.5 + 0.3).
    tweens.push_back(eng::Tweens::Jump(t, {from.x + offset.x, from.y, from.z + offset.y}, 2, 1, 0.8f));
    FadeTo(kRed);
    GrowAndGo(1.5f);
}

// Call it after the number was taken from the pool: OnSpawned would replace this flight with the
// jump. The rise starts from the current position.
void TextDamage::FlyAsPlayerLoss() {
    KillTweens();
    eng::Transform* t = transform();
    t->SetLocalScale({1, 1, 1});
    eng::Label* label = damageTxt.Get();
    if (label != nullptr) label->SetColor(kLossStart);
    tweens.push_back(eng::Tweens::MoveY(t, t->position().y + kLossRise, 0.8f));
    FadeTo(kLossEnd);
    GrowAndGo(kLossPeak);
}

void TextDamage::FadeTo(const glm::vec4& colour) {
    eng::Label* label = damageTxt.Get();
    if (label == nullptr) return;
    eng::Ref<eng::Label> ref(label);
    // The tween can outlive the label, so both functions hold a reference and check it; with the
    // label gone, the getter answers the target colour.
    std::function<glm::vec4()> get = [ref, colour] { return ref ? ref->color() : colour; };
    std::function<void(glm::vec4)> set = [ref](glm::vec4 c) {
        if (eng::Label* l = ref.Get()) l->SetColor(c);
    };
    eng::TweenHandle fade = eng::Tweens::To<glm::vec4>(get, set, colour, 0.5f);
    fade.SetDelay(0.3f).SetOwner(label);
    tweens.push_back(fade);
}

void TextDamage::GrowAndGo(float peak) {
    eng::Transform* t = transform();
    eng::Ref<eng::GameObject> self(gameObject());
    eng::SequenceHandle scale = eng::Tweens::NewSequence();
    scale.Append(eng::Tweens::Scale(t, peak, 0.5f))
        .Append(eng::Tweens::Scale(t, 0.0f, 0.3f))
        .AppendCallback([self] {
            // The object and the pool are looked up when the sequence ends, as either may be gone
            // by then.
            eng::GameObject* go = self.Get();
            eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
            if (go != nullptr && pool != nullptr) pool->Despawn(go, 0.2f);
        });
    tweens.push_back(scale);
}

void TextDamage::OnDespawned() {
    KillTweens();
}
