/*
 * Shows which city hero is chosen, on the check marks and in the display. Enabling, disabling and
 * choosing all go through Show, which sets the whole state each time. The choice itself is kept by
 * CityHero and read back at the next enabling.
 */
#include "game/ui/CityHeroChoice.h"

#include "game/core/CityHero.h"
#include "game/core/GameManager.h"

HC_REGISTER(CityHeroChoice, eng::Component)

void CityHeroChoice::Describe(eng::TypeBuilder<CityHeroChoice>& t) {
    t.field("row", &CityHeroChoice::row).field("heroes", &CityHeroChoice::heroes);
    t.field("skinDisplay", &CityHeroChoice::skinDisplay).field("figures", &CityHeroChoice::figures);
    t.op("OnChooseCityHero", &CityHeroChoice::OnChooseCityHero);
}

void CityHeroChoice::OnEnable() {
    const bool city = IsCityMode(GameManager::Instance()->manager->GameType);
    Show(static_cast<int>(CityHero::Current()), city);
}

// Hides the row and the figures and hands the display back to skinDisplay.
void CityHeroChoice::OnDisable() { Show(0, false); }

void CityHeroChoice::OnChooseCityHero(int index) {
    // Checked before Choose, so a bad index never reaches CityHero from here.
    if (index < 0 || index >= int(heroes.size())) throw eng::GameError("no city hero " + std::to_string(index));
    CityHero::Choose(static_cast<CityHero::Hero>(index));
    Show(index, true);
}

void CityHeroChoice::Show(int index, bool city) {
    if (row.alive()) row->SetActive(city);
    for (int k = 0; k < int(heroes.size()); ++k)
        if (heroes[size_t(k)].alive())
            if (eng::Transform* check = heroes[size_t(k)]->transform().Find("Check")) check->gameObject()->SetActive(k == index);
    // Index 2 in city mode shows the figure named "Hero_" plus that hero's name; outside it, 2
    // becomes 0 and skinDisplay is shown instead.
    const int shown = city ? index : 0;
    if (skinDisplay.alive()) skinDisplay->SetActive(shown == 0);
    if (figures.alive())
        for (eng::Transform* f : figures->transform().children())
            f->gameObject()->SetActive(shown != 0 && f->gameObject()->name() ==
                                                        std::string("Hero_") + CityHero::Name(static_cast<CityHero::Hero>(shown)));
}
