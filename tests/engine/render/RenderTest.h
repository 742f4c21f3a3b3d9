#pragma once
// Shared by the render tests: a test world, and an offscreen GL context for the tests that need pixels.
#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "kit/TestWorld.h"

namespace eng::test {

// One offscreen window for the whole test binary; nullptr (and the test skips) when no GL is available.
inline Window* OffscreenWindow() { return Window::SharedOffscreen(); }

#define HC_NEED_GL()                                                                                    \
    do {                                                                                                \
        if (!::eng::test::OffscreenWindow()) { GTEST_SKIP() << "no OpenGL context"; }                   \
    } while (0)

inline Camera* MakeCamera(TestWorld& t, glm::vec3 pos = {0, 0, -10}, glm::vec3 euler = {0, 0, 0}) {
    GameObject* o = t.Make("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
}

inline MeshRenderer* MakeMesh(TestWorld& t, const std::string& name, const std::string& mesh, glm::vec3 pos,
                              glm::vec4 color = {1, 1, 1, 1}) {
    GameObject* o = t.Make(name);
    o->transform().SetPosition(pos);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material().color = color;
    return r;
}

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Rgb {
    int r, g, b;
};
inline Rgb PixelAt(const std::vector<uint8_t>& px, int width, int x, int y) {
    const uint8_t* p = &px[size_t(y * width + x) * 4];
    return {p[0], p[1], p[2]};
}

} // namespace eng::test
