/*
 * Delivers posted callbacks by due time, on a worker or on the pumping thread. Add sorts each
 * callback into items; once a frame PumpAll gives the engine time to the registered services, and
 * Pump takes out what is due and runs it or hands it to WorkerLoop through batch. In free mode the
 * worker picks from items itself, up to freeLimit. The lock guards items, batch and the flags
 * around them, and it is released before a callback runs, so that callbacks may post more work.
 */
#include "engine/sdk/ServiceThread.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/SdkJournal.h"

namespace eng {

namespace {

// Due times are sums of doubles, so one can land a hair above the pump's time: 0.1 + 0.2 is
// slightly more than 0.3. The slack keeps such a callback from slipping a frame.
constexpr double kDueSlack = 1e-9;

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::weak_ptr<ServiceThread>>& Registry() {
    static std::vector<std::weak_ptr<ServiceThread>> registry;
    return registry;
}

std::atomic<int64_t> pumpFrame{-1};
thread_local bool serviceWorker = false;
std::atomic<std::thread::id> pumpThread{};

// Pumps every service at the input step of each frame of the world it was made in.
class SdkFramePump final : public Subsystem {
public:
    SdkFramePump() {
        Runtime::Current().AddPhaseHook(FramePhase::Input, [] {
            const Runtime::Clock& c = Runtime::Current().clock;
            ServiceThread::PumpAll(c.unscaledTime, c.frame);
        });
    }
};

// On the main thread of a world: makes sure that world pumps the services.
void EnsurePump() {
    if (Runtime* rt = Runtime::TryCurrent(); rt != nullptr && rt->mainThread == std::this_thread::get_id()) {
        pumpThread.store(rt->mainThread);
        rt->Get<SdkFramePump>();
    }
}

bool Earlier(const PendingCallback& a, double due, uint64_t seq) {
    return a.due < due || (a.due == due && a.seq < seq);
}

}  // namespace

std::shared_ptr<ServiceThread> ServiceThread::Create(std::string service, SdkThreadMode mode) {
    std::shared_ptr<ServiceThread> thread(new ServiceThread(std::move(service), mode));
    {
        std::lock_guard guard(RegistryLock());
        // The registry holds weak pointers, so it does not keep a service alive; the entries of
        // those gone are swept out here.
        std::erase_if(Registry(), [](const std::weak_ptr<ServiceThread>& w) { return w.expired(); });
        Registry().push_back(thread);
    }
    if (pumpThread.load() == std::thread::id{} || OnPumpThread()) EnsurePump();
    thread->SetMode(mode);
    return thread;
}

ServiceThread::ServiceThread(std::string service, SdkThreadMode mode)
    : name(std::move(service)), currentMode(mode) {}

ServiceThread::~ServiceThread() {
    StopWorker();
}

bool ServiceThread::NeedsWorker(SdkThreadMode mode) {
    return mode == SdkThreadMode::FreeWorker || mode == SdkThreadMode::LockstepWorker;
}

void ServiceThread::SetMode(SdkThreadMode mode) {
    currentMode.store(mode);
    bool waiting;
    {
        // StartWorker and StopWorker take this lock themselves, so it must be let go before they
        // are called.
        std::lock_guard guard(lock);
        waiting = !items.empty();
    }
    // A worker starts with the first callback it has to deliver.
    if (!NeedsWorker(mode))
        StopWorker();
    else if (waiting)
        StartWorker();
    wake.notify_all();
}

void ServiceThread::Post(std::string what, double delaySeconds, std::function<void()> work) {
    Add(std::move(what), delaySeconds, false, std::move(work));
}

void ServiceThread::PostToMain(std::string what, double delaySeconds, std::function<void()> work) {
    Add(std::move(what), delaySeconds, true, std::move(work));
}

void ServiceThread::RunOnService(std::string what, std::function<void()> work) {
    Post(std::move(what), 0, std::move(work));
}

void ServiceThread::RunOnMain(std::string what, std::function<void()> work) {
    PostToMain(std::move(what), 0, std::move(work));
}

void ServiceThread::Add(std::string what, double delaySeconds, bool onMain, std::function<void()> work) {
    if (OnPumpThread()) EnsurePump();
    const double due = Now() + std::max(0.0, delaySeconds);
    {
        std::lock_guard guard(lock);
        Item item{nextSeq++, due, std::move(what), onMain, std::move(work)};
        // upper_bound lands after equal due times, which keeps the posting order: a 2 added to 1,
        // 2, 2, 3 goes in just before the 3.
        auto at = std::upper_bound(items.begin(), items.end(), due,
                                   [](double d, const Item& i) { return d < i.due; });
        items.insert(at, std::move(item));
    }
    if (NeedsWorker(mode())) StartWorker();
    wake.notify_all();
}

double ServiceThread::Now() const {
    // On the pump thread the frame's clock may already be ahead of the last pump, so it is read
    // directly; other threads get the time that pump stored.
    if (OnPumpThread())
        if (Runtime* rt = Runtime::TryCurrent()) return rt->clock.unscaledTime;
    return now.load();
}

// The caller holds the lock. Taken items leave gaps that the kept ones move down to fill: with due
// times 1, 2, 5, 7 and t = 2, the first two go to out, 5 moves to index 0 and 7 to index 1, and
// the resize leaves two.
void ServiceThread::TakeDue(double t, uint64_t limit, std::vector<Item>& out) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.due <= t + kDueSlack && item.seq < limit)
            out.push_back(std::move(item));
        else {
            if (kept != i) items[kept] = std::move(item);
            ++kept;
        }
        if (item.due > t + kDueSlack) {
            // The rest are later still; close the gap and stop.
            for (size_t j = i + 1; j < items.size(); ++j) items[kept++] = std::move(items[j]);
            break;
        }
    }
    items.resize(kept);
}

void ServiceThread::Pump(double t) {
    // Stored in Manual mode too, since ReleaseDue runs up to this time.
    now.store(t);
    const SdkThreadMode m = mode();
    if (m == SdkThreadMode::Manual) return;
    {
        std::lock_guard guard(lock);
        if (items.empty()) return;
        if (m == SdkThreadMode::FreeWorker) {
            freeLimit = t;
            // Only the main thread's share is taken here; the worker takes its own.
            size_t kept = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].onMain && items[i].due <= t + kDueSlack)
                    due.push_back(std::move(items[i]));
                else {
                    if (kept != i) items[kept] = std::move(items[i]);
                    ++kept;
                }
            }
            items.resize(kept);
        } else {
            // The set is fixed before any of its callbacks runs, so what they post stays in items
            // until a later pump.
            TakeDue(t, nextSeq, due);
        }
    }
    if (m == SdkThreadMode::FreeWorker) wake.notify_all();
    size_t i = 0;
    while (i < due.size()) {
        if (due[i].onMain || m == SdkThreadMode::MainLoop) {
            Run(due[i]);
            ++i;
            continue;
        }
        // A run of worker callbacks goes over in one batch while the main thread waits.
        std::unique_lock guard(lock);
        while (i < due.size() && !due[i].onMain) batch.push_back(std::move(due[i++]));
        batchReady = true;
        wake.notify_all();
        // The worker clears batchReady once the whole batch has run. StopWorker moves the thread
        // object out, so joinable turns false and the pump is not left waiting for a worker that
        // is leaving.
        batchDone.wait(guard, [&] { return !batchReady || !worker.joinable(); });
        if (batchReady) {
            // The worker is gone (its mode changed meanwhile): run the rest here.
            batchReady = false;
            std::vector<Item> left = std::move(batch);
            batch.clear();
            guard.unlock();
            for (Item& item : left) Run(item);
        }
    }
    due.clear();
}

size_t ServiceThread::Release(size_t count) {
    std::vector<Item> taken;
    {
        std::lock_guard guard(lock);
        const size_t n = std::min(count, items.size());
        taken.reserve(n);
        // Taken out first and run after the lock is released, so callbacks posted by these do not
        // count towards the total and stay pending.
        for (size_t i = 0; i < n; ++i) taken.push_back(std::move(items[i]));
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (Item& item : taken) Run(item);
    return taken.size();
}

size_t ServiceThread::ReleaseDue() {
    std::vector<Item> taken;
    {
        std::lock_guard guard(lock);
        TakeDue(now.load(), nextSeq, taken);
    }
    for (Item& item : taken) Run(item);
    return taken.size();
}

std::vector<PendingCallback> ServiceThread::Pending() const {
    std::lock_guard guard(lock);
    std::vector<PendingCallback> out;
    out.reserve(items.size() + batch.size());
    for (const Item& i : items) out.push_back({i.seq, i.due, i.what, i.onMain});
    for (const Item& i : batch) out.push_back({i.seq, i.due, i.what, i.onMain});
    std::sort(out.begin(), out.end(),
              [](const PendingCallback& a, const PendingCallback& b) { return Earlier(a, b.due, b.seq); });
    return out;
}

size_t ServiceThread::PendingCount() const {
    std::lock_guard guard(lock);
    return items.size() + batch.size();
}

void ServiceThread::Clear() {
    std::vector<Item> dropped;
    {
        std::lock_guard guard(lock);
        dropped.swap(items);
    }
    // The work goes out of scope here, outside the lock: it may own the service.
}

bool ServiceThread::OnWorker() const {
    return workerId.load() == std::this_thread::get_id();
}

void ServiceThread::Run(Item& item) {
    SdkJournal::RecordCallback(name, item.what);
    // An exception that left the worker's function would end the program, so it is caught and
    // logged here.
    try {
        item.work();
    } catch (const std::exception& e) {
        Log::Error(name + ": a callback threw (" + item.what + "): " + e.what());
    } catch (...) {
        Log::Error(name + ": a callback threw (" + item.what + ")");
    }
    // Frees what the callback captured right away, rather than when the list holding the item is
    // cleared.
    item.work = nullptr;
}

void ServiceThread::StartWorker() {
    std::lock_guard guard(lock);
    if (worker.joinable()) return;
    // An earlier stop left this true, and a new worker would return at once.
    stopping = false;
    worker = std::thread([this] { WorkerLoop(); });
}

void ServiceThread::StopWorker() {
    std::thread leaving;
    {
        std::lock_guard guard(lock);
        if (!worker.joinable()) return;
        stopping = true;
        // Moving the thread out under the lock lets the join happen outside it. The worker needs
        // the lock to wake and see stopping, so joining with it held would never end.
        leaving = std::move(worker);
    }
    wake.notify_all();
    batchDone.notify_all();
    if (leaving.get_id() == std::this_thread::get_id())
        leaving.detach();  // the last owner let go inside one of its own callbacks
    else
        leaving.join();
    workerId.store(std::thread::id{});
}

void ServiceThread::WorkerLoop() {
    workerId.store(std::this_thread::get_id());
    serviceWorker = true;
    std::unique_lock guard(lock);
    auto freeDue = [&]() -> std::vector<Item>::iterator {
        if (currentMode.load() != SdkThreadMode::FreeWorker) return items.end();
        return std::find_if(items.begin(), items.end(),
                            [&](const Item& i) { return !i.onMain && i.due <= freeLimit + kDueSlack; });
    };
    while (true) {
        wake.wait(guard, [&] { return stopping || batchReady || freeDue() != items.end(); });
        // Checked before batchReady, so a batch not yet picked up is left for the waiting pump to
        // run itself.
        if (stopping) return;
        if (batchReady) {
            std::vector<Item> work = std::move(batch);
            batch.clear();
            guard.unlock();
            for (Item& item : work) Run(item);
            work.clear();
            guard.lock();
            if (batch.empty()) batch = std::move(work);  // keeps the room for the next batch
            // Cleared only after the whole batch has run, since the pump goes on as soon as it
            // sees this.
            batchReady = false;
            batchDone.notify_all();
            continue;
        }
        // One item is taken at a time, so a stop or a change of mode takes effect between two
        // callbacks.
        auto it = freeDue();
        Item item = std::move(*it);
        items.erase(it);
        guard.unlock();
        Run(item);
        guard.lock();
    }
}

void ServiceThread::PumpAll(double t, int64_t frame) {
    pumpFrame.store(frame);
    pumpThread.store(std::this_thread::get_id());
    // Kept between frames so an idle pump allocates nothing.
    static std::vector<std::shared_ptr<ServiceThread>> live;
    {
        std::lock_guard guard(RegistryLock());
        // Strong pointers hold the services through the pump even if a callback lets go of one,
        // and the registry lock is released first so that a callback may create a service.
        for (const std::weak_ptr<ServiceThread>& w : Registry())
            if (auto s = w.lock()) live.push_back(std::move(s));
    }
    for (const std::shared_ptr<ServiceThread>& s : live) s->Pump(t);
    live.clear();
}

void ServiceThread::AttachPump() {
    EnsurePump();
}

int64_t ServiceThread::Frame() {
    return pumpFrame.load();
}

bool ServiceThread::OnAnyWorker() {
    return serviceWorker;
}

bool ServiceThread::OnPumpThread() {
    return pumpThread.load() == std::this_thread::get_id();
}

}  // namespace eng
