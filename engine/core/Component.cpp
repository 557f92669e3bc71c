/*
 * Connects components to the runtime: coroutines, named timers and enable changes are passed on to
 * it with the component as owner, and the runtime keeps the routines and timers. The type records
 * of Component and Asset are also defined here, both as roots without a parent. Name and tag
 * queries go to the owning object, which must be set by then.
 */
#include "engine/core/Component.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Serialize.h"

namespace eng {

TypeInfo& Component::StaticType() {
    // The static local registers the type once, on first use, whatever order files are initialised
    // in.
    static TypeInfo& info = TypeRegistry::Define<Component>("Component", nullptr);
    return info;
}

TypeInfo& Asset::StaticType() {
    static TypeInfo& info = TypeRegistry::Define<Asset>("Asset", nullptr);
    return info;
}

const std::string& Component::name() const {
    return owner->name();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Runtime& rt = Runtime::Current();
    // The task may no longer exist, and a handle to another component's routine is ignored.
    if (auto* task = rt.FindTask(handle.Id()); task != nullptr && task->owner == this) rt.StopTask(*task);
}

void Component::StopAllCoroutines() {
    Runtime::Current().StopRoutinesOf(this);
}

namespace {

// A repeating call catches up within a frame, so a period of zero (or less)
// could never let the frame end.
bool PeriodAccepted(const Component& c, const std::string& name, double periodSeconds) {
    // Written as a test for above zero so that NaN is refused as well.
    if (periodSeconds > 0) return true;
    Log::Error("InvokeRepeating: the period of \"" + name + "\" on " + c.TypeName() + " must be above zero");
    return false;
}

}  // namespace

void Component::InvokeOperation(const std::string& opName, double delaySeconds, double periodSeconds) {
    auto* op = Type().FindOperation<>(opName);
    if (op == nullptr) {
        Log::Error("Invoke: " + TypeName() + " has no operation \"" + opName + "\"");
        return;
    }
    // The operation is copied into the timer, so the call does not depend on the pointer from the
    // lookup. The component itself is captured as a plain pointer, so the timer must not fire
    // after it is gone.
    auto call = *op;
    Runtime::Current().AddTimer(this, opName, delaySeconds, periodSeconds, [this, call] { call(this); });
}

void Component::Invoke(const std::string& opName, double delaySeconds) {
    // A period of -1 marks a single call; repeating calls cannot pass it, as PeriodAccepted
    // refuses it.
    InvokeOperation(opName, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& opName, double firstDelaySeconds, double periodSeconds) {
    if (PeriodAccepted(*this, opName, periodSeconds))
        InvokeOperation(opName, firstDelaySeconds, periodSeconds);
}

// Here the name is not looked up as an operation; it only labels the timer for CancelInvoke and
// IsInvoking.
void Component::Invoke(const std::string& name, double delaySeconds, std::function<void()> work) {
    Runtime::Current().AddTimer(this, name, delaySeconds, -1, std::move(work));
}

void Component::InvokeRepeating(const std::string& name, double firstDelaySeconds, double periodSeconds,
                                std::function<void()> work) {
    if (!PeriodAccepted(*this, name, periodSeconds)) return;
    Runtime::Current().AddTimer(this, name, firstDelaySeconds, periodSeconds, std::move(work));
}

void Component::CancelInvoke(const std::string& name) {
    Runtime::Current().CancelTimers(this, &name);
}
void Component::CancelInvoke() {
    // A null name stands for all timers of this component.
    Runtime::Current().CancelTimers(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return Runtime::Current().HasTimer(this, &name);
}
bool Component::IsInvoking() const {
    return Runtime::Current().HasTimer(this, nullptr);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The switch is stored in any case, but the runtime is told only for an awoken component on an
    // active object.
    if (owner == nullptr || IsDestroyed() || !owner->activeInHierarchy() || !awoken) return;
    Runtime& rt = Runtime::Current();
    if (value)
        rt.EnableComponent(this);
    else
        rt.DisableComponent(this);
}

}  // namespace eng
