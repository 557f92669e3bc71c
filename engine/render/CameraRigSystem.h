// Moves every enabled follow-camera rig of one world once per frame, after
// all late updates (the camera-rig phase), so a rig stands where its target
// ended the frame whichever was made first. Rigs join and leave it from their
// enable and disable hooks and move in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace eng {

class FollowCamera;

class CameraRigSystem final : public Subsystem {
public:
    CameraRigSystem();
    ~CameraRigSystem() override;

    void Add(FollowCamera* rig);
    void Remove(FollowCamera* rig);

private:
    void Tick();

    std::vector<Ref<FollowCamera>> rigs;
    Runtime* runtime;
    int hookId = 0;
};

}  // namespace eng
