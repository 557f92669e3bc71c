/*
 * Keeps the lists that components register in and hands them out for drawing. Cameras and lights
 * sit in short lists of references that are searched on each change and skip dead entries when
 * read. Drawables instead remember their own slot, so adding or removing one needs no search, and
 * holes are closed before the list is read. ConnectPreviews ties preview cameras to the images
 * that show them.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentList.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModelPreview.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // An item already listed keeps its place, so registering twice changes nothing.
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    // References to objects that have died are swept out along the way.
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == item || !r.IsAlive(); });
}
}  // namespace

Object* RenderWorld::Own(std::unique_ptr<Object> object) {
    owned.push_back(std::move(object));
    // The object stays put when the vector grows, so the returned pointer holds as long as this
    // world owns it.
    return owned.back().get();
}

void RenderWorld::AddCamera(Camera* camera) {
    AddOnce(cameraList, camera);
}
void RenderWorld::RemoveCamera(Camera* camera) {
    RemoveFrom(cameraList, camera);
}
void RenderWorld::AddLight(Light* light) {
    AddOnce(lights, light);
}
void RenderWorld::RemoveLight(Light* light) {
    RemoveFrom(lights, light);
}

void RenderWorld::AddDrawable(Drawable* drawable) {
    const int slot = drawable->drawSlot;
    // A slot counts only if the list points back at this drawable.
    if (slot >= 0 && static_cast<size_t>(slot) < drawList.size() && drawList[slot] == drawable) return;
    drawable->drawSlot = static_cast<int>(drawList.size());
    drawList.push_back(drawable);
}
void RenderWorld::RemoveDrawable(Drawable* drawable) {
    const int slot = drawable->drawSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= drawList.size() || drawList[slot] != drawable) return;
    // Leaving a null keeps the other slots valid. In a list of 8, four holes stay and the fifth
    // closes them, as 10 > 8.
    drawList[slot] = nullptr;
    drawable->drawSlot = -1;
    // Closed at the latest when half the list is holes, so a run that never
    // reads the list (headless) keeps it small and each change costs the same.
    if (++drawHoles * 2 > drawList.size()) CloseDrawHoles();
}

void RenderWorld::CloseDrawHoles() const {
    size_t kept = 0;
    for (Drawable* d : drawList) {
        if (d == nullptr) continue;
        d->drawSlot = static_cast<int>(kept);
        // The write position never passes the read position, so closing up in place loses nothing
        // and keeps the order.
        drawList[kept++] = d;
    }
    drawList.resize(kept);
    drawHoles = 0;
}

const std::vector<Drawable*>& RenderWorld::drawables() const {
    // Callers never see nulls. They get the live list itself, so adding or removing drawables
    // while walking it changes it under them.
    if (drawHoles > 0) CloseDrawHoles();
    return drawList;
}

std::vector<Camera*> RenderWorld::cameras() const {
    std::vector<Camera*> out;
    Cameras(out);
    return out;
}

void RenderWorld::Cameras(std::vector<Camera*>& out) const {
    out.clear();
    for (auto& r : cameraList)
        if (Camera* c = r.Get()) out.push_back(c);
}

Light* RenderWorld::light() const {
    for (auto& r : lights)
        if (Light* l = r.Get()) return l;
    return nullptr;
}

void RenderWorld::ConnectPreviews() {
    for (ModelPreview* preview : ComponentList<ModelPreview>::Get().Items()) {
        auto* camera = dynamic_cast<Camera*>(preview->previewCamera.Get());
        RawImage* image = preview->target.Get();
        if (camera == nullptr || image == nullptr) continue;
        glm::vec2 size(256, 256);
        if (auto* rt = RectTransform::Of(image->gameObject())) {
            const Canvas* canvas = Canvas::Of(image->gameObject());
            float scale = canvas ? canvas->scaleFactor() : 1.0f;
            // Layout units become pixels here: a width of 300 at scale 2 asks for 600. The clamp
            // below keeps a collapsed image at 16 pixels or more.
            size = rt->size() * scale;
        }
        int w = std::clamp(static_cast<int>(std::lround(size.x)), 16, 2048);
        int h = std::clamp(static_cast<int>(std::lround(size.y)), 16, 2048);
        Texture* target = camera->targetTexture.Get();
        // A camera without a target, or with an ordinary picture as one, gets a new one; after
        // that it is only resized, so repeated calls do not pile up owned textures.
        if (target == nullptr || !target->isRenderTarget()) {
            target = Texture::CreateRenderTarget(w, h);
            camera->targetTexture = target;
        } else {
            target->Resize(w, h);
        }
        if (image->texture.Get() != target) image->texture = target;
    }
}

}  // namespace eng
