// The engine's HTTP client with a record of every request the game sends, or
// a canned answer in its place. Real requests answer on worker threads, so
// WaitAnswered blocks on the sockets (bounded) before a test steps a frame.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/SocketHttpClient.h"

class RecordingHttp final : public eng::HttpClient {
public:
    eng::HttpRequest Get(const std::string& url, const eng::HttpOptions& options = {}) override {
        urls.push_back(url);
        timeouts.push_back(options.timeoutSeconds);
        eng::HttpRequest request;
        if (canned) {
            request = eng::HttpRequest::Pending(url);
            request.Complete(*canned);
        } else {
            request = socket.Get(url, options);
        }
        requests.push_back(request);
        return request;
    }

    int InFlight() const {
        int n = 0;
        for (const auto& r : requests) n += r.Done() ? 0 : 1;
        return n;
    }

    // True once every request sent so far has its answer.
    bool WaitAnswered() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (InFlight() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::optional<eng::HttpResponse> canned;
    std::vector<std::string> urls;
    std::vector<double> timeouts;
    std::vector<eng::HttpRequest> requests;

private:
    eng::SocketHttpClient socket;
};
