/*
 * Gives physics tests ready-made bodies and a way to compare contact events as text. A test makes
 * objects with Box and Ball, adds a Recorder to one of them, runs frames and then compares the
 * journal with the events it expects.
 */
#pragma once
// Small helpers for the physics tests: boxes and spheres in a test world, and a listener that writes
// the contacts it receives into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/TestWorld.h"

namespace phys {

class Recorder : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(Recorder)
public:
    std::vector<std::string> log;
    // Copied on enter alone, so later stay and exit events leave it as it was.
    eng::Collision lastCollision;
    void OnTriggerEnter(eng::Collider& o) override { log.push_back("trigger+" + o.gameObject()->name()); }
    // Stays are kept apart so that log, and with it text(), holds just enters and exits.
    void OnTriggerStay(eng::Collider& o) override { stays.push_back("trigger~" + o.gameObject()->name()); }
    void OnTriggerExit(eng::Collider& o) override { log.push_back("trigger-" + o.gameObject()->name()); }
    void OnCollisionEnter(const eng::Collision& c) override {
        log.push_back("collision+" + c.gameObject->name());
        lastCollision = c;
    }
    void OnCollisionStay(const eng::Collision& c) override { stays.push_back("collision~" + c.gameObject->name()); }
    void OnCollisionExit(const eng::Collision& c) override { log.push_back("collision-" + c.gameObject->name()); }
    // Joins the journal in order of arrival, for example "trigger+Zone,trigger-Zone", or gives an
    // empty string when nothing happened.
    std::string text() const {
        std::string s;
        for (auto& l : log) s += (s.empty() ? "" : ",") + l;
        return s;
    }
    std::vector<std::string> stays;
};

// Adds no Rigidbody. A test that needs a moving box adds one to the returned object.
inline eng::GameObject* Box(eng::test::TestWorld& t, const std::string& name, glm::vec3 pos, glm::vec3 size = {1, 1, 1},
                            int layer = 0) {
    auto* o = t.Make(name);
    o->SetLayer(layer);
    o->transform().SetPosition(pos);
    o->AddComponent<eng::BoxCollider>()->SetSize(size);
    return o;
}

inline eng::GameObject* Ball(eng::test::TestWorld& t, const std::string& name, glm::vec3 pos, float radius = 0.5f,
                             bool body = true) {
    auto* o = t.Make(name);
    o->transform().SetPosition(pos);
    o->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    // Pass body = false for a ball with a collider alone.
    if (body) o->AddComponent<eng::Rigidbody>();
    return o;
}

} // namespace phys
