// The running world: objects and their life cycle, the frame loop and clocks,
// routines, named timers, deferred destruction, scenes and resources. One
// runtime is current at a time; the application and each test make their own.
//
// One frame (Step):
//   1. clocks advance (time is as of the start of the frame)
//   2. input hooks
//   3. fixed steps of 0.02 s scaled time with their hooks (physics, triggers)
//   4. scene loads and unloads progress; finished loads wake their objects
//   5. Start of components enabled since the last frame
//   6. Update of every started, enabled component on an active object
//   7. routines, then named timers (due-time order, then scheduling order)
//   8. the engine's steps, in this fixed order whichever module was used
//      first: tweens, navigation agents, character capsules, animators,
//      pools, audio
//   9. LateUpdate
//  10. camera rigs, so they follow where the late updates left their targets
//  11. end of frame: delayed and deferred destruction
//  12. render hooks
// Within a phase, components run in creation order and hooks in the order
// they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace eng {

class Asset;

namespace detail {
struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    int64_t suspendedFrame = -1;
    bool running = false;
    bool stopped = false;
    bool done = false;
};
}  // namespace detail

// Where a module's per-frame work runs (see the frame order above).
enum class FramePhase {
    Input,
    FixedStep,
    Tweens,
    NavAgents,
    CharacterCapsules,
    Animators,
    Pools,
    Audio,
    CameraRigs,
    Render
};

// Engine modules that keep per-world state (physics, tweens, ...) derive from this.
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame with this much unscaled time.
    void Step(float unscaledDeltaSeconds);
    void RunFrames(int frames, float unscaledDeltaSeconds);
    // Advance until `seconds` of unscaled time have passed.
    void RunFor(double seconds, float unscaledDeltaSeconds);

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    void SetAssetsDir(std::string dir) { assetsDir = std::move(dir); }
    const std::string& AssetsDir() const { return assetsDir; }
    // A folder of files made at build time (generated sounds), searched after the assets folder.
    void AddGeneratedAssetsDir(std::string dir) { generatedAssetsDirs.push_back(std::move(dir)); }
    // Full path of a file given from the assets folder: the assets folder's
    // own, else the first generated folder's that has it; "" when none has it.
    std::string FindAssetFile(const std::string& relative) const;

    // Objects of this name in creation order, templates and objects destroyed
    // this frame included; empty when there is none.
    const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;

    // Per-world state of an engine module, made on first use.
    template <class S>
    S& Get() {
        auto key = std::type_index(typeid(S));
        auto it = subsystems.find(key);
        if (it == subsystems.end()) it = subsystems.emplace(key, std::make_unique<S>()).first;
        return static_cast<S&>(*it->second);
    }

    static constexpr double kFixedDelta = 0.02;

    // ---- engine internals, used by the core's own classes ----
    struct Clock {
        float delta = 0;
        float unscaledDelta = 0;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        int64_t fixedSteps = 0;
        float scale = 1;
        int64_t frame = 0;
        double realStart = 0;
    } clock;

    struct SceneRecord {
        int handle = 0;
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
        int64_t loadSerial = 0;
        std::vector<GameObject*> roots;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
        Json data;
        bool parsed = false;
    };
    struct PendingUnload {
        int handle;
        std::shared_ptr<AsyncOperation> op;
    };
    struct Timer {
        uint64_t seq;
        Ref<Component> owner;
        std::string name;
        double due;
        double period;  // < 0: one shot
        std::function<void()> work;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<GameObject>>
        objects;                         // creation order; destroyed ones leave at the end of the frame
    std::vector<Component*> updateList;  // creation order; null once destroyed
    size_t updateHoles = 0;              // nulls in updateList
    // The update list less the components known to have neither Update nor LateUpdate.
    std::vector<Component*> tickList;
    size_t tickHoles = 0;
    size_t destroyedObjects = 0;  // marked destroyed since the last end of frame
    std::vector<Ref<Component>> startQueue;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks;
    uint64_t nextTaskId = 1;
    // Timers stay where they are until the end of the frame, so a firing one runs in place.
    std::vector<std::unique_ptr<Timer>> timers;
    // Min-heap of (due, seq): one entry per armed timer; rebuilt when timers leave.
    struct TimerEntry {
        double due;
        uint64_t seq;
        Timer* timer;
    };
    std::vector<TimerEntry> timerQueue;
    std::vector<TimerEntry> timerDeferred;
    uint64_t nextTimerSeq = 1;
    struct RealCall {
        uint64_t id;
        double due;  // unscaled time
        std::function<void()> work;
    };
    std::vector<RealCall> realCalls;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<SceneRecord>> scenes;
    int nextSceneHandle = 1;
    int activeScene = 0;
    int64_t nextLoadSerial = 1;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    int loadFrames = 2;
    std::vector<std::string> buildList;
    Event<Scene, LoadSceneMode> sceneLoaded;
    std::map<std::string, Object*> resourceCache;
    // Files that were there but refused, by path, with their size and change
    // time: asked again, one is read again only once it has changed.
    std::map<std::string, std::pair<uintmax_t, int64_t>> refusedResources;
    std::vector<std::unique_ptr<Object>> resourceOwners;
    std::string assetsDir;
    std::vector<std::string> generatedAssetsDirs;
    struct Hook {
        int id;  // 0 once removed during a phase; dropped after it
        FramePhase phase;
        std::function<void()> fn;
    };
    // Hooks stay put while a phase runs them, so one may add or remove hooks.
    std::vector<std::unique_ptr<Hook>> hooks;
    int nextHookId = 1;
    int hookDepth = 0;
    bool hooksRemoved = false;
    std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems;
    // Objects by name, for lookups by name that would otherwise walk every
    // object; looked up only, never iterated.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> named;
    struct Scratch {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
    };
    std::vector<std::unique_ptr<Scratch>> scratch;
    size_t scratchDepth = 0;
    Scratch& LeaseScratch();
    bool tearingDown = false;

    static constexpr int kPersistentScene = -1;

    SceneRecord* FindScene(int handle);
    int EnsureActiveScene();
    GameObject* NewObject(std::string name, int sceneHandle, bool templateObject);
    void NameObject(GameObject* go, std::string name);
    void ForgetName(GameObject* go);
    void RegisterComponent(Component* c);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void MoveToScene(GameObject* go, int sceneHandle);

    // Life cycle.
    void Activate(GameObject* root);    // subtree became active in hierarchy
    void Deactivate(GameObject* root);  // subtree became inactive
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(Object* o);
    void DestroyObjectTree(GameObject* go);
    void MarkTreeDestroyed(GameObject* go);
    void ClearUpdateSlot(Component* c);
    void DropTick(Component* c);
    void DestroySingleComponent(Component* c);
    void EndOfFrame();
    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FramePhase phase);
    void FireTimers();
    void StepScenes();

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void ResumeTask(detail::RoutineTask& task);
    void StopTask(detail::RoutineTask& task);
    void StopRoutinesOf(const Component* owner);
    void StepRoutines();
    detail::RoutineTask* FindTask(uint64_t id);

    // Timers.
    void AddTimer(Component* owner, std::string name, double delay, double period,
                  std::function<void()> work);
    void CancelTimers(const Component* owner, const std::string* name);
    bool HasTimer(const Component* owner, const std::string* name) const;

    // Data.
    GameObject* BuildTree(const Json& node, SerialContext& ctx, int sceneHandle, Transform* parent,
                          bool templateObject);
    void ReadTreeFields(const Json& node, GameObject* go, SerialContext& ctx);
    Json WriteTree(GameObject* go, SerialContext& ctx);
    GameObject* Clone(GameObject* original, Transform* parent, std::map<const Object*, Object*>* mapping);
    Object* LoadResource(const std::string& path);
    Object* BuildResource(const std::string& path, const std::string& file);
    void ActivateNewTree(GameObject* root);
};

// Runs `fn`, logging and swallowing anything it throws: one failing hook
// never stops the frame.
void SafeCall(const Object* who, const char* what, const std::function<void()>& fn);

// True on the thread that made the current runtime.
bool IsMainThread();

// One-shot call after `seconds` of unscaled time, owned by no component.
uint64_t CallAfterRealSeconds(double seconds, std::function<void()> work);
void CancelRealCall(uint64_t id);

void Destroy(Object* object, double delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// Copies of a template or a live object tree. References that point inside the
// copied tree are rewired to the copies. Copies join the active scene.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// The copy's counterpart of a component of the original.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr) {
    if (original == nullptr || original->IsDestroyed()) return nullptr;
    Runtime& rt = Runtime::Current();
    std::map<const Object*, Object*> mapping;
    GameObject* copy = rt.Clone(original->gameObject(), parent, &mapping);
    if (copy == nullptr) return nullptr;
    if (parent == nullptr)
        copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                                  original->transform()->rotation());
    rt.ActivateNewTree(copy);
    auto it = mapping.find(original);
    return it == mapping.end() ? nullptr : static_cast<T*>(it->second);
}

// Components of loaded scenes, inactive objects included when asked; first
// found in object creation order, then component order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto& go : Runtime::Current().objects) {
        if (!go || go->IsTemplate() || go->IsDestroyed()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->template GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& go : Runtime::Current().objects) {
        if (!go || go->IsTemplate() || go->IsDestroyed()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->template GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace eng
