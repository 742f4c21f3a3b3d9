#pragma once
// Distance culling of the city's scenery: every 5 s (the first time as it starts) each object of _env is
// shown when it stands nearer than SHOWDIS to the hero (or to the car he drives), and hidden otherwise.
// Each round's count and distances go to the log at debug level (a line per object every 5 s).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace eng {
class GameObject;
}

class EnvShow : public eng::Component {
    HC_COMPONENT(EnvShow)
public:
    static constexpr float kEvery = 5;
    std::vector<eng::Ref<eng::GameObject>> _env;
    float SHOWDIS = 200;

    void Start() override { StartCoroutine(Check()); }
    // One round: shows what is near, hides what is far.
    void ShowNear();
    static void Describe(eng::TypeBuilder<EnvShow>& t) {
        t.field("_env", &EnvShow::_env).field("SHOWDIS", &EnvShow::SHOWDIS);
    }

private:
    eng::Task Check();
};
