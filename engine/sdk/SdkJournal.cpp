/*
 * Calls and callbacks both go through Record, which stamps the frame and the kind of thread and
 * appends to one process-wide queue under a mutex. Readers copy the queue under that mutex and
 * filter the copy after letting go, so building a filtered list does not hold up recording. Clear
 * empties the queue and zeroes the dropped count in one locked step.
 */
#include "engine/sdk/SdkJournal.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/sdk/ServiceThread.h"

namespace eng {

namespace {

struct Store {
    std::mutex lock;
    std::deque<SdkJournalEntry> entries;
    size_t dropped = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

SdkThreadKind ThisThread() {
    // The pump thread is asked about first, so it counts as Main whatever OnAnyWorker would
    // answer.
    if (ServiceThread::OnPumpThread()) return SdkThreadKind::Main;
    return ServiceThread::OnAnyWorker() ? SdkThreadKind::Worker : SdkThreadKind::Other;
}

void Record(std::string_view service, SdkEntryKind kind, std::string what) {
    SdkJournalEntry entry{std::string(service), kind, std::move(what), ServiceThread::Frame(), ThisThread()};
    Store& s = TheStore();
    std::lock_guard guard(s.lock);
    // At the limit one entry leaves for each that enters: with 20000 held, the oldest goes,
    // dropped rises by one and the size stays 20000.
    if (s.entries.size() >= SdkJournal::kMaxEntries) {
        s.entries.pop_front();
        ++s.dropped;
    }
    s.entries.push_back(std::move(entry));
}

}  // namespace

std::string SdkJournalEntry::Text() const {
    return std::to_string(frame) + " " + service + " " +
           (kind == SdkEntryKind::Call ? "call " : "callback ") + what + " (" + EnumName(thread) + ")";
}

void SdkJournal::RecordCall(std::string_view service, std::string what) {
    Record(service, SdkEntryKind::Call, std::move(what));
}

void SdkJournal::RecordCallback(std::string_view service, std::string what) {
    Record(service, SdkEntryKind::Callback, std::move(what));
}

std::vector<SdkJournalEntry> SdkJournal::Entries() {
    Store& s = TheStore();
    std::lock_guard guard(s.lock);
    return {s.entries.begin(), s.entries.end()};
}

std::vector<SdkJournalEntry> SdkJournal::Of(std::string_view service) {
    std::vector<SdkJournalEntry> out;
    // Entries returns a copy, so moving out of it leaves the store whole.
    for (SdkJournalEntry& e : Entries())
        if (e.service == service) out.push_back(std::move(e));
    return out;
}

std::vector<std::string> SdkJournal::Names(std::string_view service, SdkEntryKind kind) {
    std::vector<std::string> out;
    for (SdkJournalEntry& e : Entries())
        if (e.service == service && e.kind == kind) out.push_back(std::move(e.what));
    return out;
}

void SdkJournal::Clear() {
    Store& s = TheStore();
    std::lock_guard guard(s.lock);
    s.entries.clear();
    s.dropped = 0;
}

size_t SdkJournal::Dropped() {
    Store& s = TheStore();
    std::lock_guard guard(s.lock);
    return s.dropped;
}

}  // namespace eng
