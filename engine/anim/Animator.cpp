/*
 * Turns a controller asset into index-based play state, runs it and writes the resulting pose to
 * transforms. Setup resolves names once, and later code relies on its indices and on pointers into
 * the asset; `built` tells which controller they belong to. Advance moves each layer's clock,
 * delivers the events passed, tries a transition and then lets ApplyPose combine the layers into
 * offsets from the rest pose. Parameter writes reach the same transition code through Settle,
 * without moving time. Event handlers can re-enter the animator, so code after a delivery checks
 * that its play state still stands.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Serialize.h"

namespace eng {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

void Animator::SetRuntimeAnimatorController(AnimatorController* value) {
    controller = value;
    // Rebuilt here rather than at the next use, so the old pose is undone at once. Assigning the
    // controller already in use keeps states, clocks and parameter values.
    if (!(built == controller)) Setup();
}

bool Animator::Ready() const {
    // The second test catches references that compare equal while just one of them still yields an
    // object.
    if (!(built == controller) || (controller.Get() != nullptr) != (built.Get() != nullptr)) Setup();
    return built.Get() != nullptr;
}

void Animator::Setup() const {
    // Must run before `bones` is cleared, since the bones hold the rest pose. Otherwise
    // ResolveBones below would record an animated pose as the new rest.
    RestoreRestPose();
    built = controller;
    values.clear();
    runs.clear();
    bones.clear();
    const AnimatorController* c = built.Get();
    if (c == nullptr) return;
    // `values` keeps the order of the controller's parameters, so an index from ParameterIndex
    // serves both lists.
    for (const AnimatorParameter& p : c->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts cleared whatever its default says.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        values.push_back(v);
    }
    // Gives each bone name one slot, shared by all layers and states, so that tracks and channels
    // naming the same bone meet in the same offset.
    auto boneIndex = [this](const std::string& name) {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name) return static_cast<int>(i);
        Bone bone;
        bone.name = name;
        bones.push_back(std::move(bone));
        return static_cast<int>(bones.size()) - 1;
    };
    for (const AnimatorLayer& layer : c->layers) {
        LayerRun run;
        for (const AnimatorState& s : layer.states) {
            StateRun sr;
            sr.length = s.clipLength();
            sr.loop = s.loops();
            // The play state points into the controller's and clip's own lists, so those lists
            // must not be resized while it is in use.
            for (const AnimationEvent& e : s.events) sr.events.push_back(&e);
            if (const AnimationClip* clip = s.clip.Get()) {
                for (const AnimationEvent& e : clip->events) sr.events.push_back(&e);
                for (const ClipTrack& t : clip->tracks) sr.tracks.push_back({boneIndex(t.part), &t});
            }
            // Stable, so at equal times the state's own events run before the clip's, as they were
            // added first.
            std::stable_sort(
                sr.events.begin(), sr.events.end(),
                [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
            for (const PoseChannel& ch : s.pose) sr.channels.push_back({boneIndex(ch.bone), &ch});
            // An unknown name also gives -1, and the state then plays at its plain speed.
            sr.speedParameter = s.speedParameter.empty() ? -1 : c->ParameterIndex(s.speedParameter);
            run.states.push_back(std::move(sr));
        }
        for (const AnimatorTransition& t : layer.transitions) {
            Link link;
            link.from = t.from.empty() ? -1 : AnimatorController::StateIndex(layer, t.from);
            link.to = AnimatorController::StateIndex(layer, t.to);
            link.def = &t;
            // A `from` of -1 can mean "any state" or "name not found". Checking the name as well
            // keeps a misspelt source from becoming a link that leaves every state.
            bool usable = link.to >= 0 && (t.from.empty() || link.from >= 0);
            for (const AnimatorCondition& cond : t.conditions) {
                int p = c->ParameterIndex(cond.parameter);
                usable = usable && p >= 0;
                // Filled even when the lookup fails, to stay parallel to the conditions;
                // ConditionsHold pairs the two by position.
                link.parameters.push_back(p);
            }
            if (usable) run.links.push_back(std::move(link));  // the asset reported the others at load
        }
        run.state = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                               : AnimatorController::StateIndex(layer, layer.defaultState);
        // An unknown default state falls back to the first one. Only a layer without states keeps
        // -1, which the other methods test before they index.
        if (run.state < 0 && !layer.states.empty()) run.state = 0;
        runs.push_back(std::move(run));
    }
    // One offset per bone, at the same index; ApplyPose depends on the sizes matching.
    poseScratch.assign(bones.size(), Pose());
    blendLength = 0;
    posed = false;
    ResolveBones();
}

const AnimatorState& Animator::StateDef(size_t layer, int state) const {
    return built->layers[layer].states[static_cast<size_t>(state)];
}

// Needs a layer whose state is not -1.
const Animator::StateRun& Animator::Run(size_t layer) const {
    return runs[layer].states[static_cast<size_t>(runs[layer].state)];
}

// Logs each distinct text once per animator, so a wrong name used every frame gives one line. The
// list outlives a change of controller.
void Animator::Warn(const std::string& text) const {
    if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
    warned.push_back(text);
    Log::Warning(text);
}

// Looks a parameter up by name and type, building the play state first if needed. Returns null
// without a controller, for an unknown name or for another type. The pointer holds only until the
// next Setup, which refills `values`.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (!Ready()) return nullptr;
    int index = built->ParameterIndex(name);
    if (index >= 0 && built->parameters[static_cast<size_t>(index)].type == type)
        return &values[static_cast<size_t>(index)];
    // Built after the successful return above, so ordinary lookups don't pay for the strings.
    const std::string who = "Animator '" + (gameObject() ? gameObject()->name() : std::string()) + "': ";
    if (index < 0) {
        Warn(who + "no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (built->parameters[static_cast<size_t>(index)].type != type) {
        Warn(who + "parameter \"" + std::string(name) + "\" is not " + what);
        return nullptr;
    }
    return &values[static_cast<size_t>(index)];
}

// A changed value takes the transitions it opens at once; setting the value a
// parameter already has leaves them to the next advance (fighters set their
// flags every frame).
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float, "a float"); v && v->f != value) {
        v->f = value;
        Settle();
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int, "an integer"); v && v->i != value) {
        v->i = value;
        Settle();
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool, "a bool"); v && v->b != value) {
        v->b = value;
        Settle();
    }
}

void Animator::SetTrigger(std::string_view name) {
    // No comparison with the old value here: setting a trigger that is already set tries the
    // transitions again.
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "a trigger")) {
        v->b = true;
        Settle();
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // Doesn't settle, so a transition waiting for the trigger to be clear is not tried by this
    // call.
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "a trigger")) v->b = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Float, "a float");
    return v ? v->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Int, "an integer");
    return v ? v->i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool, "a bool");
    return v ? v->b : false;
}

int Animator::layerCount() const {
    return Ready() ? static_cast<int>(runs.size()) : 0;
}

// A bad layer, a layer without states or a missing controller gives the default info.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!Ready() || layer < 0 || layer >= static_cast<int>(runs.size())) return info;
    const LayerRun& run = runs[static_cast<size_t>(layer)];
    if (run.state < 0) return info;
    const AnimatorState& s = StateDef(static_cast<size_t>(layer), run.state);
    const StateRun& sr = Run(static_cast<size_t>(layer));
    info.name = s.name;
    info.length = static_cast<float>(sr.length);
    info.speed = static_cast<float>(Rate(static_cast<size_t>(layer)));
    // Not wrapped for loops: 5 s into a 2 s loop reads 2.5, two full rounds and a half. A state
    // without length reads as finished.
    info.normalizedTime = sr.length > 0 ? static_cast<float>(run.time / sr.length) : 1.0f;
    info.loop = sr.loop;
    return info;
}

// Clip seconds per second of playback, before the animator's own speed: state speed 1.5 with a
// speed parameter of 2 gives 3. A negative parameter makes the clock run backwards. The layer must
// have a state.
double Animator::Rate(size_t layer) const {
    const LayerRun& run = runs[layer];
    const StateRun& sr = run.states[static_cast<size_t>(run.state)];
    double rate = StateDef(layer, run.state).speed;
    if (sr.speedParameter >= 0) rate *= values[static_cast<size_t>(sr.speedParameter)].f;
    return rate;
}

// All conditions must hold, so an empty list does too. The parameter indices need no check, as
// Setup keeps only links whose names were all found.
bool Animator::ConditionsHold(const Link& link) const {
    for (size_t i = 0; i < link.def->conditions.size(); ++i) {
        const AnimatorCondition& c = link.def->conditions[i];
        const Value& v = values[static_cast<size_t>(link.parameters[i])];
        AnimatorParameterType type = built->parameters[static_cast<size_t>(link.parameters[i])].type;
        // Wide enough to hold both a float and an int exactly, so Equals and NotEqual compare
        // without tolerance.
        double number = type == AnimatorParameterType::Float ? v.f
                        : type == AnimatorParameterType::Int ? v.i
                                                             : 0;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition, the first in the controller's order that is open, so that order is
// the priority.
bool Animator::TryTransition(size_t layer) const {
    LayerRun& run = runs[layer];
    if (run.state < 0) return false;
    const StateRun& current = Run(layer);
    for (const Link& link : run.links) {
        // An any-state link is skipped while its target is already playing; otherwise a bool left
        // on would restart that state on every try. A link with a named source may lead back to
        // itself.
        if (link.from >= 0 ? link.from != run.state : link.to == run.state) continue;
        if (link.def->hasExitTime) {
            // Counts total time, not time within the loop: with length 0.8 and exit time 0.75 the
            // link opens at 0.6 s and stays open in later rounds.
            double normalized = current.length > 0 ? run.time / current.length : 1.0;
            if (normalized < link.def->exitTime) continue;
        }
        if (!ConditionsHold(link)) continue;
        // Uses up the triggers the link names, and only once it is taken. Layers are tried in
        // order, so a trigger spent by one layer is no longer set for those after it.
        for (int p : link.parameters)
            if (built->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
                values[static_cast<size_t>(p)].b = false;
        Enter(layer, link.to, link.def->duration);
        return true;
    }
    return false;
}

void Animator::Enter(size_t layer, int state, float blendSeconds) const {
    LayerRun& run = runs[layer];
    run.state = state;
    run.time = 0;
    // Below zero, so that an event at time 0 still counts as not yet run.
    run.firedTo = -1;
    // The blend starts from what the parts show now, even mid-way through another blend.
    if (blendSeconds > 0 && posed) {
        // The blend is shared by the whole animator: a transition on any layer restarts it for all
        // bones. Without a written pose there is nothing to start from, and the new state shows at
        // once.
        for (Bone& b : bones) b.from = b.shown;
        blendTime = 0;
        blendLength = blendSeconds;
    } else {
        blendLength = 0;
    }
}

// One try per layer, so a chain of two transitions needs a further change or advance. While the
// animator is inactive the value is stored but no transition is taken here.
void Animator::Settle() const {
    if (!isActiveAndEnabled()) return;
    for (size_t i = 0; i < runs.size(); ++i) TryTransition(i);
}

void Animator::Advance(float deltaSeconds) {
    if (!Ready()) return;
    // Lets the loop notice when a handler has destroyed this object.
    Ref<Animator> self(this);
    const AnimatorController* owner = built.Get();
    const double step = static_cast<double>(deltaSeconds) * playbackSpeed;
    bool changed = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        LayerRun& run = runs[i];
        if (run.state < 0) continue;
        const int state = run.state;
        const double advance = step * Rate(i);
        if (advance != 0) changed = true;
        // Events resume from the last time run, not from the previous clock, so time that was
        // played backwards and then forwards again doesn't repeat them.
        const double from = run.firedTo;
        run.time += advance;
        // Before the transition, so events in the last slice of a state run before it is left.
        // Time running backwards fires none.
        if (advance >= 0) FireEvents(i, from, run.time);
        // A handler may have destroyed the animator, swapped its controller or moved the state.
        if (!self || built.Get() != owner) return;
        // If a handler changed the state, Enter has reset `firedTo` for the new one and it must
        // stay that way.
        if (run.state == state) run.firedTo = std::max(run.firedTo, run.time);
        if (TryTransition(i)) changed = true;
    }
    // Blends follow the animator's speed but not the state's. One begun in the loop above already
    // gets this step.
    if (blendLength > 0 && step != 0) {
        blendTime += step;
        changed = true;
    }
    // With nothing moved the parts are left alone, but the first pose is written even at speed 0.
    if (changed || !posed) ApplyPose();
}

// Runs the events after `from` up to and including `to`, so adjoining steps neither miss nor
// repeat one.
void Animator::FireEvents(size_t layer, double from, double to) {
    LayerRun& run = runs[layer];
    const int state = run.state;
    const StateRun& sr = run.states[static_cast<size_t>(state)];
    const auto& events = sr.events;
    if (events.empty() || to <= from) return;
    const AnimatorController* owner = built.Get();
    Ref<Animator> self(this);
    // Order matters: the object must exist before its members are read, and `run` refers to an
    // entry that a rebuild for another controller throws away.
    auto still = [&] { return self && built.Get() == owner && run.state == state; };
    if (!sr.loop || sr.length <= 0) {
        for (const AnimationEvent* e : events) {
            if (e->time > from && e->time <= to) {
                // Set before the call, because a handler that changes the state makes Enter reset
                // it, and writing it afterwards would undo that.
                run.firedTo = e->time;
                Deliver(*e);
                if (!still()) return;
            }
        }
        return;
    }
    const double length = sr.length;
    // Goes through every round the step touches. With length 1, from 0.9 to 2.1, k runs 0 to 2: an
    // event at 0.5 fires once, at 1.5, and one at 0 fires twice, at 1 and 2. The lower bound
    // covers the -1 of a fresh state.
    for (double k = std::max(0.0, std::floor(from / length)); k <= std::floor(to / length); ++k) {
        for (const AnimationEvent* e : events) {
            double at = e->time + k * length;
            if (at > from && at <= to) {
                run.firedTo = at;
                Deliver(*e);
                if (!still()) return;
            }
        }
    }
}

namespace {
// The operation of `name` that a component offers to an event, in the order Deliver tries them.
bool TakesEvent(const TypeInfo& type, const std::string& name) {
    return type.FindOperation<>(name) || type.FindOperation<float>(name) || type.FindOperation<int>(name) ||
           type.FindOperation<bool>(name) || type.FindOperation<std::string>(name) ||
           type.FindOperation<const std::string&>(name);
}

bool HandlesEvent(GameObject* object, const std::string& name) {
    for (int i = 0; i < object->ComponentCount(); ++i)
        if (Component* c = object->ComponentAt(i); c != nullptr && TakesEvent(c->Type(), name)) return true;
    return false;
}
}  // namespace

GameObject* Animator::EventTarget(const std::string& name) const {
    // A named receiver is returned even if none of its components handles the event; the search
    // upwards is then not made.
    if (GameObject* named = receiver.Get()) return named;
    // Without a named receiver the nearest object up from the animator that
    // handles the event takes it, so a fighter nested under a map gets its own.
    for (Transform* t = transform(); t != nullptr; t = t->parent())
        if (HandlesEvent(t->gameObject(), name)) return t->gameObject();
    return nullptr;
}

void Animator::Deliver(const AnimationEvent& event) {
    const std::string& name = event.function;
    GameObject* target = EventTarget(name);
    // An event that nobody handles is dropped without a message.
    if (target == nullptr) return;
    // Components added or removed by a handler are seen by the next event.
    std::vector<Ref<Component>> parts;
    parts.reserve(static_cast<size_t>(target->ComponentCount()));
    for (int i = 0; i < target->ComponentCount(); ++i) parts.emplace_back(target->ComponentAt(i));
    // Every component with a matching operation is called, not just the first. One destroyed by an
    // earlier handler yields null and is passed over.
    for (const Ref<Component>& ref : parts) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        const TypeInfo& type = c->Type();
        // Each component gets one call, by the first signature found, and that signature decides
        // which of the event's parameters is passed.
        if (auto* f0 = type.FindOperation<>(name)) {
            SafeCall(c, name.c_str(), [&] { (*f0)(c); });
        } else if (auto* ff = type.FindOperation<float>(name)) {
            SafeCall(c, name.c_str(), [&] { (*ff)(c, event.floatParameter); });
        } else if (auto* fi = type.FindOperation<int>(name)) {
            SafeCall(c, name.c_str(), [&] { (*fi)(c, event.intParameter); });
        } else if (auto* fb = type.FindOperation<bool>(name)) {
            // A switch (a weapon's trail on or off) reads the int parameter: 0 is off.
            SafeCall(c, name.c_str(), [&] { (*fb)(c, event.intParameter != 0); });
        } else if (auto* fs = type.FindOperation<std::string>(name)) {
            SafeCall(c, name.c_str(), [&] { (*fs)(c, event.stringParameter); });
        } else if (auto* fr = type.FindOperation<const std::string&>(name)) {
            SafeCall(c, name.c_str(), [&] { (*fr)(c, event.stringParameter); });
        }
    }
}

// Finds the part for each bone and records its present transform as rest, so the parts must not be
// showing an animated pose when it runs.
void Animator::ResolveBones() const {
    Transform* self = transform();
    for (Bone& b : bones) {
        std::string path = avatarAsset ? avatarAsset->PathOf(b.name) : b.name;
        // An empty path or "." means the animator's own object.
        Transform* part = (path.empty() || path == ".") ? self : self->Find(path);
        b.part = part;
        b.used = part != nullptr;
        // Reported at the first pose, so a body built after the animator woke is not taken for missing.
        if (part == nullptr) continue;
        b.rest = {part->localPosition(), part->localRotation(), part->localScale()};
        b.shown = b.rest;
    }
    // Lets the next pose report missing parts again for the new binding.
    bindingReported = false;
}

void Animator::ReportMissingParts() const {
    bindingReported = true;
    for (const Bone& b : bones)
        if (!b.used)
            Warn("Animator '" + gameObject()->name() + "': no part \"" +
                 (avatarAsset ? avatarAsset->PathOf(b.name) : b.name) + "\" for bone \"" + b.name + "\"");
}

// Puts the bound parts back to rest. Clearing `posed` makes the next advance write a pose even if
// no clock moves, and keeps Enter from blending until then.
void Animator::RestoreRestPose() const {
    for (Bone& b : bones)
        if (Transform* part = b.part.Get(); part != nullptr && b.used) {
            part->SetLocalPosition(b.rest.position);
            part->SetLocalRotation(b.rest.rotation);
            part->SetLocalScale(b.rest.scale);
            b.shown = b.rest;
        }
    posed = false;
}

void Animator::Rebind() {
    if (!Ready()) return;
    // First, so that parts still bound are not recorded in their animated pose.
    RestoreRestPose();
    ResolveBones();
    // The start poses of a running blend belong to the old binding.
    blendLength = 0;
    ApplyPose();
}

void Animator::ApplyPose() const {
    if (bones.empty()) return;
    if (!bindingReported) ReportMissingParts();
    // Offsets from the rest pose: clip tracks set them (a later layer wins),
    // sine channels add to them.
    std::vector<Pose>& offsets = poseScratch;
    for (Pose& p : offsets) p = Pose();
    for (size_t i = 0; i < runs.size(); ++i) {
        const LayerRun& run = runs[i];
        if (run.state < 0) continue;
        const StateRun& sr = run.states[static_cast<size_t>(run.state)];
        if (!sr.tracks.empty()) {
            double t = run.time;
            // Wraps the clock for sampling: 5 s in a 2 s loop samples at 1 s. Without looping the
            // time runs on past the end.
            if (sr.loop && sr.length > 0) t = std::fmod(t, sr.length);
            const auto at = static_cast<float>(t);
            // Tracks come before the channels of the same state because they assign. For the same
            // reason a later layer's track also replaces sine offsets an earlier layer added to
            // that property.
            for (const Track& track : sr.tracks) {
                Pose& p = offsets[static_cast<size_t>(track.bone)];
                const glm::vec3 value = track.def->Sample(at);
                switch (track.def->property) {
                    case ClipProperty::Rotation:
                        p.rotation = AnimationClip::Turn(value);
                        break;
                    case ClipProperty::Position:
                        p.position = value;
                        break;
                    case ClipProperty::Scale:
                        p.scale = value;
                        break;
                }
            }
        }
        // Not wrapped, so a channel with half a cycle per clip carries on smoothly over two rounds
        // instead of jumping at the loop.
        const double normalized = sr.length > 0 ? run.time / sr.length : 0;
        for (const Channel& ch : sr.channels) {
            const PoseChannel& def = *ch.def;
            float len = glm::length(def.axis);
            // A zero axis has no direction, and dividing by its length would spoil the transform.
            if (len <= 0) continue;
            // Amplitude 10, one cycle and phase 0.25 give sin(a quarter turn) = 1 at the start of
            // the clip, so 10 degrees or units.
            auto value =
                static_cast<float>(def.amplitude * std::sin(kTwoPi * (def.cycles * normalized + def.phase)));
            Pose& p = offsets[static_cast<size_t>(ch.bone)];
            glm::vec3 axis = def.axis / len;
            if (def.property == PoseProperty::Position)
                p.position += axis * value;
            else
                p.rotation = p.rotation * glm::angleAxis(glm::radians(value), axis);
        }
    }
    float w = 1;
    if (blendLength > 0) {
        double t = std::clamp(blendTime / blendLength, 0.0, 1.0);
        // Eases in and out: a quarter of the way through the weight is about 0.16, halfway it is
        // 0.5.
        w = static_cast<float>(t * t * (3 - 2 * t));
        // The weight is already 1 here, so this pass writes the plain target and ends the blend.
        if (t >= 1) blendLength = 0;
    }
    // Parts no current state moves go back to rest (their offsets stay neutral).
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        Transform* part = b.part.Get();
        if (part == nullptr || !b.used) continue;
        const Pose& o = offsets[i];
        // The offset rotation is applied in the part's own rest orientation, and scale multiplies
        // the rest scale. Normalizing removes rounding left by the products.
        Pose target{b.rest.position + o.position, glm::normalize(b.rest.rotation * o.rotation),
                    b.rest.scale * o.scale};
        if (w < 1) {
            target.position = glm::mix(b.from.position, target.position, w);
            target.rotation = glm::slerp(b.from.rotation, target.rotation, w);
            target.scale = glm::mix(b.from.scale, target.scale, w);
        }
        part->SetLocalPosition(target.position);
        part->SetLocalRotation(target.rotation);
        part->SetLocalScale(target.scale);
        // Kept as the start for a blend that Enter may begin later.
        b.shown = target;
    }
    posed = true;
}

void Animator::Awake() {
    // Builds the play state early, so the rest pose is taken before anything is animated.
    Ready();
}

void Animator::OnEnable() {
    Runtime::Current().Get<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    // The runtime may already be gone when the component is disabled, hence the lookup that can
    // yield null.
    if (Runtime* rt = Runtime::TryCurrent()) rt->Get<AnimatorSystem>().Remove(this);
}

void Animator::OnDestroy() {
    // The parts can outlive the animator, so they are left at rest.
    RestoreRestPose();
}

}  // namespace eng
