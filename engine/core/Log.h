// Engine log: info, warning and error lines to stderr, plus capture sinks so
// tests can assert the exact lines the game writes. Safe from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines still go to every sink; stderr can be silenced for noisy tests.
    static void SetEchoToStderr(bool echo);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Stops in a debugger in development builds; does nothing otherwise.
    static void DebugBreak();
};

// Collects every line written while it lives; tests read `entries`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool ContainsAt(LogLevel level, std::string_view text) const;
    void Clear();

private:
    struct Impl;
    Impl* impl;
    int sinkId;
};

}  // namespace eng
