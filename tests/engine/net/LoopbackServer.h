// A cpp-httplib server on loopback for the HTTP tests: it answers, fails,
// stalls until released, or sends a body longer than the client takes. A raw
// listener beside it answers with bytes that are not HTTP.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Handlers run on the server's threads while the test runs on its own. The release flag is the
// state they share, and the mutex guards it.
class LoopbackServer {
public:
    // A multiple of the 500 byte pieces the chunked handler writes: eight of them give exactly
    // this size.
    static constexpr size_t kBigBody = 4000;

    // Routes are set before listening starts, and the constructor returns once the server runs, so
    // a test can send requests at once.
    LoopbackServer() {
        server.Get("/api/ip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"datetime":"2024-03-05T23:59:58.123456+07:00"})", "application/json");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The predicate covers spurious wake-ups and a release that came before the wait.
            // Without a release the late answer goes out after ten seconds.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'x'), "text/plain");
        });
        // No length given: the client only learns the size while reading.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The library calls this again and again with the bytes sent so far: offsets 0 to 3500
            // write a piece, and 4000 ends the body.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigBody) {
                    sink.done();
                    return true;
                }
                std::string piece(500, 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Binding here, before the thread starts, makes the port known to Url from the outset.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~LoopbackServer() {
        {
            // Stalled handlers must be released before the join, or it would wait for them to run
            // out their ten seconds.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // A port nothing listens on.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system to pick a free one, which getsockname then reads back.
        // The socket is closed without ever listening.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

// Accepts one connection and answers it with bytes that are not HTTP.
class GarbageServer {
public:
    // The socket listens before the thread starts, so a client can connect even if accept has not
    // been reached yet.
    GarbageServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        thread = std::thread([this] {
            int c = ::accept(listener, nullptr, nullptr);
            // Shutting the listener down in the destructor ends a waiting accept with an error;
            // leaving here lets the join finish.
            if (c < 0) return;
            char buffer[1024];
            // Takes in the request first, since closing a socket with unread data can reset the
            // connection and lose the reply.
            [[maybe_unused]] auto n = ::read(c, buffer, sizeof buffer);
            const char reply[] = "\x01\x02 garbage that is no status line\r\n\r\n";
            // One less than the array, to leave out the terminating zero.
            [[maybe_unused]] auto m = ::write(c, reply, sizeof reply - 1);
            ::close(c);
        });
    }
    ~GarbageServer() {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int listener = -1;
    int port = 0;
    std::thread thread;
};
