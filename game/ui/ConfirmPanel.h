#pragma once
// A question before a step that cannot be undone ("重新开始？"): Yes does it, No (Escape, B) goes back
// to play. Play stands still while it asks.
#include <functional>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

class ConfirmPanel : public eng::Component {
    HC_COMPONENT(ConfirmPanel)
public:
    eng::Ref<eng::ui::Button> yesBtn, noBtn;

    void Start() override;
    // Shows the question; yes runs when the player answers Yes.
    void Ask(std::function<void()> yes);
    void OnYes();
    void OnNo();

    static void Describe(eng::TypeBuilder<ConfirmPanel>& t) {
        t.field("yesBtn", &ConfirmPanel::yesBtn).field("noBtn", &ConfirmPanel::noBtn);
        t.op("OnYes", &ConfirmPanel::OnYes).op("OnNo", &ConfirmPanel::OnNo);
    }

private:
    void close();
    std::function<void()> yes_;
    float timeScale_ = 1;
    bool bound_ = false;
};
