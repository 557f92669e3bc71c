// The one record the navigation-mesh bake takes, in world units: the agent
// the mesh is made for and the size of the cells it is measured in.
#pragma once

namespace eng {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;  // highest step walked up
    float agentSlope = 45;    // steepest walkable ground, degrees
    float cellSize = 0.3f;    // across
    float cellHeight = 0.2f;  // up

    template <class V>
    void Visit(V& v) {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentClimb", agentClimb);
        v("agentSlope", agentSlope);
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
    }
};

}  // namespace eng
