/*
 * Routes named messages from posting threads to components on the main thread. AddObserver and
 * RemoveObserver edit a table from name to observers, and a post copies the matching list and
 * queues a job that calls the handler on the observers' objects. Two locks are in play: Lock()
 * guards the shared centre and its pending creation, while tableLock guards the table of one
 * centre. Neither is held while work is queued or a handler runs, so handlers may call back into
 * the centre.
 */
#include "game/framework/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/MainThreadDispatcher.h"

namespace Orvik::Utilities {

// A function-local static is built on first use and is thread-safe. The mutex is not recursive, so
// Create relies on its caller's hold and must not take it again.
std::mutex& NotificationCenter::Lock() {
    static std::mutex lock;
    return lock;
}

NotificationCenter* NotificationCenter::DefaultCenter() {
    std::shared_future<void> made;
    bool ask = false;
    {
        std::lock_guard lock(Lock());
        if (NotificationCenter* live = defaultCenter.Get()) return live;
        // The main thread creates the centre directly, because waiting would block the very thread
        // that has to run the queued request.
        if (eng::IsMainThread()) return Create();
        if (eng::Runtime::TryCurrent() == nullptr) {
            eng::Log::Error("NotificationCenter: no runtime to make the default centre in");
            return nullptr;
        }
        // Only the first waiting thread makes the promise and queues a request; later ones share
        // its future.
        if (!pendingCreation) {
            pendingCreation.emplace();
            created = pendingCreation->get_future().share();
            ask = true;
        }
        made = created;
    }
    // Queued outside the lock: the drain holds the queue's lock and may itself
    // ask for the centre.
    if (ask) MainThreadDispatcher::RunOnMainThread([] { DefaultCenter(); });
    // Waiting happens without the lock, which the main thread needs in order to create the centre
    // and fulfil the promise.
    made.wait();
    std::lock_guard lock(Lock());
    return defaultCenter.Get();
}

NotificationCenter* NotificationCenter::Create() {
    auto* go = eng::GameObject::Create("Default Notification Center");
    defaultCenter = go->AddComponent<NotificationCenter>();
    eng::DontDestroyOnLoad(go);
    // Waiters hold their own copies of the shared future, so the promise can be dropped once it is
    // fulfilled, leaving room for a later creation.
    if (pendingCreation) {
        pendingCreation->set_value();
        pendingCreation.reset();
    }
    return defaultCenter.Get();
}

void NotificationCenter::AddObserver(eng::Component* observer, const std::string& name) {
    if (name.empty()) {
        eng::Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    std::lock_guard lock(tableLock);
    auto& list = notifications[name];
    // A repeated registration is ignored, so one observer is not listed twice under a name.
    if (std::find(list.begin(), list.end(), observer) == list.end()) list.emplace_back(observer);
}

void NotificationCenter::AddObserver(eng::Component* observer, const std::string& name, eng::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(eng::Component* observer, const std::string& name) {
    std::lock_guard lock(tableLock);
    auto it = notifications.find(name);
    if (it == notifications.end()) return;
    std::erase_if(it->second, [observer](const auto& ref) { return ref == observer; });
    if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(eng::Component* sender, const std::string& name) {
    PostNotification(sender, name, std::any());
}

void NotificationCenter::PostNotification(eng::Component* sender, const std::string& name, std::any data) {
    PostNotification(Notification{sender, name, std::move(data)});
}

void NotificationCenter::PostNotification(const Notification& notification) {
    eng::Log::Info("PostNotification: " + notification.name);
    if (notification.name.empty()) {
        eng::Log::Info("Null name sent to PostNotification.");
        return;
    }
    std::vector<eng::Ref<eng::Component>> observers;
    {
        // Copied under the lock and queued outside it: the drain holds the
        // queue's lock and may add or remove observers.
        std::lock_guard lock(tableLock);
        auto it = notifications.find(notification.name);
        if (it != notifications.end()) observers = it->second;
    }
    if (observers.empty()) {
        eng::Log::Info("Notify list not found in PostNotification.");
        return;
    }
    std::string handler = notification.name;
    // The table is searched by the full name but the handler is the part after the last dot:
    // "Shop.Item.OnBuy" calls "OnBuy", and a name without a dot is used whole.
    if (auto dot = handler.rfind('.'); dot != std::string::npos) handler = handler.substr(dot + 1);
    // Everything is captured by value, since the job can outlive this call. An observer removed
    // after the copy was taken is still in this delivery.
    MainThreadDispatcher::RunOnMainThread([observers, handler, notification] {
        for (const auto& ref : observers) {
            eng::Component* observer = ref.Get();
            if (observer == nullptr) continue;
            // Sent by name to the observer's object: every component that has the handler gets it.
            eng::GameObject* go = observer->gameObject();
            for (int i = 0; i < go->ComponentCount(); ++i) {
                eng::Component* c = go->ComponentAt(i);
                if (auto* op = c->Type().FindOperation<const Notification&>(handler)) (*op)(c, notification);
            }
        }
    });
}

}  // namespace Orvik::Utilities
