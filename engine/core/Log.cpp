/*
 * Sends each line to stderr, unless silenced, and to every registered sink, under one mutex that
 * also guards the sink list and the echo flag. LogCapture builds on this: its sink copies entries
 * into a list with a second mutex, so it can be read while other threads log. Write takes the log
 * mutex first and the capture's second; the capture's readers take only their own.
 */
#include "engine/core/Log.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so logging already works while other files' globals are being
    // initialised.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogEntry entry{level, std::string(text)};
    // Sinks run under the lock so lines from several threads never interleave.
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
    // The mutex is held and not recursive, so a sink must not log, add or remove sinks.
    for (auto& [id, sink] : s.sinks) sink(entry);
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::DebugBreak() {
#ifndef NDEBUG
    // The variable only has to be set, whatever its value; with no debugger attached, SIGTRAP
    // normally ends the process.
    if (std::getenv("ISLES_DEBUG_BREAK") != nullptr) std::raise(SIGTRAP);
#endif
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : impl(new Impl) {
    sinkId = Log::AddSink([impl = impl](const LogEntry& e) {
        std::lock_guard lock(impl->mutex);
        impl->entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Must come before the delete: the sink holds the raw impl pointer, and RemoveSink waits for a
    // Write in progress to finish.
    Log::RemoveSink(sinkId);
    delete impl;
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(impl->mutex);
    return impl->entries;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(impl->mutex);
    std::vector<std::string> out;
    for (const auto& e : impl->entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(impl->mutex);
    // Matches the whole text, not a part of it, and without the stderr prefix.
    for (const auto& e : impl->entries)
        if (e.text == text) return true;
    return false;
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    std::lock_guard lock(impl->mutex);
    for (const auto& e : impl->entries)
        if (e.level == level && e.text == text) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(impl->mutex);
    impl->entries.clear();
}

}  // namespace eng
