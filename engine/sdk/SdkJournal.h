// Every call into a simulated service and every callback it delivers, in the
// order they happened, with the frame and the kind of thread: what tests and
// the Development panel read. Keys are never written here (the services
// record that a key was set, not the key). Safe from any thread; the oldest
// entries give way past kMaxEntries, so a long run stays small.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

namespace eng {

enum class SdkEntryKind { Call, Callback };
ENG_ENUM(SdkEntryKind, Call, Callback)

enum class SdkThreadKind { Main, Worker, Other };
ENG_ENUM(SdkThreadKind, Main, Worker, Other)

struct SdkJournalEntry {
    std::string service;
    SdkEntryKind kind = SdkEntryKind::Call;
    // The call or callback and its arguments: "LoadRewardedAd unit=r1".
    std::string what;
    // Of the latest pump when recorded (-1 before any).
    int64_t frame = -1;
    SdkThreadKind thread = SdkThreadKind::Other;

    // "12 networkB callback OnAdLoadedEvent unit=r1 (worker)".
    std::string Text() const;
};

class SdkJournal {
public:
    static constexpr size_t kMaxEntries = 20000;

    static void RecordCall(std::string_view service, std::string what);
    static void RecordCallback(std::string_view service, std::string what);

    static std::vector<SdkJournalEntry> Entries();
    // One service's, in order.
    static std::vector<SdkJournalEntry> Of(std::string_view service);
    // The `what` of one service's entries of one kind, in order.
    static std::vector<std::string> Names(std::string_view service, SdkEntryKind kind);
    static void Clear();
    // Entries that gave way since the last Clear.
    static size_t Dropped();
};

}  // namespace eng
