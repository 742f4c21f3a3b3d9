#pragma once
// The daily sign-in: a six-day cycle of coin rewards, one claim per calendar day (100 coins, or 300 for
// a video). Opens by itself on the first visit of a new day and from the main menu's sign button.
#include <string>

#include "game/core/BasePanel.h"
#include "game/core/ManagerVars.h"

class SignInPanel : public BasePanel {
    HC_COMPONENT(SignInPanel)
public:
    static constexpr int kDays = 6;

    eng::Ref<eng::ui::Button> getBtn, tripleBtn, closeBtn;
    TemplateRef signItem;    // one day's entry: "SignDay" (text) and "CanSign" (today's mark)
    bool isChaPing = false;  // every second showing requests an interstitial
    eng::Ref<eng::GameObject> isSgin; // the "CanSign" mark of today's entry
    float itemSpacing = 140.f; // distance between the entries under "SignArea"

    void Start() override;
    void OnEnable() override;

    void InitBtn();
    void SaveSignTime();
    void OnGetBtnClick();
    void OnTripleBtnClick();
    void OnCloseBtnClick();

    // Today's local date as the archive keeps it: "yyyy:MM:dd".
    static std::string Today();

    static void Describe(eng::TypeBuilder<SignInPanel>& t);

private:
    void SetClaimable(bool on);
};
