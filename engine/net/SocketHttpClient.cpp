#include "engine/net/SocketHttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpUrl.h"

namespace eng {

// Shared by the client and its worker threads. The client owns every worker
// thread and joins it: none is left running when the client goes.
struct SocketHttpClient::Workers {
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex;
    std::vector<Worker> workers;
    std::vector<HttpRequest> inFlight;

    // Joins the workers that have ended; call with `mutex` held.
    void ReapFinished() {
        std::erase_if(workers, [](Worker& w) {
            if (!w.finished->load(std::memory_order_acquire)) return false;
            w.thread.join();
            return true;
        });
    }
};

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> liveHttpWorkers{0};

// Without a time-out of its own a request may still not wait longer than this
// to connect: an abort cannot cut a connect short, and the client waits for
// its workers when it stops.
constexpr double kLongestConnectSeconds = 10;

// Lets an abort from another thread stop the worker's socket while it exists;
// an abort that comes before the worker has its client is remembered, so the
// worker gives up instead of running the whole request.
struct StopSlot {
    std::mutex mutex;
    httplib::Client* client = nullptr;
    bool stopped = false;
};

void SetTimeouts(httplib::Client& client, double seconds) {
    auto split = [](double limit, time_t& sec, time_t& usec) {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(limit));
        sec = static_cast<time_t>(us.count() / 1'000'000);
        usec = static_cast<time_t>(us.count() % 1'000'000);
    };
    time_t sec = 0, usec = 0;
    split(seconds > 0 ? std::min(seconds, kLongestConnectSeconds) : kLongestConnectSeconds, sec, usec);
    client.set_connection_timeout(sec, usec);
    if (seconds <= 0) return;
    split(seconds, sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
}

std::string ErrorText(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Cannot connect to destination host";
        case httplib::Error::Read:
            return "Cannot read the server's reply";
        case httplib::Error::Write:
            return "Cannot send the request";
        case httplib::Error::SSLConnection:
            return "Secure connection failed";
        case httplib::Error::SSLServerVerification:
            return "The server's certificate is not trusted";
        case httplib::Error::ConnectionTimeout:
            return "Request timeout";
        default:
            return "Network error: " + httplib::to_string(error);
    }
}

HttpResponse Run(const HttpUrl& url, const HttpOptions& options, StopSlot& slot) {
    HttpResponse out;
    const auto start = Clock::now();
    const bool limited = options.timeoutSeconds > 0;
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(limited ? options.timeoutSeconds : 0));
    bool tooLarge = false, late = false;

    httplib::Client client(url.origin);
    if (!client.is_valid()) {
        out.result = HttpResult::ConnectionError;
        out.error = "Unsupported address " + url.origin;
        return out;
    }
    SetTimeouts(client, options.timeoutSeconds);
    {
        std::lock_guard lock(slot.mutex);
        if (slot.stopped) {
            out.result = HttpResult::ConnectionError;
            out.error = "Request aborted";
            return out;
        }
        slot.client = &client;
    }
    auto stopped = [&] {
        std::lock_guard lock(slot.mutex);
        return slot.stopped;
    };
    auto onHeaders = [&](const httplib::Response& r) {
        if (stopped()) return false;
        out.status = r.status;
        if (r.has_header("Content-Length")) {
            const std::string length = r.get_header_value("Content-Length");
            char* end = nullptr;
            unsigned long long n = std::strtoull(length.c_str(), &end, 10);
            if (end != length.c_str() && n > options.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
        }
        return true;
    };
    auto onBody = [&](const char* data, size_t size) {
        if (stopped()) return false;
        if (limited && Clock::now() > deadline) {
            late = true;
            return false;
        }
        if (out.body.size() + size > options.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        out.body.append(data, size);
        return true;
    };
    httplib::Result result = client.Get(url.path, onHeaders, onBody);
    {
        std::lock_guard lock(slot.mutex);
        slot.client = nullptr;
    }

    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (tooLarge) {
        out.result = HttpResult::DataProcessingError;
        out.error = "Body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        out.body.clear();
    } else if (!result) {
        out.result = HttpResult::ConnectionError;
        // The socket reports a time-out as a failed read or connect; the clock tells them apart.
        out.timedOut = late || result.error() == httplib::Error::ConnectionTimeout ||
                       (limited && elapsed >= options.timeoutSeconds * 0.95);
        out.error = out.timedOut ? "Request timeout" : ErrorText(result.error());
        out.body.clear();
    } else {
        out.status = result->status;
        out.result = out.status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
        if (out.status >= 400) out.error = "HTTP/1.1 " + std::to_string(out.status) + " " + result->reason;
    }
    return out;
}

}  // namespace

SocketHttpClient::SocketHttpClient() : workers(std::make_shared<Workers>()) {}

SocketHttpClient::~SocketHttpClient() {
    AbortAll();
}

void SocketHttpClient::AbortAll() {
    std::vector<HttpRequest> pending;
    std::vector<Workers::Worker> running;
    {
        std::lock_guard lock(workers->mutex);
        pending = workers->inFlight;
        running = std::move(workers->workers);
        workers->workers.clear();
    }
    for (const HttpRequest& r : pending) r.Abort();
    // Aborted sockets end at once; a worker still connecting ends within its
    // connect limit. Either way it is gone before anything it uses is.
    for (Workers::Worker& w : running) w.thread.join();
}

int SocketHttpClient::LiveWorkers() {
    return liveHttpWorkers.load();
}

HttpRequest SocketHttpClient::Get(const std::string& url, const HttpOptions& options) {
    HttpRequest request = HttpRequest::Pending(url);
    auto parsed = HttpUrl::Parse(url);
    if (!parsed) {
        HttpResponse refused;
        refused.result = HttpResult::ConnectionError;
        refused.error = "Unsupported address";
        request.Complete(std::move(refused));
        return request;
    }
    auto slot = std::make_shared<StopSlot>();
    request.SetAbortHandler([slot] {
        std::lock_guard lock(slot->mutex);
        slot->stopped = true;
        if (slot->client != nullptr) slot->client->stop();
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(workers->mutex);
    workers->ReapFinished();
    workers->inFlight.push_back(request);
    liveHttpWorkers.fetch_add(1);
    std::thread thread([request, url = *parsed, options, slot, finished, w = workers] {
        request.Complete(Run(url, options, *slot));
        {
            std::lock_guard lock(w->mutex);
            std::erase_if(w->inFlight, [&](const HttpRequest& r) { return r.Done(); });
        }
        liveHttpWorkers.fetch_sub(1);
        finished->store(true, std::memory_order_release);
    });
    workers->workers.push_back({std::move(thread), std::move(finished)});
    return request;
}

}  // namespace eng
