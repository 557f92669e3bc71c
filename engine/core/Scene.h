// Scenes: named sets of root objects loaded from assets/scenes/<name>.json.
// Loading is additive and asynchronous: progress climbs to 0.9 and holds there
// until activation is allowed; then the objects wake, the scene-loaded event
// fires and the operation is done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : id(handle) {}

    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int buildIndex() const;  // -1 when not in the build list
    std::vector<GameObject*> GetRootGameObjects() const;
    int handle() const { return id; }
    bool operator==(const Scene&) const = default;

private:
    int id = 0;
};

// A scene load or unload in progress; await it or poll isDone.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;

    auto operator co_await() const {
        return Until([this] { return done; });
    }

private:
    friend class SceneManager;
    friend class Runtime;
    float progressValue = 0;
    bool done = false;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace eng
