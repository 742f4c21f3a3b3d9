#pragma once
// Where an object is drawn when that differs from its transform: a module that moves objects at its own
// rate (physics, in fixed steps) registers a provider that answers with the pose to draw, e.g. a blend
// of its last two states. Game code keeps reading the transforms; only drawing asks here.
// Header-only, so that a provider needs nothing of the render library.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

class DisplayPoses {
public:
    explicit DisplayPoses(World&) {}
    static DisplayPoses& Of(World& w) { return w.Extension<DisplayPoses>(); }

    // Writes the world matrix to draw t with and returns true, or false to leave t where it is.
    // A provider lives as long as the world.
    using Provider = std::function<bool(const Transform& t, glm::mat4& toWorld)>;
    void Add(Provider p) { providers_.push_back(std::move(p)); }

    // The matrix to draw t with.
    glm::mat4 Matrix(const Transform& t) const {
        glm::mat4 m;
        for (const auto& p : providers_)
            if (p(t, m)) return m;
        return t.localToWorldMatrix();
    }
    // Matrix for a world that may have no providers at all.
    static glm::mat4 MatrixIn(const World& w, const Transform& t) {
        const DisplayPoses* d = w.FindExtension<DisplayPoses>();
        return d ? d->Matrix(t) : t.localToWorldMatrix();
    }

private:
    std::vector<Provider> providers_;
};

} // namespace eng
