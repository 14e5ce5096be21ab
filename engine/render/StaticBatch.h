#pragma once
// Joins the meshes of the enabled, opaque MeshRenderers under its object (set dressing that
// never moves: buildings, walls, trees) into a few large meshes at Start, one per look and per
// square of ground, and switches the originals' renderers off; their colliders, tags and
// layers stay where they were. Software GL pays for every draw call on one thread, so a
// village of six hundred parts drawn as a few dozen is several times cheaper, and grouping
// by ground squares keeps the parts out of view still culled.
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class StaticBatch : public Behaviour {
    STRIKE_TYPE(StaticBatch, Behaviour)
    static void Reflect(TypeBuilder<StaticBatch>& b);

    float cellSize = 80;  // metres of ground per group, > 0

    // The joined meshes made so far (children of this object, named "Batch ...").
    int batchCount() const { return static_cast<int>(batches_.size()); }

    void Start() override;

  private:
    std::vector<Ref<GameObject>> batches_;
};

}  // namespace strike
