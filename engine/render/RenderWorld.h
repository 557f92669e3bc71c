// Per-world state of rendering: the enabled cameras, the shown drawables and
// the light, the textures and materials made at run time (kept for the
// world's life) and the decoded-texture cache. Components register
// themselves; the frame builder and the renderers read it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace eng {

class Camera;
class Drawable;
class Light;
class Texture;

class RenderWorld final : public Subsystem {
public:
    static RenderWorld& Get() { return Runtime::Current().Get<RenderWorld>(); }

    // Keeps an object made at run time for the world's life.
    Object* Own(std::unique_ptr<Object> object);

    // Registration order is creation order of the OnEnable calls.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddDrawable(Drawable* drawable);
    void RemoveDrawable(Drawable* drawable);
    void AddLight(Light* light);
    void RemoveLight(Light* light);

    // Live entries only.
    std::vector<Camera*> cameras() const;
    // The same into a list the caller keeps.
    void Cameras(std::vector<Camera*>& out) const;
    // In the order they were shown; adding and removing one costs the same
    // however many there are (a removal leaves a hole, closed on the next read).
    const std::vector<Drawable*>& drawables() const;
    // The first enabled light, or null (the renderer then uses a default sun).
    Light* light() const;

    // Gives every model preview's camera a render target the size of the
    // preview's image in pixels, shown by that image. Run before drawing.
    void ConnectPreviews();

    std::map<std::string, Ref<Texture>> textureCache;

private:
    std::vector<Ref<Camera>> cameraList;
    // Drawables unregister in OnDisable, which always runs before they go, so raw pointers are safe.
    // Null where one was removed since the last read; each knows its slot.
    mutable std::vector<Drawable*> drawList;
    mutable size_t drawHoles = 0;
    void CloseDrawHoles() const;
    std::vector<Ref<Light>> lights;
    std::vector<std::unique_ptr<Object>> owned;
};

}  // namespace eng
