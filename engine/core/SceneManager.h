// Scene loading by name from assets/scenes/<name>.json, additive and
// asynchronous; the build list gives each scene its index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace eng {

class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> names);
    static int BuildIndexOf(const std::string& name);

    // Starts an additive load; null (with an error logged) when the scene does not exist.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads and wakes a scene at once (start-up, tools and tests).
    static Scene LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();

    // Frames a load takes to reach 0.9; tests pick slow or fast loads.
    static void SetLoadFrames(int frames);
};

}  // namespace eng
