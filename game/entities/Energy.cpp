/*
 * Keeps a bar's stored value and passes each change on to its slider, label and events. Recovery,
 * filling up and set-up all write through SetCurrent, and the timer started by InitComponent calls
 * Recover once a second.
 */
#include "game/entities/Energy.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Numeric.h"
#include "game/entities/Entity.h"

int32_t Energy::current() const {
    return std::min(_current, max());
}

void Energy::SetCurrent(int32_t value) {
    if (value == _current) return;
    const int32_t before = _current;
    // The inner max keeps the clamp's range valid if max() is negative.
    _current = std::clamp(value, 0, std::max(max(), 0));
    if (eng::Slider* s = slider.Get()) s->SetValue(Percent());
    if (eng::Label* t = currentTxt.Get()) t->SetText(std::to_string(_current) + "/" + std::to_string(max()));
    onChange.Invoke();
    if (before != 0 && _current == 0) onEmpty.Invoke();
}

float Energy::Percent() const {
    const int32_t c = current();
    const int32_t m = max();
    // Also keeps a zero maximum out of the division.
    if (c == 0 || m == 0) return 0;
    return static_cast<float>(c) / static_cast<float>(m);
}

bool Energy::IsFull() const {
    return current() == max();
}

void Energy::RecoverFull() {
    SetCurrent(max());
}

void Energy::ActiveUIBar(bool active) {
    if (eng::Slider* s = slider.Get()) s->gameObject()->SetActive(active);
    if (eng::Label* t = currentTxt.Get()) t->gameObject()->SetActive(active);
}

void Energy::Recover() {
    if (!IsEnabled()) return;
    Health* h = health.Get();
    // Without this the timer would bring a dead fighter back to life.
    if (h == nullptr || h->current() < 1) return;
    const int32_t m = max();
    // At least 1, so small bars still fill: a rate of 0.002 on a maximum of 100 gives 0.2, which
    // rounds to 0 and is raised to 1.
    const int32_t amount =
        std::max(eng::RoundToInt(static_cast<double>(recoveryRate() * static_cast<float>(m))), 1);
    SetCurrent(eng::SaturatingAdd(current(), amount));
}

void Energy::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    if (spawnFull) SetCurrent(max());
    // Initialised again (a respawn set-up), the bar keeps one timer.
    CancelInvoke("Recover");
    InvokeRepeating("Recover", 1.0, 1.0, [this] { Recover(); });
}
