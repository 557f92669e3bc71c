/*
 * Runs the HTTP client against a loopback server and checks how outcomes are reported: success,
 * error status, network failure, time-out, oversized body, abort and shutdown. Replies come in on
 * worker threads, so tests that wait step engine frames until the request is done. Most requests
 * go through the shared client in NetServices; the shutdown test also makes a client of its own to
 * see it destroyed. The last two tests need no server and check address splitting and the
 * replaceable reachability object.
 */
#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpUrl.h"
#include "engine/net/NetServices.h"
#include "engine/net/SocketHttpClient.h"
#include "support/EngineFixture.h"

namespace {

using eng::HttpResult;

// Has no behaviour of its own; it is there to own the coroutines a test starts.
class RoutineHost : public eng::Behaviour {
    ENG_TYPE(RoutineHost, eng::Behaviour)
};

class HttpClientTest : public EngineTest {
public:
    // Steps frames until `done` holds; the worker threads answer in real time,
    // so this is bounded by a real deadline well above any answer here.
    template <class Pred>
    bool FramesUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Stepping frames here lets coroutines on this thread move on while the loop waits;
            // the yield then gives the worker threads a turn.
            Frame();
            std::this_thread::yield();
        }
        return true;
    }

    // Missing the deadline is a non-fatal failure, so the response is still returned and the
    // caller's own checks run on it.
    eng::HttpResponse Answer(const std::string& url, const eng::HttpOptions& options = {}) {
        eng::HttpRequest request = eng::NetServices::Http().Get(url, options);
        EXPECT_TRUE(FramesUntil([&] { return request.Done(); })) << url;
        return request.Response();
    }

    LoopbackServer server;
};

// The address is taken by value because the coroutine outlives the temporary string it is started
// with. The two references must stay alive until it finishes, which the test ensures by waiting
// for the flags before its locals go.
eng::Routine Fetch(std::string url, eng::HttpResponse& out, bool& finished) {
    eng::HttpRequest request = eng::NetServices::Http().Get(url, {.timeoutSeconds = 3});
    co_await request.Wait();
    out = request.Response();
    // Set last, so a true flag means the response is already stored.
    finished = true;
}

TEST_F(HttpClientTest, RoutinesAwaitSeveralRequestsInFlightAtOnce) {
    auto* host = eng::GameObject::Create("host")->AddComponent<RoutineHost>();
    eng::HttpResponse ok, fail, missing;
    bool okDone = false, failDone = false, missingDone = false;
    // The three are started before a frame is stepped, so they overlap instead of running one
    // after another.
    host->StartCoroutine(Fetch(server.Url("/api/ip"), ok, okDone));
    host->StartCoroutine(Fetch(server.Url("/fail"), fail, failDone));
    host->StartCoroutine(Fetch(server.Url("/nothing-here"), missing, missingDone));
    ASSERT_TRUE(FramesUntil([&] { return okDone && failDone && missingDone; }));

    EXPECT_EQ(ok.result, HttpResult::Success);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"datetime":"2024-03-05T23:59:58.123456+07:00"})");
    EXPECT_EQ(ok.error, "");

    // An error status is still a full reply: status and body are kept, and the error text is the
    // status line.
    EXPECT_EQ(fail.result, HttpResult::ProtocolError);
    EXPECT_EQ(fail.status, 500);
    EXPECT_EQ(fail.body, "oops");
    EXPECT_EQ(fail.error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, NetworkFailuresAreToldFromErrorStatuses) {
    GarbageServer garbage;
    const int closed = LoopbackServer::ClosedPort();
    struct Case {
        std::string label, url;
        std::string error;
    };
    // Cutting four characters drops "http" from the server's address, so the last case speaks TLS
    // to the same plain port.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closed) + "/api/ip",
         "Cannot connect to destination host"},
        {"not HTTP", garbage.Url(), "Cannot read the server's reply"},
        {"TLS to a plain server", "https" + server.Url("/api/ip").substr(4), "Secure connection failed"},
    };
    for (const Case& c : cases) {
        eng::HttpResponse r = Answer(c.url, {.timeoutSeconds = 3});
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << c.label;
        EXPECT_EQ(r.error, c.error) << c.label;
        // Status 0 says no HTTP reply was read. With no time-out flagged either, the failure came
        // from the connection and not from the 3 second limit.
        EXPECT_EQ(r.status, 0) << c.label;
        EXPECT_FALSE(r.timedOut) << c.label;
    }
}

TEST_F(HttpClientTest, AStallPastTheTimeOutEndsAsATimedOutNetworkFailure) {
    const auto start = std::chrono::steady_clock::now();
    eng::HttpResponse r = Answer(server.Url("/stall"), {.timeoutSeconds = 0.2});
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.error, "Request timeout");
    // The lower bound leaves a little slack for timer precision. The upper one would catch a limit
    // of 0.2 rounded up to a whole second.
    EXPECT_GE(waited, 0.19);
    EXPECT_LT(waited, 0.9);
}

TEST_F(HttpClientTest, ABodyOverTheLimitIsRefusedWithOrWithoutALength) {
    for (const char* path : {"/big", "/big-chunked"}) {
        eng::HttpResponse r = Answer(server.Url(path), {.timeoutSeconds = 3, .maxBodyBytes = 1000});
        EXPECT_EQ(r.result, HttpResult::DataProcessingError) << path;
        EXPECT_EQ(r.error, "Body larger than 1000 bytes") << path;
        // None of the part already read is handed over.
        EXPECT_TRUE(r.body.empty()) << path;
    }
    // The limit is inclusive: a body of exactly that many bytes passes.
    eng::HttpResponse whole = Answer(server.Url("/big-chunked"), {.maxBodyBytes = LoopbackServer::kBigBody});
    EXPECT_EQ(whole.result, HttpResult::Success);
    EXPECT_EQ(whole.body.size(), LoopbackServer::kBigBody);
}

TEST_F(HttpClientTest, AnAbortedRequestEndsAtOnce) {
    eng::HttpRequest request = eng::NetServices::Http().Get(server.Url("/stall"));
    // The server holds this reply back, so the request cannot have finished by itself yet.
    EXPECT_FALSE(request.Done());
    EXPECT_EQ(request.Result(), HttpResult::InProgress);
    request.Abort();
    // No frame is stepped after the abort, so the request must be done by the time Abort returns.
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.Response().error, "Request aborted");
}

// A client that goes (or is stopped) with requests in flight ends them and
// joins its workers first: a worker left running while the program's exit
// handlers ran was the early-quit crash.
TEST_F(HttpClientTest, StoppingTheClientEndsItsRequestsAndLeavesNoWorkerRunning) {
    eng::NetServices::AbortRequests();  // what earlier tests left
    // The count is not tied to one client, so it must start at zero for the later zeros to prove
    // anything.
    ASSERT_EQ(eng::SocketHttpClient::LiveWorkers(), 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x";
    std::vector<eng::HttpRequest> requests;
    {
        // The inner scope destroys the client while the handles in the vector live on, which shows
        // that they stay usable without it.
        eng::SocketHttpClient client;
        for (int i = 0; i < 4; ++i) requests.push_back(client.Get(server.Url("/stall")));
        requests.push_back(client.Get(refused, {.timeoutSeconds = 3}));
        requests.push_back(client.Get(server.Url("/api/ip")));
    }
    EXPECT_EQ(eng::SocketHttpClient::LiveWorkers(), 0);
    // Done is as much as can be asked here: the refused and the answered request may have ended by
    // themselves before the client went.
    for (const eng::HttpRequest& r : requests) EXPECT_TRUE(r.Done()) << r.Url();

    requests.clear();
    for (int i = 0; i < 3; ++i) requests.push_back(eng::NetServices::Http().Get(server.Url("/stall")));
    eng::NetServices::AbortRequests();
    EXPECT_EQ(eng::SocketHttpClient::LiveWorkers(), 0);
    // These were held back by the server, so being stopped is the one way they could end and the
    // result is fixed.
    for (const eng::HttpRequest& r : requests) EXPECT_EQ(r.Result(), HttpResult::ConnectionError);
    // The client takes requests again afterwards.
    EXPECT_EQ(Answer(server.Url("/api/ip"), {.timeoutSeconds = 3}).result, HttpResult::Success);
}

TEST_F(HttpClientTest, AddressesThatAreNotPlainHttpOrHttpsEndAtOnce) {
    const char* urls[] = {"ftp://127.0.0.1/x",      "http://",    "http://a b/",
                          "http://user@127.0.0.1/", "no address", "http://127.0.0.1/\r\nHost: elsewhere",
                          "file:///etc/passwd"};
    for (const char* url : urls) {
        eng::HttpRequest request = eng::NetServices::Http().Get(url);
        // No frame is stepped first, so the address must be turned down within Get itself.
        ASSERT_TRUE(request.Done()) << url;
        EXPECT_EQ(request.Result(), HttpResult::ConnectionError) << url;
        EXPECT_EQ(request.Response().error, "Unsupported address") << url;
    }
}

TEST(HttpUrl, SplitsAddressesIntoOriginAndPath) {
    struct Case {
        const char* text;
        const char* origin;
        const char* path;
    };
    // The scheme is lowered, the port kept and the fragment dropped. A missing path becomes "/",
    // also in front of a bare query: "?q=1#top" gives "/?q=1".
    const Case cases[] = {
        {"http://worldtime.example/api/ip", "http://worldtime.example", "/api/ip"},
        {"HTTPS://host:8443", "https://host:8443", "/"},
        {"http://host?q=1#top", "http://host", "/?q=1"},
        {"http://[::1]:80/a/b?c", "http://[::1]:80", "/a/b?c"},
    };
    for (const Case& c : cases) {
        auto url = eng::HttpUrl::Parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->origin, c.origin) << c.text;
        EXPECT_EQ(url->path, c.path) << c.text;
    }
}

TEST(Reachability, TestsSetTheFlagAndNullPutsBackTheDesktopsOwn) {
    // The test shares ownership with NetServices, so calling Set on its own pointer changes the
    // installed object.
    auto fixed = std::make_shared<eng::FixedReachability>(false);
    eng::NetServices::SetReachability(fixed);
    EXPECT_FALSE(eng::NetServices::Reachability().IsReachable());
    fixed->Set(true);
    EXPECT_TRUE(eng::NetServices::Reachability().IsReachable());
    eng::NetServices::SetReachability(nullptr);
    // The desktop's answer depends on the machine, so the objects' addresses are compared instead.
    EXPECT_NE(&eng::NetServices::Reachability(), fixed.get());
}

}  // namespace
