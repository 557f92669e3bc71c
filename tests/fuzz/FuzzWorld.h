// The world a fuzz target runs in: quiet logs, a data folder of its own in
// memory, a copy of the game's assets it may write its input into, no network
// and no sound device. Made once per process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "SharedAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"

namespace fuzz {

// Every request fails at once, as with no network: nothing leaves the machine.
class NoNetwork final : public eng::HttpClient {
public:
    eng::HttpRequest Get(const std::string& url, const eng::HttpOptions& = {}) override {
        eng::HttpRequest request = eng::HttpRequest::Pending(url);
        request.Complete(eng::HttpResponse{eng::HttpResult::ConnectionError, 0, "", "no network", false});
        return request;
    }
};

inline std::filesystem::path ScratchFolder(const std::string& what) {
    auto base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path();
    auto dir = base / ("isles-fuzz-" + what + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct World {
    std::filesystem::path root;
    std::filesystem::path assets;
    std::filesystem::path data;

    explicit World(const std::string& what) {
        // ISLES_FUZZ_LOG=1 shows the engine's log, to see what an input does.
        const char* log = std::getenv("ISLES_FUZZ_LOG");
        eng::Log::SetEchoToStderr(log != nullptr && std::string(log) == "1");
        root = ScratchFolder(what);
        assets = root / "assets";
        data = root / "data";
        std::filesystem::copy(ISLES_FUZZ_ASSETS, assets, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(data);
        eng::DataFolder::Set(data.string());
        eng::NetServices::SetHttp(std::make_shared<NoNetwork>());
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const uint8_t* bytes, size_t size) const {
        std::ofstream(assets / relative, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }

    // A runtime on the copied assets; the data folder emptied, so nothing of
    // the last input is seen.
    std::unique_ptr<eng::Runtime> FreshRuntime() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data, ec))
            std::filesystem::remove_all(entry.path(), ec);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        auto rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        return rt;
    }

    // Loads the shared real assets in a runtime of their own; a target does
    // this once, before its first input (LLVMFuzzerInitialize).
    void LoadShared(SharedAssets& shared) const {
        auto rt = FreshRuntime();
        shared.Load(*rt, assets);
    }

    // A fresh runtime that has the shared real assets (loaded again first if
    // an input destroyed one); its end destroys what the input made and takes
    // them back.
    using SharedRuntime = std::unique_ptr<eng::Runtime, std::function<void(eng::Runtime*)>>;
    SharedRuntime RuntimeWith(SharedAssets& shared) const {
        if (!shared.Loaded()) LoadShared(shared);
        auto rt = FreshRuntime();
        shared.Lend(*rt);
        return SharedRuntime(rt.release(), [&shared](eng::Runtime* r) {
            shared.TakeBack(*r);
            delete r;
        });
    }
};

inline const World& TheWorld(const std::string& what) {
    static const World world(what);
    return world;
}

}  // namespace fuzz
