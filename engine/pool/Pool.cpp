/*
 * Reuses instances of template objects instead of creating and destroying them for each use. Spawn
 * finds or adds the template's entry, takes an idle instance or makes one, poses and wakes it,
 * then tells its Poolable components; Return tells them again, puts the instance to sleep under
 * the pool's root and lists it as idle. A PooledObject mark on each instance holds its pool, its
 * template's index, whether it is out and a generation that grows with every spawn. Delayed
 * despawns wait in a list that Tick works through, and Retire ends the pool for good.
 */
#include "engine/pool/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/pool/Poolable.h"

namespace eng {

namespace {

// Tells every Poolable component of the tree, parents first. Hooks may change
// the tree, so indices are checked at each step.
template <class Fn>
void TellTree(GameObject* go, Fn&& fn) {
    // A hook may destroy the object itself, so keep is tested before each further use of go or its
    // child list.
    Ref<GameObject> keep(go);
    for (int i = 0; keep && i < go->ComponentCount(); ++i)
        if (auto* p = dynamic_cast<Poolable*>(go->ComponentAt(i))) fn(go->ComponentAt(i), p);
    if (!keep) return;
    const auto& children = go->transform()->Children();
    for (size_t i = 0; keep && i < children.size(); ++i) TellTree(children[i]->gameObject(), fn);
}

}  // namespace

Pool::Pool(std::string name) : poolName(std::move(name)) {}

Pool::~Pool() = default;

Transform* Pool::transform() {
    if (GameObject* go = root.Get()) return go->transform();
    GameObject* go = GameObject::Create(poolName);
    DontDestroyOnLoad(go);
    // Inactive, so instances made under it sleep until they are spawned.
    go->SetActive(false);
    // Held as a ref: if the root is destroyed from outside, the next call makes a new one.
    root = go;
    return go->transform();
}

Pool::Prefab* Pool::FindPrefab(const GameObject* source) const {
    for (const auto& p : prefabs)
        if (p->source.Get() == source) return p.get();
    return nullptr;
}

// Entries are only ever appended, so the index stored in a mark stays valid for the pool's life.
int Pool::PrefabIndex(GameObject* source) {
    for (size_t i = 0; i < prefabs.size(); ++i)
        if (prefabs[i]->source.Get() == source) return static_cast<int>(i);
    auto p = std::make_unique<Prefab>();
    p->source = source;
    prefabs.push_back(std::move(p));
    return static_cast<int>(prefabs.size()) - 1;
}

PooledObject* Pool::MakeInstance(Prefab& prefab, int index) {
    GameObject* copy = Instantiate(prefab.source.Get(), transform(), false);
    if (copy == nullptr) return nullptr;
    // The inactive root stops counting once Spawn moves the copy elsewhere, so the copy is
    // switched off itself and wakes only when Spawn has posed it.
    copy->SetActive(false);
    auto* mark = copy->AddComponent<PooledObject>();
    mark->owningPool = this;
    mark->prefabIndex = index;
    prefab.all.emplace_back(mark);
    // Room for every instance now means a later Return can add its mark without allocating.
    prefab.idle.reserve(prefab.all.size());
    prefab.idle.emplace_back(mark);
    return mark;
}

PooledObject* Pool::TakeIdle(Prefab& prefab, int index) {
    // Takes the instance returned last and drops entries whose object is gone.
    while (!prefab.idle.empty()) {
        PooledObject* mark = prefab.idle.back().Get();
        prefab.idle.pop_back();
        if (mark != nullptr && !mark->out) return mark;
    }
    // Instances that died with a former parent leave the pool.
    std::erase_if(prefab.all, [](const Ref<PooledObject>& m) { return !m.IsAlive(); });
    // Checked after the dead are removed, so destroyed instances free their places. With limit 4
    // and four live instances out, Spawn gets null and returns an empty handle; a limit of 0 means
    // no limit.
    if (prefab.limit > 0 && static_cast<int>(prefab.all.size()) >= prefab.limit) {
        Log::Warning("Pool \"" + poolName + "\": all " + std::to_string(prefab.limit) + " instances of '" +
                     prefab.source->name() + "' are out");
        return nullptr;
    }
    PooledObject* made = MakeInstance(prefab, index);
    // MakeInstance lists the new mark as idle; it is going out, so it is taken off again.
    if (made != nullptr) prefab.idle.pop_back();
    return made;
}

SpawnHandle Pool::Spawn(GameObject* templateObject, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (retired) {
        Log::Error("Pool \"" + poolName + "\": spawn from a destroyed pool");
        return {};
    }
    if (templateObject == nullptr || templateObject->IsDestroyed()) {
        Log::Error("Pool \"" + poolName + "\": spawn of a missing template");
        return {};
    }
    const int index = PrefabIndex(templateObject);
    PooledObject* mark = TakeIdle(*prefabs[static_cast<size_t>(index)], index);
    if (mark == nullptr) return {};
    GameObject* go = mark->gameObject();
    Transform* tf = go->transform();
    tf->SetParent(parent != nullptr && !parent->IsDestroyed() ? parent : nullptr, false);
    tf->SetPositionAndRotation(position, rotation);
    // A former use may have rescaled the instance, so the template's scale is set again.
    tf->SetLocalScale(templateObject->transform()->localScale());
    // Set before activation and the hooks, so that a Despawn called from OnSpawned finds the
    // instance out and takes effect.
    mark->out = true;
    ++mark->generation;
    SpawnHandle handle(go, mark);
    go->SetActive(true);
    TellTree(go, [](Component*, Poolable* p) { p->OnSpawned(); });
    return handle;
}

SpawnHandle Pool::Spawn(Component* templatePart, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Spawn(templatePart ? templatePart->gameObject() : nullptr, position, rotation, parent);
}

SpawnHandle Pool::Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // Knows only templates added by settings or an earlier spawn; of several with the same name
    // the first added wins.
    for (const auto& p : prefabs)
        if (GameObject* source = p->source.Get(); source != nullptr && source->name() == templateName)
            return Spawn(source, position, rotation, parent);
    Log::Error("Pool \"" + poolName + "\": no template named '" + std::string(templateName) + "'");
    return {};
}

PooledObject* Pool::MarkOf(const GameObject* instance) {
    if (instance == nullptr || instance->IsDestroyed()) return nullptr;
    PooledObject* mark = instance->GetComponent<PooledObject>();
    return mark != nullptr && mark->owningPool != nullptr ? mark : nullptr;
}

void Pool::Return(PooledObject* mark) {
    if (mark == nullptr || !mark->out) return;
    Pool* owner = mark->owningPool;
    // Any pool may be asked to despawn any pooled instance; the work passes to its owner.
    if (owner != this) {
        owner->Return(mark);
        return;
    }
    // Cleared before the hooks, so a Despawn from inside OnDespawned ends at once instead of
    // returning the instance twice.
    mark->out = false;
    GameObject* go = mark->gameObject();
    Ref<PooledObject> keep(mark);
    TellTree(go, [](Component*, Poolable* p) { p->OnDespawned(); });
    if (!keep) return;
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    if (retired || mark->prefabIndex < 0) return;
    prefabs[static_cast<size_t>(mark->prefabIndex)]->idle.emplace_back(mark);
}

void Pool::Despawn(GameObject* instance) {
    Return(MarkOf(instance));
}

void Pool::Despawn(GameObject* instance, float delaySeconds) {
    PooledObject* mark = MarkOf(instance);
    if (mark == nullptr || !mark->out) return;
    // The present generation is noted, so the request covers this spawn only.
    mark->owningPool->Schedule(mark, mark->generation, delaySeconds);
}

void Pool::Despawn(const SpawnHandle& spawn) {
    if (spawn.IsOut()) Despawn(spawn.gameObject());
}

void Pool::Despawn(const SpawnHandle& spawn, float delaySeconds) {
    if (!spawn.IsOut()) return;
    PooledObject* mark = MarkOf(spawn.gameObject());
    if (mark != nullptr) mark->owningPool->Schedule(mark, spawn.Generation(), delaySeconds);
}

void Pool::Schedule(PooledObject* mark, uint32_t generation, float delaySeconds) {
    if (retired) return;
    // A negative delay counts as zero. Even then the return waits for the next Tick.
    pending.push_back({Ref<PooledObject>(mark), generation, Time::time() + std::max(0.0f, delaySeconds)});
}

void Pool::Tick(double now) {
    // Tests retired at each step, since a hook run by Return may retire the pool. After an erase,
    // i stays put because the next entry has moved into its place.
    for (size_t i = 0; i < pending.size() && !retired;) {
        if (pending[i].due > now) {
            ++i;
            continue;
        }
        // Copied and erased before Return, whose hooks may schedule more and so reallocate the
        // list. If generation 3 was scheduled but the instance is now out as generation 4, the
        // entry lapses.
        PendingReturn due = pending[i];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        PooledObject* mark = due.mark.Get();
        // Only the spawn it was asked for: a later use of the instance keeps it.
        if (mark != nullptr && mark->out && mark->generation == due.generation) Return(mark);
    }
}

bool Pool::IsSpawned(const GameObject* instance) const {
    PooledObject* mark = MarkOf(instance);
    return mark != nullptr && mark->owningPool == this && mark->out;
}

void Pool::AddSettings(const PoolSettings& settings) {
    GameObject* source = settings.templateObject.Get();
    if (source == nullptr) {
        Log::Error("Pool \"" + poolName + "\": settings without a template");
        return;
    }
    const int index = PrefabIndex(source);
    Prefab& prefab = *prefabs[static_cast<size_t>(index)];
    prefab.limit = std::max(0, settings.limit);
    // Preload 10 with limit 4 makes 4. Entries already there count, so a repeated call only tops
    // the pool up.
    int want = prefab.limit > 0 ? std::min(settings.preload, prefab.limit) : settings.preload;
    while (static_cast<int>(prefab.all.size()) < want)
        if (MakeInstance(prefab, index) == nullptr) break;
}

int Pool::InstanceCount(const GameObject* templateObject) const {
    Prefab* prefab = FindPrefab(templateObject);
    if (prefab == nullptr) return 0;
    return static_cast<int>(std::count_if(prefab->all.begin(), prefab->all.end(),
                                          [](const Ref<PooledObject>& m) { return m.IsAlive(); }));
}

// All instances that are out are returned first, so their OnDespawned hooks run before anything is
// destroyed. A second call does nothing.
void Pool::Retire() {
    if (retired) return;
    pending.clear();
    for (auto& prefab : prefabs)
        for (auto& ref : prefab->all)
            if (PooledObject* mark = ref.Get()) Return(mark);
    // Set before the destruction, so that a Spawn or delayed Despawn made by code running during
    // it is refused.
    retired = true;
    for (auto& prefab : prefabs) {
        for (auto& ref : prefab->all)
            if (PooledObject* mark = ref.Get()) DestroyImmediate(mark->gameObject());
        prefab->all.clear();
        prefab->idle.clear();
    }
    if (GameObject* go = root.Get()) DestroyImmediate(go);
    MarkDestroyed();
}

}  // namespace eng
