#pragma once
// Where the free modes' missions start from: it shows them in story and mission mode (they stay hidden
// in the siege mode, whose levels are its goals) and says their words on the HUD's message board in turn.
// The board drops what comes while it still shows the last message, so each waits here until the board
// is free; without a center the words go to the board at once.
#include <deque>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

class MessionCenter : public eng::Component {
    HC_COMPONENT(MessionCenter)
public:
    eng::Ref<eng::GameObject> missions; // shown in the free modes
    eng::Ref<eng::GameObject> display;  // their part of the HUD, shown with them

    // Says `words` on the board once the words before them are said and the board is free.
    static void Say(eng::World& world, std::string words);
    void Start() override;
    void Update() override;

    static void Describe(eng::TypeBuilder<MessionCenter>& t) {
        t.field("missions", &MessionCenter::missions).field("display", &MessionCenter::display);
    }

private:
    std::deque<std::string> words_;
};

// Shows or hides the child `name` of a mission's object (nothing when either is missing).
void ShowMessionChild(const eng::Ref<eng::GameObject>& o, const char* name, bool on);
