// The thread a simulated service calls back on, and when. Every callback is
// posted with a delay in engine seconds (unscaled game time, never the wall
// clock) and is due once that much has passed; each frame, at the frame's
// input step, the main thread pumps every service and what is due runs by
// the service's mode:
//   FreeWorker      on the service's own thread, as soon as it is due, while
//                   the main thread goes on (real concurrency, for
//                   ThreadSanitizer);
//   LockstepWorker  on the service's own thread, all that is due in one batch
//                   at the pump while the main thread waits: deterministic;
//   MainLoop        on the main thread, at the pump;
//   Manual          only when a test releases it, on the releasing thread.
// A callback posted for the main thread (a main-thread continuation) runs on
// the main thread at the pump in every mode but Manual. Callbacks run in due
// order, then posting order; one posted while a pump runs waits for the next
// frame. An exception escaping a callback is logged and the thread lives on.
// A lockstep callback must not wait for the main thread: it is waiting for
// the callback.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/device/ServiceTask.h"

namespace eng {

enum class SdkThreadMode { FreeWorker, LockstepWorker, MainLoop, Manual };
ENG_ENUM(SdkThreadMode, FreeWorker, LockstepWorker, MainLoop, Manual)

// A callback waiting to be delivered, as the state hash and tests see it.
struct PendingCallback {
    uint64_t seq = 0;
    double due = 0;
    std::string what;
    bool onMain = false;
};

class ServiceThread final : public TaskExecutor, public std::enable_shared_from_this<ServiceThread> {
public:
    // Made shared, so the frame pump and tasks can hold it; registers with the pump.
    static std::shared_ptr<ServiceThread> Create(std::string service, SdkThreadMode mode);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    const std::string& service() const { return name; }
    SdkThreadMode mode() const { return currentMode.load(); }
    // Pending callbacks stay; a worker starts or stops as the mode needs.
    void SetMode(SdkThreadMode mode);

    // Any thread. Runs `work` `delaySeconds` of engine time from now; `what`
    // names it in the journal and in Pending().
    void Post(std::string what, double delaySeconds, std::function<void()> work);
    // The same, on the main thread (Manual mode: on the releasing thread).
    void PostToMain(std::string what, double delaySeconds, std::function<void()> work);
    // A task's continuations, due at once.
    void RunOnService(std::string what, std::function<void()> work) override;
    void RunOnMain(std::string what, std::function<void()> work) override;

    // Main thread: delivers what is due by `now` (engine seconds), as the mode says.
    void Pump(double now);
    // Manual mode: runs the first `count` pending callbacks in order, whatever
    // their due time, on the calling thread; returns how many ran.
    size_t Release(size_t count = SIZE_MAX);
    // Manual mode: runs those due by the latest pump's time.
    size_t ReleaseDue();

    // In delivery order.
    std::vector<PendingCallback> Pending() const;
    size_t PendingCount() const;
    // Drops every pending callback (a test's or a world's end).
    void Clear();
    // Whether the calling thread is this service's worker.
    bool OnWorker() const;
    // Engine seconds as of the latest pump (or the current frame on the main thread).
    double Now() const;

    // The time every service pumps against; set by the frame pump.
    static void PumpAll(double now, int64_t frame);
    // Main thread of a world: that world pumps every service at its input step from now on.
    static void AttachPump();
    // The frame the latest pump belongs to (-1 before any), for the journal.
    static int64_t Frame();
    // Whether the calling thread is the one that pumps.
    static bool OnPumpThread();
    // Whether the calling thread is some service's worker.
    static bool OnAnyWorker();

private:
    struct Item {
        uint64_t seq;
        double due;
        std::string what;
        bool onMain;
        std::function<void()> work;
    };

    ServiceThread(std::string service, SdkThreadMode mode);
    static bool NeedsWorker(SdkThreadMode mode);
    void Add(std::string what, double delaySeconds, bool onMain, std::function<void()> work);
    void Run(Item& item);
    void StartWorker();
    void StopWorker();
    void WorkerLoop();
    // Takes, in order, the items due by `now` and posted before `limit`.
    void TakeDue(double now, uint64_t limit, std::vector<Item>& out);

    std::string name;
    std::atomic<SdkThreadMode> currentMode;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable batchDone;
    std::vector<Item> items;  // kept sorted by (due, seq)
    uint64_t nextSeq = 1;
    std::atomic<double> now{0};
    // Lockstep: the batch the worker runs while the pump waits.
    std::vector<Item> batch;
    bool batchReady = false;
    // Free mode: the latest time the worker may run to.
    double freeLimit = 0;
    bool stopping = false;
    std::thread worker;
    std::atomic<std::thread::id> workerId{};
    // Reused by the pump, so an idle frame allocates nothing.
    std::vector<Item> due;
};

}  // namespace eng
