#include "engine/net/SocketHttpClient.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpUrl.h"

namespace eng {

// Shared by the client and its worker threads, so a worker that outlives the
// client still has somewhere to report.
struct SocketHttpClient::Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::vector<HttpRequest> inFlight;
};

namespace {

using Clock = std::chrono::steady_clock;

// Lets an abort from another thread stop the worker's socket while it exists;
// an abort that comes before the worker has its client is remembered, so the
// worker gives up instead of running the whole request.
struct StopSlot {
    std::mutex mutex;
    httplib::Client* client = nullptr;
    bool stopped = false;
};

void SetTimeouts(httplib::Client& client, double seconds) {
    if (seconds <= 0) return;
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
    time_t sec = static_cast<time_t>(us.count() / 1'000'000);
    time_t usec = static_cast<time_t>(us.count() % 1'000'000);
    client.set_connection_timeout(sec, usec);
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
    std::vector<HttpRequest> pending;
    {
        std::lock_guard lock(workers->mutex);
        pending = workers->inFlight;
    }
    for (const HttpRequest& r : pending) r.Abort();
    // Aborted sockets end at once; a worker still stuck connecting is left to
    // finish on its own rather than hold up the shutdown.
    std::unique_lock lock(workers->mutex);
    workers->idle.wait_for(lock, std::chrono::seconds(2), [&] { return workers->running == 0; });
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
    {
        std::lock_guard lock(workers->mutex);
        ++workers->running;
        workers->inFlight.push_back(request);
    }
    std::thread([request, url = *parsed, options, slot, w = workers] {
        request.Complete(Run(url, options, *slot));
        std::lock_guard lock(w->mutex);
        std::erase_if(w->inFlight, [&](const HttpRequest& r) { return r.Done(); });
        --w->running;
        w->idle.notify_all();
    }).detach();
    return request;
}

}  // namespace eng
