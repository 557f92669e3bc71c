/*
 * Drives the game frame by frame and owns its objects, timers and scenes. Step advances the clock,
 * then runs phase hooks, starts, updates, routines and timers in a fixed order, and EndOfFrame
 * carries out the queued destruction. Destroying marks an object at once but frees it later, so
 * code still running inside it keeps valid memory. Component lists are walked by index, with
 * destroyed entries set to null and compacted at the end of the frame. Exceptions from component
 * callbacks and hooks are caught and logged, so one failure does not end the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
Runtime* current = nullptr;

// Earliest due first, then the order they were armed.
bool LaterTimer(const Runtime::TimerEntry& a, const Runtime::TimerEntry& b) {
    // The standard heap functions keep the largest element in front; ordering by "later" therefore
    // puts the earliest timer there.
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
}

}  // namespace

// TypeName is asked only after fn has thrown, so who must keep its memory through a callback that
// destroys it.
void SafeCall(const Object* who, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + (who ? who->TypeName() : "?") + "." + what + ": " +
                   e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + (who ? who->TypeName() : "?") + "." + what);
    }
}

Runtime::Runtime() {
    assert(current == nullptr && "one runtime at a time");
    current = this;
    clock.realStart = Services::Clock().Seconds();
}

// Routines and timers go first so that none runs again, then objects and assets get their last
// hooks, and memory is released at the end. current is cleared last because those hooks may still
// call Current().
Runtime::~Runtime() {
    tearingDown = true;
    for (auto& task : tasks) task->root = Routine();
    tasks.clear();
    timers.clear();
    // Only roots are picked, as each takes its subtree along. Template objects are freed below
    // without hooks.
    for (auto& go : objects)
        if (go && !go->IsDestroyed() && go->transform()->parent() == nullptr && !go->IsTemplate())
            DestroyObjectTree(go.get());
    for (auto& owner : resourceOwners)
        if (auto* asset = dynamic_cast<Asset*>(owner.get()))
            SafeCall(asset, "OnDisable", [asset] { asset->OnDisable(); });
    subsystems.clear();
    graveyard.clear();
    objects.clear();
    resourceOwners.clear();
    current = nullptr;
}

// The main assets folder wins over the generated ones, which are tried in list order. With the
// error_code overload a path that cannot be examined counts as not found instead of throwing; no
// match gives an empty string.
std::string Runtime::FindAssetFile(const std::string& relative) const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / relative, ec))
        return (std::filesystem::path(assetsDir) / relative).string();
    for (const std::string& dir : generatedAssetsDirs)
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / relative, ec))
            return (std::filesystem::path(dir) / relative).string();
    return "";
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no runtime");
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId++;
    // Each hook has its own allocation, so the reference held in RunHooks stays valid when a hook
    // adds another and the vector grows.
    hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    if (hookDepth == 0) {
        // Erasing is possible only outside RunHooks: within it, the erase would shift the indices
        // and could free the function being run.
        std::erase_if(hooks, [id](const auto& h) { return h->id == id; });
        return;
    }
    // A phase is running hooks: the removed one is skipped and dropped after it.
    for (auto& h : hooks)
        if (h->id == id) {
            h->id = 0;
            hooksRemoved = true;
        }
}

void Runtime::RunHooks(FramePhase phase) {
    // Hooks added while the phase runs wait for its next turn.
    const size_t count = hooks.size();
    // Counts nested calls, as a hook may run another phase; only the outermost call drops removed
    // hooks.
    ++hookDepth;
    for (size_t i = 0; i < count; ++i) {
        Hook& h = *hooks[i];
        if (h.id != 0 && h.phase == phase) SafeCall(nullptr, "frame hook", h.fn);
    }
    if (--hookDepth == 0 && hooksRemoved) {
        std::erase_if(hooks, [](const auto& h) { return h->id == 0; });
        hooksRemoved = false;
    }
}

// The order is part of the contract: starts precede updates, so a component's first Update follows
// its Start, and late updates see the results of routines, timers and tweens. Destruction comes
// before the Render hooks, which therefore no longer meet objects destroyed this frame.
void Runtime::Step(float unscaledDeltaSeconds) {
    Clock& c = clock;
    c.unscaledDelta = unscaledDeltaSeconds;
    // Scale slows or stops game time only: a 0.02 step at scale 0.5 adds 0.01 to time but 0.02 to
    // unscaledTime.
    c.delta = unscaledDeltaSeconds * c.scale;
    c.time += c.delta;
    c.unscaledTime += unscaledDeltaSeconds;
    ++c.frame;

    RunHooks(FramePhase::Input);
    // Fixed steps count from zero so their clock stays on exact multiples.
    while (static_cast<double>(c.fixedSteps + 1) * kFixedDelta <= c.time + 1e-9) {
        // With a fixed delta of 0.02 and time at 0.05, steps 1 and 2 run and step 3 waits until
        // 0.06. The small tolerance keeps a rounding error from pushing a due step into the next
        // frame.
        ++c.fixedSteps;
        c.fixedTime = static_cast<double>(c.fixedSteps) * kFixedDelta;
        RunHooks(FramePhase::FixedStep);
    }
    StepScenes();
    RunStarts();
    RunUpdates(false);
    StepRoutines();
    FireTimers();
    // A lift tween on an agent lands the same way whichever module came first.
    for (FramePhase phase : {FramePhase::Tweens, FramePhase::NavAgents, FramePhase::CharacterCapsules,
                             FramePhase::Animators, FramePhase::Pools, FramePhase::Audio})
        RunHooks(phase);
    RunUpdates(true);
    RunHooks(FramePhase::CameraRigs);
    EndOfFrame();
    RunHooks(FramePhase::Render);
}

void Runtime::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// Runs whole frames until the unscaled time is reached, so it may overshoot: 0.05 seconds at dt
// 0.02 takes three frames. dt must be above zero for the loop to end.
void Runtime::RunFor(double seconds, float dt) {
    double end = clock.unscaledTime + seconds - 1e-9;
    while (clock.unscaledTime < end) Step(dt);
}

void Runtime::SendApplicationPause(bool paused) {
    // Walks a copy, since a callback may add components and reallocate the list. The destroyed
    // test on copied pointers relies on their memory lasting until the end of the frame.
    // updateList is used because tickList loses components without update hooks.
    for (Component* c : std::vector<Component*>(updateList))
        if (c != nullptr && !c->IsDestroyed() && c->awoken && c->gameObject()->activeInHierarchy())
            SafeCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    for (Component* c : std::vector<Component*>(updateList))
        if (c != nullptr && !c->IsDestroyed() && c->awoken && c->gameObject()->activeInHierarchy())
            SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---- objects ----

Runtime::SceneRecord* Runtime::FindScene(int handle) {
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

// Gives new objects a scene when none is active or the active handle no longer leads to one.
int Runtime::EnsureActiveScene() {
    if (activeScene != 0 && FindScene(activeScene) != nullptr) return activeScene;
    auto s = std::make_unique<SceneRecord>();
    s->handle = nextSceneHandle++;
    s->name = "Untitled";
    s->loaded = true;
    s->loadSerial = nextLoadSerial++;
    activeScene = s->handle;
    scenes.push_back(std::move(s));
    return activeScene;
}

// Creates an object with its Transform as the first component. A template gets no scene, no root
// entry and no update slots, so frames pass it by.
GameObject* Runtime::NewObject(std::string name, int sceneHandle, bool templateObject) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    NameObject(raw, std::move(name));
    raw->isTemplate = templateObject;
    raw->sceneHandle = templateObject ? 0 : sceneHandle;
    objects.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    t->owner = raw;
    t->ownerTransform = t.get();
    raw->transformComponent = t.get();
    raw->components.push_back(std::move(t));
    if (!templateObject) {
        RegisterComponent(raw->transformComponent);
        // Set by hand so that Activate does not call Awake on the Transform.
        raw->transformComponent->awoken = true;
        AddRoot(raw);
    }
    return raw;
}

namespace {

// The order of the lists in named, which both binary searches below depend on.
bool CreatedBefore(const GameObject* a, const GameObject* b) {
    return a->InstanceId() < b->InstanceId();
}

}  // namespace

void Runtime::NameObject(GameObject* go, std::string name) {
    // Has to come before the rename, because the old list is looked up by the current name.
    ForgetName(go);
    go->objectName = std::move(name);
    std::vector<GameObject*>& list = named[go->objectName];
    // Mostly a new object, so mostly at the end.
    list.insert(std::upper_bound(list.begin(), list.end(), go, CreatedBefore), go);
}

void Runtime::ForgetName(GameObject* go) {
    auto it = named.find(go->objectName);
    if (it == named.end()) return;
    std::vector<GameObject*>& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), go, CreatedBefore);
    // NameObject also comes here for an object that was never listed, so the position found may
    // hold a different object of the same name.
    if (at == list.end() || *at != go) return;
    list.erase(at);
    if (list.empty()) named.erase(it);
}

// Returns the live list: copy it before doing anything that creates, renames or destroys objects.
const std::vector<GameObject*>& Runtime::ObjectsNamed(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = named.find(name);
    return it == named.end() ? none : it->second;
}

// Both slots are indices into their lists, which lets removal null an entry without a search.
// updateList keeps the component until it is destroyed, while tickList also drops it when it has
// no update of its own.
void Runtime::RegisterComponent(Component* c) {
    c->updateSlot = static_cast<int>(updateList.size());
    updateList.push_back(c);
    c->tickSlot = static_cast<int>(tickList.size());
    tickList.push_back(c);
}

void Runtime::AddRoot(GameObject* go) {
    if (auto* s = FindScene(go->sceneHandle)) s->roots.push_back(go);
}

void Runtime::RemoveRoot(GameObject* go) {
    if (auto* s = FindScene(go->sceneHandle)) std::erase(s->roots, go);
}

// Changes only the handles of the subtree; the scenes' root lists are left to the caller.
void Runtime::MoveToScene(GameObject* go, int sceneHandle) {
    go->sceneHandle = sceneHandle;
    for (Transform* c : go->transform()->Children()) MoveToScene(c->gameObject(), sceneHandle);
}

// ---- life cycle ----

namespace {

// Subtree walk for activation changes: `take` says whether a node (and so its
// subtree) is part of the change.
template <class Take>
void CollectWhere(GameObject* go, std::vector<Ref<GameObject>>& out, Take take) {
    if (!take(go)) return;
    // Parents come before their children. Refs are stored because a hook run later may destroy a
    // collected object, whose ref then reads empty.
    out.emplace_back(go);
    for (Transform* c : go->transform()->Children()) CollectWhere(c->gameObject(), out, take);
}

void FillComponentRefs(GameObject* go, std::vector<Ref<Component>>& out) {
    // A snapshot, since hooks may add or remove components while the caller goes through it.
    out.clear();
    for (int i = 0; i < go->ComponentCount(); ++i) out.emplace_back(go->ComponentAt(i));
}

}  // namespace

// Hooks run during an activation change may start another one; each nesting
// level keeps its own buffers, reused from change to change so pooled spawns
// do not allocate.
Runtime::Scratch& Runtime::LeaseScratch() {
    if (scratchDepth >= scratch.size()) scratch.push_back(std::make_unique<Scratch>());
    // The buffer is separately allocated, so this reference survives a nested lease that grows
    // scratch. Each lease must be paired with one --scratchDepth after its last use.
    Scratch& s = *scratch[scratchDepth++];
    s.objects.clear();
    s.components.clear();
    return s;
}

void Runtime::Activate(GameObject* root) {
    Scratch& s = LeaseScratch();
    // Only the part that is now active: inactive subtrees keep sleeping.
    CollectWhere(root, s.objects, [](GameObject* go) { return go->activeOwn; });
    // The whole subtree is marked before any hook runs, so an Awake that looks at a child or
    // sibling already sees it active.
    for (auto& ref : s.objects) {
        ref->activeInTree = true;
        if (ref->transform()->isWatched()) Transform::NoteWatchedChange();
    }
    for (auto& ref : s.objects) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        FillComponentRefs(go, s.components);
        for (auto& cref : s.components) {
            Component* c = cref.Get();
            // Tested again for each component, because an earlier hook may have deactivated the
            // object.
            if (c == nullptr || !go->activeInTree) continue;
            if (!c->awoken) {
                // Set before the call, so that a nested activation from inside Awake does not run
                // Awake a second time.
                c->awoken = true;
                SafeCall(c, "Awake", [c] { c->Awake(); });
                // Destroyed at once inside Awake: no enable, no start.
                if (!cref || !ref || !go->activeInTree) continue;
            }
            // enableCalled keeps OnEnable from running twice when a nested change has already
            // enabled the component.
            if (c->IsEnabledSelf() && !c->enableCalled) EnableComponent(c);
        }
    }
    --scratchDepth;
}

// Mirrors Activate: the flags of the whole subtree are cleared first, then hooks run. Subtrees
// that were already inactive are skipped and get no second OnDisable.
void Runtime::Deactivate(GameObject* root) {
    Scratch& s = LeaseScratch();
    CollectWhere(root, s.objects, [](GameObject* go) { return go->activeInTree; });
    for (auto& ref : s.objects) {
        ref->activeInTree = false;
        if (ref->transform()->isWatched()) Transform::NoteWatchedChange();
    }
    for (auto& ref : s.objects) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        FillComponentRefs(go, s.components);
        for (auto& cref : s.components) {
            Component* c = cref.Get();
            if (c == nullptr) continue;
            // Done for disabled components too, as their routines also end with the object's
            // activity.
            StopRoutinesOf(c);
            if (c->enableCalled) DisableComponent(c);
        }
    }
    --scratchDepth;
}

void Runtime::EnableComponent(Component* c) {
    c->enableCalled = true;
    if (c->transform()->isWatched()) Transform::NoteWatchedChange();
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
    // OnEnable may have destroyed or disabled the component, so its state is read again.
    // startQueued prevents a second entry when it is toggled several times before its Start.
    if (!c->IsDestroyed() && !c->started && !c->startQueued && c->enableCalled) {
        c->startQueued = true;
        startQueue.emplace_back(c);
    }
}

void Runtime::DisableComponent(Component* c) {
    c->enableCalled = false;
    if (c->transform()->isWatched()) Transform::NoteWatchedChange();
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void Runtime::RunStarts() {
    // Components enabled during these Starts wait for the next frame.
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        // Cleared before the checks below: a component disabled at this point loses its entry, and
        // its next enable must be able to queue it again.
        c->startQueued = false;
        if (c->started) continue;
        if (!c->enableCalled) continue;  // queued again on its next enable
        c->started = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
}

void Runtime::RunUpdates(bool late) {
    // The count is fixed up front, so components registered during this pass wait for a later one.
    // Slots are only set to null meanwhile, never shifted.
    size_t n = tickList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = tickList[i];
        if (c == nullptr || !c->enableCalled || !c->started) continue;
        const char* hook = late ? "LateUpdate" : "Update";
        try {
            if (late) {
                if (c->ownLateUpdate) c->LateUpdate();
            } else if (c->ownUpdate) {
                c->Update();
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in " + c->TypeName() + "." + hook + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in " + c->TypeName() + "." + hook);
        }
        // A hook may have destroyed its own component (the memory stays until the end of the frame).
        if (tickList[i] == c && !c->ownUpdate && !c->ownLateUpdate) DropTick(c);
    }
}

// ---- destruction ----

void Destroy(Object* object, double delaySeconds) {
    // Even without a delay the object lives on until EndOfFrame. The delay runs in scaled time and
    // so stands still while the scale is zero. Asking twice does no harm, as the second ref reads
    // empty by then.
    if (object == nullptr || object->IsDestroyed()) return;
    Runtime& rt = Runtime::Current();
    if (delaySeconds > 0)
        rt.delayedDestroys.emplace_back(Ref<Object>(object), rt.clock.time + delaySeconds);
    else
        rt.destroyQueue.emplace_back(object);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    Runtime::Current().DestroyNow(object);
}

void Runtime::DestroyNow(Object* o) {
    if (o == nullptr || o->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectTree(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c) != nullptr) {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its object instead");
            return;
        }
        DestroySingleComponent(c);
    } else {
        // Objects of other kinds are only marked; their memory remains with whoever owns them.
        o->MarkDestroyed();
    }
}

// Ends routines and timers first, then calls OnDisable and OnDestroy while the component is still
// intact and attached. A component that never had Awake gets no OnDestroy.
void Runtime::DestroySingleComponent(Component* c) {
    GameObject* go = c->owner;
    StopRoutinesOf(c);
    CancelTimers(c, nullptr);
    if (c->enableCalled) DisableComponent(c);
    if (c->awoken) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    // One of the hooks above may have destroyed this component already; going on would handle it
    // twice.
    if (c->IsDestroyed()) return;
    c->MarkDestroyed();
    ClearUpdateSlot(c);
    auto it = std::find_if(go->components.begin(), go->components.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != go->components.end()) {
        // Ownership moves to the graveyard instead of ending here, because the component may be
        // further up the call stack.
        graveyard.push_back(std::move(*it));
        go->components.erase(it);
    }
}

void Runtime::ClearUpdateSlot(Component* c) {
    DropTick(c);
    if (c->updateSlot < 0) return;
    Component*& slot = updateList[static_cast<size_t>(c->updateSlot)];
    // Counted only when the slot was still filled, so clearing twice does not inflate the number
    // that CompactSlots relies on.
    if (slot != nullptr) ++updateHoles;
    slot = nullptr;
}

namespace {

// Compacts a component list once it holds many holes; the slots stay in creation order.
void CompactSlots(std::vector<Component*>& list, size_t& holes, int Component::*slot) {
    // Needs more than 64 holes making up over a quarter of the list: 100 holes in 300 slots are
    // compacted (400 > 300), 100 in 500 are not.
    if (holes <= 64 || holes * 4 <= list.size()) return;
    std::erase(list, nullptr);
    // The stored indices must follow the move, or a later removal would clear another component's
    // slot.
    for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
    holes = 0;
}

}  // namespace

void Runtime::DropTick(Component* c) {
    if (c->tickSlot < 0) return;
    Component*& slot = tickList[static_cast<size_t>(c->tickSlot)];
    if (slot == c) {
        slot = nullptr;
        ++tickHoles;
    }
    c->tickSlot = -1;
}

// Makes every handle to the subtree read empty and takes it off the update list.
void Runtime::MarkTreeDestroyed(GameObject* go) {
    for (Transform* c : go->transform()->Children()) MarkTreeDestroyed(c->gameObject());
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        ClearUpdateSlot(c);
        c->MarkDestroyed();
    }
    go->MarkDestroyed();
    ++destroyedObjects;
}

// Runs in three passes: OnDisable over the active part, OnDestroy over the whole subtree, and only
// then detaching and marking. Hooks therefore still find the hierarchy in place and can reach
// other parts of the subtree.
void Runtime::DestroyObjectTree(GameObject* go) {
    if (go->IsDestroyed()) return;
    if (go->activeInTree) Deactivate(go);
    Scratch& s = LeaseScratch();
    CollectWhere(go, s.objects, [](GameObject*) { return true; });
    for (auto& ref : s.objects) {
        GameObject* g = ref.Get();
        if (g == nullptr) continue;
        FillComponentRefs(g, s.components);
        for (auto& cref : s.components) {
            Component* c = cref.Get();
            if (c == nullptr) continue;
            StopRoutinesOf(c);
            CancelTimers(c, nullptr);
            // The Transform is flagged awoken without ever getting Awake, so it is left out here
            // as well.
            if (c->awoken && dynamic_cast<Transform*>(c) == nullptr)
                SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    --scratchDepth;
    if (go->IsDestroyed()) return;  // an OnDestroy destroyed it first
    // Detach the subtree from the world, then make every handle to it read empty.
    Transform* t = go->transform();
    // A root is listed in its scene, a child in its parent; templates without a parent are in
    // neither list.
    if (t->parent() != nullptr)
        std::erase(t->parent()->children, t);
    else if (!go->isTemplate)
        RemoveRoot(go);
    t->parentTf = nullptr;
    t->Touch();
    MarkTreeDestroyed(go);
    // The memory stays until the end of the frame: a hook that destroyed its own
    // object may still be running.
}

void Runtime::EndOfFrame() {
    // Delayed destroys that fell due, in the order they were asked.
    for (size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].second <= clock.time) {
            destroyQueue.push_back(delayedDestroys[i].first);
            // The index stays put, since erasing moves the next entry into this position.
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may ask for more destruction; it happens in this same pass.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        // Copied, because DestroyNow may append to the queue and reallocate it.
        Ref<Object> ref = destroyQueue[i];
        if (Object* o = ref.Get()) DestroyNow(o);
    }
    destroyQueue.clear();
    std::erase_if(delayedDestroys, [](const auto& d) { return !d.first.IsAlive(); });
    graveyard.clear();
    // The full scan of objects is made only in frames where some were destroyed.
    if (destroyedObjects > 0) {
        std::erase_if(objects, [](const auto& p) { return p == nullptr || p->IsDestroyed(); });
        destroyedObjects = 0;
    }
    // Compacting moves entries, so it has to stay outside RunUpdates, which walks the list by
    // index.
    CompactSlots(updateList, updateHoles, &Component::updateSlot);
    CompactSlots(tickList, tickHoles, &Component::tickSlot);
    std::erase_if(tasks, [](const auto& t) { return t->done; });
    size_t timersBefore = timers.size();
    std::erase_if(timers, [](const auto& t) { return t->cancelled || !t->owner.IsAlive(); });
    // timerQueue holds raw pointers into timers, so it is rebuilt whenever some were freed; a
    // leftover entry would point to released memory.
    if (timers.size() != timersBefore) {
        timerQueue.clear();
        for (auto& t : timers) timerQueue.push_back({t->due, t->seq, t.get()});
        std::make_heap(timerQueue.begin(), timerQueue.end(), LaterTimer);
    }
}

// ---- named timers ----

void Runtime::AddTimer(Component* owner, std::string name, double delay, double period,
                       std::function<void()> work) {
    if (owner == nullptr || owner->IsDestroyed()) return;
    // A negative delay counts as zero, and a period of zero or less means the timer fires once.
    // Each timer is allocated on its own, so the pointer in the heap stays valid as the vector
    // grows.
    timers.push_back(
        std::make_unique<Timer>(Timer{nextTimerSeq++, Ref<Component>(owner), std::move(name),
                                      clock.time + std::max(0.0, delay), period, std::move(work)}));
    Timer* t = timers.back().get();
    timerQueue.push_back({t->due, t->seq, t});
    std::push_heap(timerQueue.begin(), timerQueue.end(), LaterTimer);
}

// Only marks the timers, because timerQueue still points to them; FireTimers skips them and
// EndOfFrame frees them. A null name matches all of the owner's timers.
void Runtime::CancelTimers(const Component* owner, const std::string* name) {
    for (auto& t : timers)
        if (t->owner.Get() == owner && (name == nullptr || t->name == *name)) t->cancelled = true;
}

// A one-shot timer already reads as gone inside its own work, since FireTimers marks it before the
// call.
bool Runtime::HasTimer(const Component* owner, const std::string* name) const {
    for (const auto& t : timers)
        if (!t->cancelled && t->owner.Get() == owner && (name == nullptr || t->name == *name)) return true;
    return false;
}

bool IsMainThread() {
    Runtime* rt = Runtime::TryCurrent();
    return rt != nullptr && rt->mainThread == std::this_thread::get_id();
}

// Takes its id from the same counter as the named timers, so a single cutoff in FireTimers covers
// both kinds.
uint64_t CallAfterRealSeconds(double seconds, std::function<void()> work) {
    Runtime& rt = Runtime::Current();
    uint64_t id = rt.nextTimerSeq++;
    rt.realCalls.push_back({id, rt.clock.unscaledTime + std::max(0.0, seconds), std::move(work)});
    return id;
}

void CancelRealCall(uint64_t id) {
    auto& calls = Runtime::Current().realCalls;
    std::erase_if(calls, [id](const Runtime::RealCall& c) { return c.id == id; });
}

void Runtime::FireTimers() {
    // Only calls armed before this phase run in it: one armed by a call waits
    // for the next frame, so nothing can spin. A repeating call's later turns
    // that are due run too (its period is above zero, so they end).
    const uint64_t armedBefore = nextTimerSeq;

    // Unscaled calls: due-time order, then the order they were asked.
    for (;;) {
        // The search starts over each round, as the previous call may have added or cancelled
        // entries and invalidated iterators.
        auto next = realCalls.end();
        for (auto it = realCalls.begin(); it != realCalls.end(); ++it)
            if (it->id < armedBefore && it->due <= clock.unscaledTime &&
                (next == realCalls.end() || it->due < next->due ||
                 (it->due == next->due && it->id < next->id)))
                next = it;
        if (next == realCalls.end()) break;
        // Taken out of the list before running, so the work can arm or cancel calls freely, and
        // cancelling its own id finds nothing.
        std::function<void()> work = std::move(next->work);
        realCalls.erase(next);
        SafeCall(nullptr, "delayed call", work);
    }

    while (!timerQueue.empty() && timerQueue.front().due <= clock.time) {
        std::pop_heap(timerQueue.begin(), timerQueue.end(), LaterTimer);
        TimerEntry entry = timerQueue.back();
        timerQueue.pop_back();
        Timer* t = entry.timer;
        if (t->cancelled || !t->owner.IsAlive()) continue;  // gone at the end of the frame
        if (t->seq >= armedBefore) {
            // Set aside instead of pushed back: still due, it would return to the front and the
            // loop would not end.
            timerDeferred.push_back(entry);
            continue;
        }
        if (t->period > 0) {
            // Keeps its place and fires again this frame if its next turn is due:
            // a period shorter than a frame catches up with game time.
            t->due += t->period;
            const TimerEntry again{t->due, t->seq, t};
            if (t->due <= clock.time) {
                timerQueue.push_back(again);
                std::push_heap(timerQueue.begin(), timerQueue.end(), LaterTimer);
            } else {
                timerDeferred.push_back(again);
            }
        } else {
            t->cancelled = true;
        }
        // The next turn is queued before the work runs, so cancelling from inside the work also
        // stops that turn. The timer itself stays allocated until EndOfFrame.
        SafeCall(t->owner.Get(), t->name.c_str(), t->work);
    }
    for (const TimerEntry& e : timerDeferred) {
        timerQueue.push_back(e);
        std::push_heap(timerQueue.begin(), timerQueue.end(), LaterTimer);
    }
    timerDeferred.clear();
}

}  // namespace eng
