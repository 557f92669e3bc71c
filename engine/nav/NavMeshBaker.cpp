/*
 * Reads a scene's JSON into object trees that never wake, collects their colliders as world-space
 * triangles and hands those to the builder. The trees live only for the length of the bake: they
 * are destroyed as soon as the triangles have been copied out. The finished mesh is then saved
 * under the path from MeshPath, and the caller's copy is filled last.
 */
#include "engine/nav/NavMeshBaker.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

std::string NavMeshBaker::MeshPath(const std::string& sceneName) {
    return Runtime::Current().AssetsDir() + "/scenes/" + sceneName + ".navmesh";
}

bool NavMeshBaker::BakeScene(const std::string& sceneName, const NavMeshBuildSettings& settings,
                             NavMeshData* result) {
    Runtime& rt = Runtime::Current();
    const std::string path = rt.AssetsDir() + "/scenes/" + sceneName + ".json";
    Json scene;
    {
        std::ifstream in(path);
        if (!in) {
            Log::Error("Cannot open " + path);
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            scene = Json::parse(text.str());
        } catch (const std::exception& e) {
            Log::Error(path + ": " + e.what());
            return false;
        }
    }
    // Built as templates, so nothing wakes; the fields are read once every object exists.
    SerialContext ctx;
    ctx.where = "scene " + sceneName;
    std::vector<GameObject*> roots;
    if (auto objs = scene.find("objects"); objs != scene.end() && objs->is_array())
        for (const Json& node : *objs)
            if (GameObject* root = rt.BuildTree(node, ctx, 0, nullptr, true)) roots.push_back(root);
    for (auto& [object, fields] : ctx.fieldsToRead)
        if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->Type().readFields)
            c->Type().readFields(c, *fields, ctx);
    // These entries hold pointers to the objects destroyed below, so they are dropped while those
    // are still alive.
    ctx.fieldsToRead.clear();

    NavMeshData data = NavMeshBuilder::Build(NavMeshGeometry::FromObjects(roots), settings);
    // Done before the save, so a failed write leaves no template objects behind.
    for (GameObject* root : roots) DestroyImmediate(root);
    if (!data.Save(MeshPath(sceneName))) return false;
    Log::Info("Baked the navigation mesh of " + sceneName + ": " + std::to_string(data.polygonCount) +
              " polygons");
    // Reached only after a successful save: on false, the caller's `result` is untouched.
    if (result != nullptr) *result = std::move(data);
    return true;
}

}  // namespace eng
