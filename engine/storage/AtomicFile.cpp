#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace eng {

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

AtomicFile::FaultHook& HookSlot() {
    static AtomicFile::FaultHook hook;
    return hook;
}

bool Allowed(AtomicFile::Step step) {
    AtomicFile::FaultHook hook;
    {
        std::lock_guard lock(HookMutex());
        hook = HookSlot();
    }
    if (!hook || hook(step)) return true;
    errno = EIO;
    return false;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Removes a temporary file unless a live writer holds it: every writer keeps
// its temporary file locked until it has been renamed into place, and the
// system frees the lock of a process that died.
bool RemoveIfAbandoned(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path, std::string& out,
                                        std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    return fileName.size() > kTemporarySuffix.size() && fileName.front() == '.' &&
           fileName.substr(fileName.size() - kTemporarySuffix.size()) == kTemporarySuffix;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    // ".<name>.XXXXXX.tmp", as Write names them.
    const std::string prefix = "." + path.filename().string() + ".";
    const size_t length = prefix.size() + 6 + kTemporarySuffix.size();
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0 || !IsTemporaryName(name))
            continue;
        if (RemoveIfAbandoned(it->path())) ++removed;
    }
    return removed;
}

int AtomicFile::RemoveLeftoversIn(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".<name>.XXXXXX.tmp": a dot, a name, a dot, six characters and the suffix.
        const size_t minimum = 1 + 1 + 1 + 6 + kTemporarySuffix.size();
        if (name.size() < minimum || !IsTemporaryName(name) ||
            name[name.size() - kTemporarySuffix.size() - 7] != '.')
            continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError) && RemoveIfAbandoned(it->path())) ++removed;
    }
    return removed;
}

bool AtomicFile::KeepCopy(const std::filesystem::path& path, const std::filesystem::path& copy,
                          std::string& error) {
    // After a write that failed the copy may already be this very file; a
    // rename between two links of one file does nothing and would leave the
    // temporary link behind.
    struct stat current = {};
    struct stat kept = {};
    if (::stat(path.c_str(), &current) == 0 && ::stat(copy.c_str(), &kept) == 0 &&
        current.st_dev == kept.st_dev && current.st_ino == kept.st_ino)
        return true;
    const std::filesystem::path folder = copy.parent_path();
    std::string temp = folder.empty() ? std::string() : folder.string() + "/";
    temp.append(".").append(copy.filename().string()).append(".XXXXXX").append(kTemporarySuffix);
    // A unique name to link under: made, then freed for the link.
    int fd = ::mkostemps(temp.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), copy.c_str()) == 0) return true;
        error = Reason("cannot replace the copy");
        ::unlink(temp.c_str());
        return false;
    }
    // No links here (some card file systems): copy the bytes.
    std::string bytes;
    if (Read(path, bytes, error) != ReadResult::Ok) {
        if (error.empty()) error = "the file is gone";
        return false;
    }
    return Write(copy, bytes, error);
}

void AtomicFile::SetFaultHook(FaultHook hook) {
    std::lock_guard lock(HookMutex());
    HookSlot() = std::move(hook);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path folder = path.parent_path();
    // Hidden and unique, so writers of the same file never share one, and a
    // crash leaves only a stray temporary file beside the intact old one.
    std::string temp = folder.empty() ? std::string() : folder.string() + "/";
    temp.append(".").append(path.filename().string()).append(".XXXXXX").append(kTemporarySuffix);

    if (!Allowed(Step::CreateTemporary)) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    int fd = ::mkostemps(temp.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    // Held until the file is in place, so a sweep of left-over temporary
    // files by another process leaves this one alone.
    ::flock(fd, LOCK_EX);
    auto fail = [&](const char* what) {
        error = Reason(what);
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    };

    const size_t half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.data(), half)) return fail("cannot write the temporary file");
    if (!Allowed(Step::WriteTemporary)) return fail("cannot write the temporary file");
    if (!WriteAll(fd, bytes.data() + half, bytes.size() - half))
        return fail("cannot write the temporary file");
    if (!Allowed(Step::SyncTemporary) || ::fdatasync(fd) != 0) return fail("cannot flush the temporary file");
    if (!Allowed(Step::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace the file");
    // The bytes are flushed and in place; closing only drops the lock.
    ::close(fd);

    // The rename itself lives in the folder; flush it too so it survives a power loss.
    if (!Allowed(Step::SyncFolder)) {
        error = Reason("cannot flush the folder");
        return false;
    }
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = Reason("cannot open the folder to flush it");
        return false;
    }
    bool synced = ::fsync(dir) == 0;
    if (!synced) error = Reason("cannot flush the folder");
    ::close(dir);
    return synced;
}

}  // namespace eng
